#include "app/Recovery.h"

#include <sys/stat.h>

#include "app/Document.h"
#include "editor/AutoSave.h"
#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"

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

}  // namespace cw
