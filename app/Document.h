#pragma once
// The subtitle document: moves the editor text to and from .smi files in the
// file's own encoding, byte for byte, and decides the save question. The Qt
// document adds only the dialogs, the title and the recent-file list around it.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/FileEncoding.h"
#include "platform/FileIO.h"
#include "platform/LineEnding.h"

namespace cw {

class IEditBuffer;

struct OpenResult {
    bool ok = true;
    std::string message;  // the file error to show when !ok
    explicit operator bool() const { return ok; }
};

// The save question's answers, as SaveQuestionDialog's choice.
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
    // The encoding of the file last read or written; CP949 for a new document.
    // The editor's codec is the one of its bytes (BufferEncoding).
    FileEncoding Encoding() const { return encoding_; }
    // LF for a file whose lines end in LF alone: the editor holds CR LF, and
    // every store writes LF (GiveLineEnding). CR LF for a new document.
    LineEnding LineEnd() const { return lineEnding_; }

    // Set by the editor view's first initial update, never cleared.
    bool viewReady = false;

    // After the application's own new-document handling has succeeded. A new
    // document is CP949.
    bool OnNewDocument(IEditBuffer& edit);

    // Reads the whole file (no size cap), decides its encoding
    // (DetectFileEncoding) and makes its text the editor text, in the
    // editor's codec for that encoding: every byte, zero bytes too; a
    // zero-length file is an empty text. A failure leaves the editor,
    // filePath and the encoding as they were.
    OpenResult OnOpenDocument(const std::string& path, IEditBuffer& edit);

    // An autosave copy's text, in the encoding and line ending the copy was
    // written in (the text with CR LF lines), taken up as the document of
    // `path` (empty: a new document), with the modification mark set so that
    // the save question guards it.
    void OnRecoverDocument(const std::string& path, const std::string& text, FileEncoding encoding, IEditBuffer& edit,
                           LineEnding lineEnding = LineEnding::CrLf);

    // The store half of serialisation, for Save and Save As: exactly the
    // editor's bytes in the document's encoding (its byte order mark first),
    // written atomically; then filePath is the file and the modification mark
    // is clear. A failure changes neither.
    FileResult Store(const std::string& path, IEditBuffer& edit);

    // Store in another encoding: the text converted (ConvertText) when the
    // editor's bytes change encoding. Once written, the converted text is the
    // editor's (the selection kept on its characters, no undo) and the
    // document has the new encoding. A failure changes nothing.
    FileResult Store(const std::string& path, IEditBuffer& edit, FileEncoding encoding);

    // How many characters of the text the encoding cannot hold: those that a
    // store in it writes as numeric character references (only CP949 lacks
    // any).
    std::size_t CharactersWrittenAsReferences(const IEditBuffer& edit, FileEncoding encoding) const;

    // Writes the text to filePath (the mark stays as it is), or runs the
    // ordinary Save when there is none; ordinarySave returns whether it saved
    // and reports its own failures, so a false from it carries no message.
    FileResult SaveToCurrentFile(IEditBuffer& edit, const std::function<bool()>& ordinarySave);

    // Asks (askChoice shows SaveQuestionDialog and returns its choice) only while the
    // modification mark is set. "예" saves and goes on only if the save
    // succeeded; "취소" stops; any other choice goes on without saving.
    SaveModifiedResult SaveModified(IEditBuffer& edit, const std::function<int()>& askChoice,
                                    const std::function<bool()>& ordinarySave);

private:
    // The editor text as the file holds it.
    std::string FileBytes(const IEditBuffer& edit) const;

    std::string filePath_;
    FileEncoding encoding_ = FileEncoding::Cp949;
    LineEnding lineEnding_ = LineEnding::CrLf;
    std::string trailer_;  // a UTF-16 file's odd last byte
};

}  // namespace cw
