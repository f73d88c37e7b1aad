// Command sequences on the in-memory edit buffer, checked after every step
// against the edit-buffer contract: the text is what the commands made of it,
// the selection is clamped and never inside a double-byte character, the
// line table is the text's own, an insertion goes in as a prefix of its bytes
// cut only at the text limit and reported then, once; an undo right after an
// undoable change brings the text before it back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"

namespace {

// Mostly the bytes that matter to lines and characters: CR, LF, lead and
// trail bytes; everything at or above 0x80 stays as drawn.
std::string Bytes(FuzzedDataProvider& in, std::size_t most) {
    static const char kLow[] = {'a', '\r', '\n', 'A', 'z', '0', '<', '='};
    std::string bytes = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, most));
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x80) c = kLow[static_cast<unsigned char>(c) % sizeof kLow];
    return bytes;
}

// The buffer as the contract says it must be.
struct Model {
    std::string text;
    int anchor = 0;
    int caret = 0;
    bool modified = false;
    int limit = 30000;
    std::string clipboard;
    // Whether an Undo now must bring beforeChange back (the last change was
    // undoable), must change nothing, or may do either (after an undo).
    enum class Undo { Restores, Nothing, Unknown } undo = Undo::Nothing;
    std::string beforeChange;

    int Length() const { return static_cast<int>(text.size()); }
    int Boundary(int pos) const {
        return static_cast<int>(cw::Cp949CharStart(text, static_cast<std::size_t>(std::clamp(pos, 0, Length()))));
    }
    std::vector<int> LineStarts() const {
        std::vector<int> starts{0};
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(static_cast<int>(++i) + 1);
        return starts;
    }
    int LineOf(int pos, const std::vector<int>& starts) const {
        pos = std::clamp(pos, 0, Length());
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    }
};

void CheckState(const cw::MemoryEditBuffer& edit, const Model& model) {
    FUZZ_CHECK(edit.GetText() == model.text);
    FUZZ_CHECK(edit.GetLength() == model.Length());
    int start = -1, end = -1;
    edit.GetSel(start, end);
    FUZZ_CHECK(start == std::min(model.anchor, model.caret) && end == std::max(model.anchor, model.caret));
    FUZZ_CHECK(edit.GetCaret() == model.caret);
    FUZZ_CHECK(edit.GetModify() == model.modified);
    FUZZ_CHECK(edit.GetLimitText() == model.limit);
    if (model.undo == Model::Undo::Restores) FUZZ_CHECK(edit.CanUndo());
    if (model.undo == Model::Undo::Nothing) FUZZ_CHECK(!edit.CanUndo());

    const std::vector<int> starts = model.LineStarts();
    const int count = static_cast<int>(starts.size());
    FUZZ_CHECK(edit.GetLineCount() == count);
    for (int line = 0; line < count; ++line) {
        const int next = line + 1 < count ? starts[static_cast<std::size_t>(line) + 1] - 2 : model.Length();
        const std::size_t first = static_cast<std::size_t>(starts[static_cast<std::size_t>(line)]);
        FUZZ_CHECK(edit.LineIndex(line) == starts[static_cast<std::size_t>(line)]);
        FUZZ_CHECK(edit.LineLength(line) == next - static_cast<int>(first));
        FUZZ_CHECK(edit.GetLine(line) == model.text.substr(first, static_cast<std::size_t>(next) - first));
    }
    FUZZ_CHECK(edit.LineIndex(count) == -1 && edit.LineLength(count) == 0 && edit.GetLine(count).empty());
    const int caretLine = model.LineOf(model.caret, starts);
    FUZZ_CHECK(edit.LineFromChar(-1) == model.LineOf(start, starts));
    FUZZ_CHECK(edit.LineIndex(-1) == starts[static_cast<std::size_t>(caretLine)]);
    FUZZ_CHECK(edit.LineLength(-1) == edit.LineLength(caretLine));
    FUZZ_CHECK(edit.GetLine(-1) == edit.GetLine(caretLine));
    // Every offset near the selection, and the ends of the text.
    for (int pos :
         {0, model.Length(), start - 2, start - 1, start, start + 1, end, end + 1, end + 2, model.Length() + 5})
        FUZZ_CHECK(edit.LineFromChar(std::max(pos, 0)) == model.LineOf(pos, starts));
}

