#pragma once
// The once-a-second copy of the editor text to the autosave file, and the
// record beside it of the file the copy belongs to.
#include <optional>
#include <string>

#include "platform/FileEncoding.h"
#include "platform/LineEnding.h"

namespace cw {

class IEditBuffer;

class AutoSave {
public:
    // Writes to AutoSavePath(), looked up at every tick so that a removed
    // directory comes back and one opened to others is refused.
    AutoSave() = default;
    explicit AutoSave(std::string path) : path_(std::move(path)) {}

    // The document's encoding, which every copy is written in (its byte order
    // mark first), so the copy opens as the document does. CP949 until set.
    void SetEncoding(FileEncoding encoding) { encoding_ = encoding; }
    FileEncoding Encoding() const { return encoding_; }
    // The document's line ending, which the copy is written with too.
    void SetLineEnding(LineEnding lineEnding) { lineEnding_ = lineEnding; }
    LineEnding LineEnd() const { return lineEnding_; }

    // One timer tick: writes the whole text when it is longer than 1000 bytes,
    // atomically, replacing whatever is at the path (a link is never
    // followed); never touches the editor. A text that has not changed since
    // the last write that succeeded is not written again, as long as the copy
    // on disk is still the one written. Returns the file error to show when a
    // write fails after the last tick succeeded (or at the first failure),
    // else empty, so a failure that repeats every second is shown once until
    // a write succeeds again. A last write as the program ends without the
    // save question passes a smaller minimumLength.
    std::string Tick(const IEditBuffer& edit, int minimumLength = kMinimumLength);

    // The file the editor text belongs to, empty for a new document; the
    // record beside the copy names it from the next write on.
    void SetOwner(std::string file) { owner_ = std::move(file); }

    // The run ends normally: the record says so, and the copy is not offered
    // to the next start.
    void MarkEndedNormally();

    bool Failing() const { return failing_; }

    static constexpr int kMinimumLength = 1000;  // longer texts are written

private:
    struct FileIdentity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    std::string CopyPath() const;
    std::string Failed(std::string message);

    std::string path_;
    FileEncoding encoding_ = FileEncoding::Cp949;
    LineEnding lineEnding_ = LineEnding::CrLf;
    std::string owner_;
    bool failing_ = false;
    // The last copy written, its bytes in the document's encoding, and what
    // it was when written.
    std::string writtenPath_;
    std::string writtenText_;
    std::optional<FileIdentity> writtenIdentity_;
    // What the record beside it says for this run.
    std::optional<std::string> recordedPath_;
    std::string recordedOwner_;
};

// Beside the copy: the file it belongs to, and whether the run that wrote it
// ended normally. Kept apart from the copy, which holds the editor's bytes.
struct AutoSaveRecord {
    std::string file;  // empty: a new document
    bool endedNormally = false;
    bool operator==(const AutoSaveRecord&) const = default;
};

// The record of the copy at copyPath: its name with ".info" for its extension.
std::string AutoSaveRecordPath(const std::string& copyPath);
std::optional<AutoSaveRecord> ReadAutoSaveRecord(const std::string& copyPath);

}  // namespace cw
