#pragma once
// The subtitle document: moves the editor text to and from .smi files byte for
// byte and decides the save question. The Qt document adds only the dialogs,
// the title and the recent-file list around it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/EditBuffer.h"
#include "platform/FileIO.h"

namespace cw {

struct OpenResult {
    bool ok = true;
    std::string message;  // the file error to show when !ok
    // False for a zero-length file: the editor and filePath keep what they had.
    bool textLoaded = false;
    // Set when the file holds a zero byte: the text ends there, and the user is
    // told at which byte the file was cut.
    std::optional<std::size_t> cutAt;
    explicit operator bool() const { return ok; }
};

// The save question's answers, as CModifiedDlg's choice.
enum ModifiedChoice : int { kChoiceYes = 0, kChoiceNo = 1, kChoiceCancel = 2 };

struct SaveModifiedResult {
    bool proceed = true;  // false stops the New, Open or close that asked
    std::string message;  // a file error to show, when a save failed
};

class SubtitleDocument {
public:
    // Full path of the file last read or written by Load/Store; empty for a
    // new document.
    const std::string& FilePath() const { return filePath_; }

    // Set by the editor view's first initial update, never cleared.
    bool viewReady = false;

    // After the application's own new-document handling has succeeded.
    bool OnNewDocument(IEditBuffer& edit);

    // Reads the whole file (no size cap) and makes its bytes the editor text.
    // A failure leaves the editor and filePath as they were.
    OpenResult OnOpenDocument(const std::string& path, IEditBuffer& edit);

    // An autosave copy's text taken up as the document of `path` (empty: a
    // new document), with the modification mark set so that the save
    // question guards it.
    void OnRecoverDocument(const std::string& path, const std::string& text, IEditBuffer& edit);

    // The store half of serialisation, for Save and Save As: exactly the
    // editor's bytes, written atomically; then filePath is the file and the
    // modification mark is clear. A failure changes neither.
    FileResult Store(const std::string& path, IEditBuffer& edit);

    // Writes the text to filePath (the mark stays as it is), or runs the
    // ordinary Save when there is none; ordinarySave returns whether it saved
    // and reports its own failures, so a false from it carries no message.
    FileResult SaveToCurrentFile(IEditBuffer& edit, const std::function<bool()>& ordinarySave);

    // Asks (askChoice shows CModifiedDlg and returns its choice) only while the
    // modification mark is set. "예" saves and goes on only if the save
    // succeeded; "취소" stops; any other choice goes on without saving.
    SaveModifiedResult SaveModified(IEditBuffer& edit, const std::function<int()>& askChoice,
                                    const std::function<bool()>& ordinarySave);

private:
    std::string filePath_;
};

}  // namespace cw
