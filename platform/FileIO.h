#pragma once
// Whole-file reads and crash-safe writes, with failures described by the
// framework's messages ("%1 was not found." with the path for %1, ...).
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
// Temp file beside the target, fsync, rename over it; keeps an existing
// target's permissions; never leaves a partial target behind.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);
// Removes a file; a file that is not there is not an error.
FileResult RemoveFile(const std::string& path);

}  // namespace cw
