#pragma once
// How a file ends its lines. The edit buffer breaks lines at CR LF only, so a
// file that ends them with LF alone (and holds no CR at all) is held with CR
// LF and written back with LF: opened and saved unchanged it is byte for byte
// the same, and after edits it is still LF only. A file with any CR is held
// exactly as it is.
#include <string>
#include <string_view>

namespace cw {

enum class LineEnding { CrLf, Lf };

// LF when the text holds an LF and no CR, else CR LF.
LineEnding DetectLineEnding(std::string_view text);

// Detects the text's line ending and, for LF, turns every LF into CR LF.
LineEnding TakeLineEnding(std::string& text);

// The text as a file of that line ending holds it: for LF, every CR LF
// becomes LF (a lone CR stays); for CR LF, the text unchanged.
std::string GiveLineEnding(std::string text, LineEnding ending);

}  // namespace cw
