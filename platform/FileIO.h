#pragma once
// Whole-file reads and crash-safe writes, with failures described by the
// program's file messages ("%1 파일을 찾을 수 없습니다." with the path for %1, ...),
// translated.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct FileResult {
    bool ok = true;
    std::string message;  // empty when ok
    explicit operator bool() const { return ok; }
};

enum class FileOp { Open, Save };

// The message for an errno value; falls back to "문서를 열지 못했습니다." or
// "문서를 저장하지 못했습니다." when nothing more specific fits.
std::string FileErrorMessage(int errnoValue, const std::string& path, FileOp op);

FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// Saves a file of the user's and never leaves it partial: a temp file beside
// the target, fsync, rename over it. Symbolic links are followed, so they
// survive; the target keeps its permission bits, owner and group. A target
// MayWriteOver refuses is refused ("%1에 접근할 수 없습니다."), whatever its
// folder allows. A target that is no regular file (a FIFO, a device,
// /dev/stdout) is written in place. So is a regular file that has other hard
// links, sits in a folder that takes no new file, or whose owner or group the
// new file could not be given, once a recovery copy of the new bytes and a
// record naming the file are in the state folder (without them nothing is
// written, and the message says where the copy could not go). The copy goes
// once the file is written and flushed; a write that fails on the way keeps
// it and names it in the message, and FindRecoveryCopies finds it once its
// writer is gone.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// Whether this user may save over the existing file at path: one without a
// write permission bit was made read-only on purpose and is refused to root
// too, as editors do. False when nothing is there.
bool MayWriteOver(const std::string& path);

// A save in place that did not complete, as the state folder holds it.
struct RecoveryCopy {
    std::string copy;          // the complete new bytes
    std::string target;        // the file they were for, by its absolute name
    std::int64_t savedAt = 0;  // the copy's write, in seconds since the epoch
};

// The copies to offer, oldest first: their writer is gone, and their file is
// still the one being written (or is gone) and holds other bytes. Copies that
// nothing needs any more (the file holds their bytes, or a new file was saved
// in its place) are removed on the way, and so are records whose copy was
// never complete.
std::vector<RecoveryCopy> FindRecoveryCopies();
// Removes a copy and its record.
void RemoveRecoveryCopy(const std::string& copy);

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
