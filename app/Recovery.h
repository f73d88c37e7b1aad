#pragma once
// What a run that did not end normally left behind: its autosave copy, and
// the recovery copies of saves in place it did not complete, offered to the
// next start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileEncoding.h"
#include "platform/LineEnding.h"

namespace cw {

struct Recovery {
    std::string text;  // the copy's text, as the editor holds it
    // The encoding the copy was written in, detected when it is read.
    FileEncoding encoding = FileEncoding::Cp949;
    // The line ending the copy was written with; the text has CR LF lines.
    LineEnding lineEnding = LineEnding::CrLf;
    std::string file;          // the file it belongs to; empty for a new document
    std::int64_t savedAt = 0;  // the copy's last write, in seconds since the epoch
    std::string copy;          // a save in place's recovery copy; empty for the autosave copy
};

// The copy at copyPath when it is to be offered: the record beside it says
// the run that wrote it did not end normally, and its text is not the one its
// file opens with (a file that is gone or cannot be read counts as another
// text, and so does another encoding). The copy's bytes are read and decoded
// here, before the next run overwrites it.
std::optional<Recovery> FindRecovery(const std::string& copyPath);

// The saves in place that were cut off and are to be offered (see
// FindRecoveryCopies), oldest first, each as the text its file was to hold.
// The program's own profile is left out: it is no document.
std::vector<Recovery> FindInterruptedSaves();

}  // namespace cw
