#pragma once
// What a run that did not end normally left behind: its autosave copy,
// offered to the next start.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileEncoding.h"

namespace cw {

struct Recovery {
    std::string text;  // the copy's text, as the editor holds it
    // The encoding the copy was written in, detected when it is read.
    FileEncoding encoding = FileEncoding::Cp949;
    std::string file;          // the file it belongs to; empty for a new document
    std::int64_t savedAt = 0;  // the copy's last write, in seconds since the epoch
};

// The copy at copyPath when it is to be offered: the record beside it says
// the run that wrote it did not end normally, and its text is not the one its
// file opens with (a file that is gone or cannot be read counts as another
// text, and so does another encoding). The copy's bytes are read and decoded
// here, before the next run overwrites it.
std::optional<Recovery> FindRecovery(const std::string& copyPath);

}  // namespace cw
