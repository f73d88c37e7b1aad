#pragma once
// Whole-file reads and crash-safe writes, with failures described by the
// program's file messages ("%1 was not found." with the path for %1, ...).
#include <span>
#include <string>
#include <string_view>

namespace cw {

struct FileResult {
    bool ok = true;
    std::string message;  // empty when ok
    explicit operator bool() const { return ok; }
};

enum class FileOp { Open, Save };

// The message for an errno value; falls back to "Failed to open document." or
// "Failed to save document." when nothing more specific fits.
std::string FileErrorMessage(int errnoValue, const std::string& path, FileOp op);

FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// Saves a file of the user's and never leaves it partial: a temp file beside
// the target, fsync, rename over it. Symbolic links are followed, so they
// survive; the target keeps its permission bits, owner and group. A target
// this user may not write is refused ("Access to %1 was denied."), whatever
// its folder allows. A target that is no regular file (a FIFO, a device,
// /dev/stdout) is written in place. So is a regular file that has other hard
// links, sits in a folder that takes no new file, or whose owner or group the
// new file could not be given, once a recovery copy of the new bytes is in the
// state folder; the copy stays there if the write in place fails.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// Saves one of the program's own files (the autosave copy, the preview file):
// always a new file renamed to the path, so whatever was planted there, a
// link included, is replaced and never followed.
FileResult WriteOwnFile(const std::string& path, std::string_view bytes);
// The same for a file written from pieces, one after the other, so that a
// large file need not be gathered in memory first.
FileResult WriteOwnFile(const std::string& path, std::span<const std::string_view> parts);

// Removes the temp files that writes into dir left when their process died
// (a temp name carries its writer's process id). Every write does it for its
// own folder; the program does it at start for its own folders.
void RemoveStaleTempFiles(const std::string& dir);

// Removes a file; a file that is not there is not an error.
FileResult RemoveFile(const std::string& path);

}  // namespace cw
