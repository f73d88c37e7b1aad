#include "app/Document.h"

#include <filesystem>
#include <system_error>

namespace cw {

namespace {

std::string FullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

}  // namespace

bool SubtitleDocument::OnNewDocument(IEditBuffer& edit) {
    if (viewReady) {
        edit.SetText({});
        edit.SetModify(false);
    }
    filePath_.clear();
    return true;
}

OpenResult SubtitleDocument::OnOpenDocument(const std::string& path, IEditBuffer& edit) {
    OpenResult result;
    std::string bytes;
    if (FileResult read = ReadWholeFile(path, bytes); !read) {
        result.ok = false;
        result.message = std::move(read.message);
        return result;
    }
    if (bytes.empty()) return result;  // a zero-length file loads nothing

    // The text ends at a zero byte, as the editor has always held it.
    if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) {
        result.cutAt = zero;
        bytes.resize(zero);
    }
    filePath_ = FullPath(path);
    edit.SetText(bytes);
    result.textLoaded = true;
    return result;
}

void SubtitleDocument::OnRecoverDocument(const std::string& path, const std::string& text, IEditBuffer& edit) {
    filePath_ = path.empty() ? std::string() : FullPath(path);
    edit.SetText(text);
    edit.SetModify(true);
}

FileResult SubtitleDocument::Store(const std::string& path, IEditBuffer& edit) {
    FileResult written = WriteFileAtomic(path, edit.GetText());
    if (!written) return written;
    filePath_ = FullPath(path);
    edit.SetModify(false);
    return written;
}

FileResult SubtitleDocument::SaveToCurrentFile(IEditBuffer& edit, const std::function<bool()>& ordinarySave) {
    if (filePath_.empty()) {
        FileResult result;
        result.ok = ordinarySave && ordinarySave();
        return result;
    }
    return WriteFileAtomic(filePath_, edit.GetText());
}

SaveModifiedResult SubtitleDocument::SaveModified(IEditBuffer& edit, const std::function<int()>& askChoice,
                                                  const std::function<bool()>& ordinarySave) {
    SaveModifiedResult result;
    if (!edit.GetModify()) return result;
    const int choice = askChoice ? askChoice() : kChoiceCancel;
    if (choice == kChoiceCancel) {
        result.proceed = false;
    } else if (choice == kChoiceYes) {
        // A save that failed or was cancelled keeps the text: nothing goes on.
        FileResult saved = SaveToCurrentFile(edit, ordinarySave);
        result.proceed = saved.ok;
        result.message = std::move(saved.message);
    }
    return result;
}

}  // namespace cw
