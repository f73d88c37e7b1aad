#include "editor/AutoSave.h"

#include <sys/stat.h>

#include "platform/EditBuffer.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace cw {

namespace {

// "ended=0" or "ended=1" on the first line, then "file=" and the path's
// bytes to the end, so that any byte of a path reads back.
constexpr std::string_view kEnded = "ended=";
constexpr std::string_view kFile = "\nfile=";

FileResult WriteRecord(const std::string& copyPath, const AutoSaveRecord& record) {
    std::string text(kEnded);
    text += record.endedNormally ? '1' : '0';
    text += kFile;
    text += record.file;
    return WriteOwnFile(AutoSaveRecordPath(copyPath), text);
}

}  // namespace

std::string AutoSaveRecordPath(const std::string& copyPath) {
    const std::size_t slash = copyPath.rfind('/');
    const std::size_t dot = copyPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? copyPath.substr(0, dot) : copyPath) + ".info";
}

std::optional<AutoSaveRecord> ReadAutoSaveRecord(const std::string& copyPath) {
    if (copyPath.empty()) return std::nullopt;  // no usable state folder
    std::string text;
    if (!ReadWholeFile(AutoSaveRecordPath(copyPath), text)) return std::nullopt;
    const std::size_t flag = kEnded.size();
    if (text.compare(0, kEnded.size(), kEnded) != 0 || text.size() < flag + kFile.size() + 1 ||
        (text[flag] != '0' && text[flag] != '1') || text.compare(flag + 1, kFile.size(), kFile) != 0)
        return std::nullopt;
    return AutoSaveRecord{text.substr(flag + 1 + kFile.size()), text[flag] == '1'};
}

std::string AutoSave::CopyPath() const { return path_.empty() ? AutoSavePath() : path_; }

std::string AutoSave::Failed(std::string message) {
    if (failing_) return {};
    failing_ = true;
    return message;
}

std::string AutoSave::Tick(const IEditBuffer& edit, int minimumLength) {
    if (edit.GetLength() <= minimumLength) return {};
    const std::string path = CopyPath();
    if (path.empty()) {
        std::string dir;
        return Failed(StateDirectory(dir).message);  // it tells why the state folder is refused
    }
    // Compared as the bytes the copy holds, so that a new encoding or line
    // ending writes it again.
    std::string text = EncodeFile(GiveLineEnding(edit.GetText(), lineEnding_), encoding_);

    // The copy on disk is the one written when it is the same file, unchanged
    // since: a copy removed or replaced behind the program's back is written again.
    auto identity = [&path]() -> std::optional<FileIdentity> {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        return FileIdentity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                            static_cast<unsigned long long>(st.st_size),
                            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    };
    const bool recordCurrent = recordedPath_ == path && recordedOwner_ == owner_;
    if (path != writtenPath_ || text != writtenText_ || !writtenIdentity_ || identity() != writtenIdentity_) {
        // A record that names another file (or is another run's) goes first,
        // so that a crash in between never offers this text as that file's.
        if (!recordCurrent) {
            const FileResult removed = RemoveFile(AutoSaveRecordPath(path));
            if (!removed) return Failed(removed.message);
            recordedPath_.reset();
        }
        const FileResult written = WriteOwnFile(path, text);
        if (!written) return Failed(written.message);
        writtenPath_ = path;
        writtenText_ = std::move(text);
        writtenIdentity_ = identity();
    }
    if (!recordCurrent) {
        const FileResult recorded = WriteRecord(path, {owner_, false});
        if (!recorded) return Failed(recorded.message);
        recordedPath_ = path;
        recordedOwner_ = owner_;
    }
    failing_ = false;
    return {};
}

void AutoSave::MarkEndedNormally() {
    const std::string path = CopyPath();
    if (path.empty()) return;
    std::optional<AutoSaveRecord> record = ReadAutoSaveRecord(path);
    if (!record || record->endedNormally) return;
    record->endedNormally = true;
    WriteRecord(path, *record);
}

}  // namespace cw