// ReplaceSel as the contract allows it to turn out; the model follows.
void CheckReplace(cw::MemoryEditBuffer& edit, Model& model, const std::string& bytes, bool canUndo, int reports) {
    const std::size_t s = static_cast<std::size_t>(std::min(model.anchor, model.caret));
    const std::size_t e = static_cast<std::size_t>(std::max(model.anchor, model.caret));
    const std::size_t kept = model.text.size() - (e - s);
    const std::string got = edit.GetText();
    FUZZ_CHECK(got.size() >= kept);
    FUZZ_CHECK(got.compare(0, s, model.text, 0, s) == 0);
    FUZZ_CHECK(got.compare(got.size() - (model.text.size() - e), std::string::npos, model.text, e) == 0);
    const std::string inserted = got.substr(s, got.size() - kept);
    FUZZ_CHECK(bytes.compare(0, inserted.size(), inserted) == 0);

    // A text already over the limit (SetText ignores it) takes no byte more,
    // but may still lose some.
    const std::size_t limit = model.limit > 0 ? static_cast<std::size_t>(model.limit) : 0;
    const std::size_t room = model.limit <= 0 ? bytes.size() : limit > kept ? limit - kept : 0;
    if (bytes.size() <= room) {
        FUZZ_CHECK(inserted == bytes && reports == 0);
    } else {
        FUZZ_CHECK(reports == 1);
        if (inserted.size() < bytes.size()) {
            // Cut at the limit, on a character boundary of the bytes, and no
            // shorter than that.
            FUZZ_CHECK(inserted.size() <= room);
            FUZZ_CHECK(inserted.size() + cw::Cp949CharSize(bytes, inserted.size()) > room);
            FUZZ_CHECK(cw::Cp949CharStart(bytes, inserted.size()) == inserted.size());
        }
    }
    model.beforeChange = model.text;
    model.text = got;
    model.limit = edit.GetLimitText();
    model.modified = true;
    model.undo = canUndo ? Model::Undo::Restores : Model::Undo::Nothing;
    // After the bytes; where they joined a neighbour into one character, at
    // either end of it.
    const int after = static_cast<int>(s + inserted.size());
    const int caret = edit.GetCaret();
    const int holder = model.Boundary(after);
    const int holderEnd = holder < model.Length()
                              ? holder + static_cast<int>(cw::Cp949CharSize(got, static_cast<std::size_t>(holder)))
                              : holder;
    FUZZ_CHECK(caret == after || caret == holder || caret == holderEnd);
    model.anchor = model.caret = caret;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    cw::MemoryEditBuffer edit;
    cw::MemoryEditBuffer::Clipboard().clear();
    Model model;
    int reports = 0;
    int lengthWhenReported = -1;
    edit.SetMaxTextHandler([&] {
        ++reports;
        lengthWhenReported = edit.GetLength();
    });

    while (in.remaining_bytes() > 0) {
        const auto replace = [&](const std::string& bytes, bool canUndo) {
            reports = 0;
            edit.ReplaceSel(bytes, canUndo);
            if (reports > 0) FUZZ_CHECK(lengthWhenReported == edit.GetLength());
            CheckReplace(edit, model, bytes, canUndo, reports);
        };
        const int length = model.Length();
        switch (in.ConsumeIntegralInRange(0, 10)) {
            case 0: {
                const std::string bytes = Bytes(in, 200);
                edit.SetText(bytes);
                model.text = bytes;
                model.anchor = model.caret = 0;
                model.modified = false;
                model.undo = Model::Undo::Nothing;
                break;
            }
            case 1:
            case 2: {
                const int start = in.ConsumeIntegralInRange(-2, length + 3);
                const int end = in.ConsumeIntegralInRange(-2, length + 3);
                edit.SetSel(start, end);
                if (start == -1) {
                    model.anchor = model.caret;
                } else {
                    model.anchor = model.Boundary(start);
                    model.caret = model.Boundary(end < 0 ? length : end);
                }
                break;
            }
            case 3:
            case 4:
                replace(Bytes(in, 40), in.ConsumeBool());
                break;
            case 5: {
                const std::string before = model.text;
                edit.Undo();
                if (model.undo == Model::Undo::Restores) FUZZ_CHECK(edit.GetText() == model.beforeChange);
                if (model.undo == Model::Undo::Nothing) {
                    FUZZ_CHECK(edit.GetText() == before);
                    break;
                }
                // What a second undo does (redo, or an older step) the
                // contract leaves open: follow the buffer.
                model.text = edit.GetText();
                model.modified = model.text != before || edit.GetModify();
                int start = 0, end = 0;
                edit.GetSel(start, end);
                FUZZ_CHECK(start <= end && end <= model.Length());
                model.caret = edit.GetCaret();
                model.anchor = model.caret == start ? end : start;
                model.undo = Model::Undo::Unknown;
                break;
            }
            case 6: {
                const int start = std::min(model.anchor, model.caret);
                const int end = std::max(model.anchor, model.caret);
                if (in.ConsumeBool()) {
                    edit.Copy();
                    if (end > start)
                        model.clipboard =
                            model.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
                } else if (end > start) {
                    model.clipboard =
                        model.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
                    reports = 0;
                    edit.Cut();
                    CheckReplace(edit, model, "", true, reports);
                } else {
                    edit.Cut();
                }
                FUZZ_CHECK(cw::MemoryEditBuffer::Clipboard() == model.clipboard);
                break;
            }
            case 7:
                if (model.clipboard.empty()) {
                    edit.Paste();
                } else {
                    reports = 0;
                    edit.Paste();
                    CheckReplace(edit, model, model.clipboard, true, reports);
                }
                break;
            case 8:
                model.modified = in.ConsumeBool();
                edit.SetModify(model.modified);
                break;
            case 9:
                model.limit = in.ConsumeIntegralInRange(-1, length + 20);
                edit.SetLimitText(model.limit);
                break;
            case 10: {
                const int start = in.ConsumeIntegralInRange(-3, length + 3);
                const int end = in.ConsumeIntegralInRange(-3, length + 3);
                const int from = model.Boundary(start), to = model.Boundary(end);
                const std::string expected =
                    to > from ? model.text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))
                              : std::string();
                FUZZ_CHECK(edit.GetRange(start, end) == expected);
                break;
            }
        }
        CheckState(edit, model);
    }
    return 0;
}
