#include "app/Recovery.h"

#include <sys/stat.h>

#include "app/Document.h"
#include "editor/AutoSave.h"
#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/Paths.h"

namespace cw {

std::optional<Recovery> FindRecovery(const std::string& copyPath) {
    const std::optional<AutoSaveRecord> record = ReadAutoSaveRecord(copyPath);
    if (!record || record->endedNormally) return std::nullopt;
    Recovery found;
    struct stat st {};
    std::string bytes;
    if (::stat(copyPath.c_str(), &st) != 0 || !ReadWholeFile(copyPath, bytes) || bytes.empty()) return std::nullopt;
    found.savedAt = static_cast<std::int64_t>(st.st_mtime);
    // The copy is written in the document's encoding, its byte order mark
    // first, so it reads as the document would.
    FileText copy = DecodeFile(std::move(bytes));
    found.lineEnding = TakeLineEnding(copy.text);
    found.text = std::move(copy.text);
    found.encoding = copy.encoding;
    if (!record->file.empty()) {
        // Compared with the text the file opens with.
        SubtitleDocument document;
        MemoryEditBuffer opened;
        if (document.OnOpenDocument(record->file, opened) && document.Encoding() == found.encoding &&
            document.LineEnd() == found.lineEnding && opened.GetText() == found.text)
            return std::nullopt;
    }
    found.file = record->file;
    return found;
}

std::vector<Recovery> FindInterruptedSaves() {
    std::vector<Recovery> found;
    const std::string profile = ProfilePath();
    for (const RecoveryCopy& copy : FindRecoveryCopies()) {
        std::string bytes;
        if (copy.target == profile || !ReadWholeFile(copy.copy, bytes)) continue;
        // The copy holds the file's bytes: it reads as the file would.
        FileText text = DecodeFile(std::move(bytes));
        Recovery recovery;
        recovery.lineEnding = TakeLineEnding(text.text);
        recovery.text = std::move(text.text);
        recovery.encoding = text.encoding;
        recovery.file = copy.target;
        recovery.savedAt = copy.savedAt;
        recovery.copy = copy.copy;
        found.push_back(std::move(recovery));
    }
    return found;
}

}  // namespace cw
