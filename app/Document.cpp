/*
 * Moves subtitle text between a file and an edit buffer. Opening passes the bytes through
 * DecodeFile and TakeLineEnding into the buffer; storing takes the way back through GiveLineEnding
 * and EncodeFile. The encoding, line ending and trailer kept from the opening are what give the
 * stored file its old form, so they have to change together with the buffer's codec. The buffer's
 * modification mark decides whether SaveModified asks at all.
 */
#include "app/Document.h"

#include <filesystem>
#include <system_error>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"

namespace cw {

namespace {

// Makes the path absolute against the current directory and folds "." and ".." by text alone,
// without following links: from /home/a, "../b/x.smi" becomes "/home/b/x.smi". If that fails, the
// path stays as given.
std::string FullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

}  // namespace

bool SubtitleDocument::OnNewDocument(IEditBuffer& edit) {
    // Until the view is ready the buffer is left alone, but the fields below are reset in either
    // case.
    if (viewReady) {
        SetTextAs(edit, {}, Cp949Codec());
        edit.SetModify(false);
    }
    filePath_.clear();
    encoding_ = FileEncoding::Cp949;
    lineEnding_ = LineEnding::CrLf;
    trailer_.clear();
    return true;
}

OpenResult SubtitleDocument::OnOpenDocument(const std::string& path, IEditBuffer& edit) {
    OpenResult result;
    std::string bytes;
    // Returns before a field or the buffer is touched, so a failed read keeps the old document
    // whole.
    if (FileResult read = ReadWholeFile(path, bytes); !read) {
        result.ok = false;
        result.message = std::move(read.message);
        return result;
    }
    FileText file = DecodeFile(std::move(bytes));
    filePath_ = FullPath(path);
    encoding_ = file.encoding;
    lineEnding_ = TakeLineEnding(file.text);
    trailer_ = std::move(file.trailer);
    SetTextAs(edit, file.text, BufferCodec(encoding_));
    return result;
}

void SubtitleDocument::OnRecoverDocument(const std::string& path, const std::string& text, FileEncoding encoding,
                                         IEditBuffer& edit, LineEnding lineEnding) {
    filePath_ = path.empty() ? std::string() : FullPath(path);
    encoding_ = encoding;
    lineEnding_ = lineEnding;
    // An odd byte left from the document open before must not end up behind the recovered text.
    trailer_.clear();
    SetTextAs(edit, text, BufferCodec(encoding));
    edit.SetModify(true);
}

std::string SubtitleDocument::FileBytes(const IEditBuffer& edit) const {
    return EncodeFile(GiveLineEnding(edit.GetText(), lineEnding_), encoding_, trailer_);
}

FileResult SubtitleDocument::Store(const std::string& path, IEditBuffer& edit) {
    FileResult written = WriteFileAtomic(path, FileBytes(edit));
    if (!written) return written;
    filePath_ = FullPath(path);
    edit.SetModify(false);
    return written;
}

FileResult SubtitleDocument::Store(const std::string& path, IEditBuffer& edit, FileEncoding encoding) {
    // The same encoding needs no conversion, and the plain Store also keeps the trailer.
    if (encoding == encoding_) return Store(path, edit);
    const ITextCodec& from = edit.Codec();
    const ITextCodec& to = BufferCodec(encoding);
    const std::string text = edit.GetText();
    const std::string converted = ConvertText(text, from, to);
    // The odd byte belongs to the old file's UTF-16 and goes with it.
    FileResult written = WriteFileAtomic(path, EncodeFile(GiveLineEnding(converted, lineEnding_), encoding));
    if (!written) return written;
    // Codecs are compared by address: when both encodings share one, the buffer's bytes already
    // fit, and its text and selection stay untouched.
    if (&from != &to) {
        int start = 0, end = 0;
        edit.GetSel(start, end);
        // A caret at the start means the selection was made backwards: start 4, end 10, caret 4
        // gives anchor 10 and caret 4, so its direction survives.
        const bool caretFirst = start != end && edit.GetCaret() == start;
        int anchor = caretFirst ? end : start;
        int caret = caretFirst ? start : end;
        // Offsets count bytes, so the new offset is the length of the converted text before it.
        // From CP949 to UTF-8, two Hangul syllables grow from 4 bytes to 6, and offset 4 becomes
        // 6.
        const auto convertedOffset = [&](int offset) {
            return static_cast<int>(
                ConvertText(std::string_view(text).substr(0, static_cast<std::size_t>(offset)), from, to).size());
        };
        anchor = convertedOffset(anchor);
        caret = convertedOffset(caret);
        SetTextAs(edit, converted, to);
        edit.SetSel(anchor, caret);
        edit.ScrollCaret();
    }
    filePath_ = FullPath(path);
    encoding_ = encoding;
    trailer_.clear();
    edit.SetModify(false);
    return written;
}

std::size_t SubtitleDocument::CharactersWrittenAsReferences(const IEditBuffer& edit, FileEncoding encoding) const {
    return ReferencesInConversion(edit.GetText(), edit.Codec(), BufferCodec(encoding));
}

FileResult SubtitleDocument::SaveToCurrentFile(IEditBuffer& edit, const std::function<bool()>& ordinarySave) {
    if (filePath_.empty()) {
        FileResult result;
        // With no callback the save counts as not done, which makes SaveModified stop.
        result.ok = ordinarySave && ordinarySave();
        return result;
    }
    return WriteFileAtomic(filePath_, FileBytes(edit));
}

SaveModifiedResult SubtitleDocument::SaveModified(IEditBuffer& edit, const std::function<int()>& askChoice,
                                                  const std::function<bool()>& ordinarySave) {
    SaveModifiedResult result;
    if (!edit.GetModify()) return result;
    // Without a way to ask, the answer is Cancel, so modified text is not dropped unasked.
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
