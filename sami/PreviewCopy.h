#pragma once
// The private copy of the edited subtitle that the preview hands to the
// engine, in the one form the engine reads: UTF-8, with "<SAMI>" as its very
// first bytes (only then does it take a caption file for SAMI at all).
#include <optional>
#include <string>
#include <string_view>

namespace cw {

struct EditorSettings;

// text: the editor's bytes, UTF-8 when textIsUtf8, else CP949. Bytes that are
// no character of that encoding become U+FFFD, so one bad byte spoils only
// itself. A text with its own SAMI tag (any case, before the first sync)
// starts at that tag, written "<SAMI>"; what came before it (blank lines, a
// comment) is left out. A text without one gets the layout code's header,
// filled from the settings, in front.
//
// The body is written again as the engine must read it to show what the
// captions mean (CaptionTimeline.h): one sync per moment of the file, each
// with the caption every class shows then, or, with onlyClass, that class's
// alone. What follows the body is kept.
std::string PreviewCopy(std::string_view text, bool textIsUtf8, const EditorSettings& settings,
                        std::optional<std::string_view> onlyClass = std::nullopt);

}  // namespace cw
