// Command sequences on the in-memory edit buffer, in CP949 or UTF-8, checked
// after every step against the edit-buffer contract: the text is what the
// commands made of it,
// the selection is clamped and never inside a double-byte character, the
// line table is the text's own, an insertion goes in whole, raising the text
// limit when it crosses it and reporting that once, and the undo history
// takes back and makes again step after step, a step gathering the changes
// between BeginUndoStep and EndUndoStep.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/TextLimit.h"

namespace {

// Mostly the bytes that matter to lines and characters: CR, LF, CP949 lead
// and trail bytes, whole and cut UTF-8 sequences; the other bytes at or above
// 0x80 stay as drawn.
std::string Bytes(FuzzedDataProvider& in, std::size_t most) {
    static const char kLow[] = {'a', '\r', '\n', 'A', 'z', '0', '<', '='};
    static const char* const kUtf8[] = {"\xEA\xB0\x80", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xEA\xB0"};
    std::string bytes;
    for (const char c : in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, most))) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            bytes += kLow[b % sizeof kLow];
        else if (b >= 0xFC)
            bytes += kUtf8[b - 0xFC];
        else
            bytes += c;
    }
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
    // The text before each undoable step and after each undone one.
    std::vector<std::string> undo;
    std::vector<std::string> redo;
    int stepDepth = 0;
    bool stepOpen = false;  // a change inside the outermost step has made its entry

    const cw::ITextCodec* codec = &cw::Cp949Codec();

    int Length() const { return static_cast<int>(text.size()); }
    int Boundary(int pos) const {
        return static_cast<int>(codec->CharStart(text, static_cast<std::size_t>(std::clamp(pos, 0, Length()))));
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
    FUZZ_CHECK(edit.CanUndo() == !model.undo.empty());
    FUZZ_CHECK(edit.CanRedo() == !model.redo.empty());

    const std::vector<int> starts = model.LineStarts();
    const int count = static_cast<int>(starts.size());
    FUZZ_CHECK(edit.GetLineCount() == count);
    const int caretLine = model.LineOf(model.caret, starts);
    const int startLine = model.LineOf(start, starts);
    for (int line = 0; line < count; ++line) {
        // Every line of a short text; of a long one the ends, the lines
        // round the selection and some between.
        const bool probed = count <= 32 || line < 2 || line + 2 >= count || std::abs(line - caretLine) <= 1 ||
                            std::abs(line - startLine) <= 1 || line % (count / 16) == 0;
        if (!probed) continue;
        const int next = line + 1 < count ? starts[static_cast<std::size_t>(line) + 1] - 2 : model.Length();
        const std::size_t first = static_cast<std::size_t>(starts[static_cast<std::size_t>(line)]);
        FUZZ_CHECK(edit.LineIndex(line) == starts[static_cast<std::size_t>(line)]);
        FUZZ_CHECK(edit.LineLength(line) == next - static_cast<int>(first));
        FUZZ_CHECK(edit.GetLine(line) == model.text.substr(first, static_cast<std::size_t>(next) - first));
    }
    FUZZ_CHECK(edit.LineIndex(count) == -1 && edit.LineLength(count) == 0 && edit.GetLine(count).empty());
    FUZZ_CHECK(edit.LineFromChar(-1) == startLine);
    FUZZ_CHECK(edit.LineIndex(-1) == starts[static_cast<std::size_t>(caretLine)]);
    FUZZ_CHECK(edit.LineLength(-1) == edit.LineLength(caretLine));
    FUZZ_CHECK(edit.GetLine(-1) == edit.GetLine(caretLine));
    // Every offset near the selection, and the ends of the text.
    for (int pos :
         {0, model.Length(), start - 2, start - 1, start, start + 1, end, end + 1, end + 2, model.Length() + 5})
        FUZZ_CHECK(edit.LineFromChar(std::max(pos, 0)) == model.LineOf(pos, starts));
}

// ReplaceSel as the contract has it; the model follows.
void CheckReplace(cw::MemoryEditBuffer& edit, Model& model, const std::string& bytes, bool canUndo, int reports) {
    const std::size_t s = static_cast<std::size_t>(std::min(model.anchor, model.caret));
    const std::size_t e = static_cast<std::size_t>(std::max(model.anchor, model.caret));
    std::string expected = model.text;
    expected.replace(s, e - s, bytes);
    FUZZ_CHECK(edit.GetText() == expected);

    // Crossing the limit raises it to the new length and its headroom, and
    // that is told once; a change that does not grow the text raises nothing.
    const bool crosses =
        model.limit > 0 && bytes.size() > e - s && expected.size() > static_cast<std::size_t>(model.limit);
    FUZZ_CHECK(reports == (crosses ? 1 : 0));
    if (crosses)
        FUZZ_CHECK(static_cast<std::size_t>(edit.GetLimitText()) ==
                   std::min<std::size_t>(expected.size(), INT_MAX - cw::kLimitHeadroom) + cw::kLimitHeadroom);
    else
        FUZZ_CHECK(edit.GetLimitText() == model.limit);
    model.limit = edit.GetLimitText();

    const bool changes = !bytes.empty() || e > s;
    if (!canUndo) {
        model.undo.clear();
        model.redo.clear();
        model.stepOpen = false;
    } else if (changes) {
        model.redo.clear();
        if (!model.stepOpen) model.undo.push_back(model.text);
        model.stepOpen = model.stepDepth > 0;
    }
    model.text = expected;
    model.modified = true;
    // After the bytes, or after the character they make with a lone byte
    // beside them.
    const int after = static_cast<int>(s + bytes.size());
    const int holder = model.Boundary(after);
    const int caret =
        holder == after ? after
                        : holder + static_cast<int>(model.codec->CharSize(expected, static_cast<std::size_t>(holder)));
    FUZZ_CHECK(edit.GetCaret() == caret);
    model.anchor = model.caret = caret;
}

// Undo or Redo: the text the history holds; the caret as the buffer puts it,
// within the text and on a character start.
void CheckHistory(cw::MemoryEditBuffer& edit, Model& model, bool undo) {
    std::vector<std::string>& from = undo ? model.undo : model.redo;
    std::vector<std::string>& to = undo ? model.redo : model.undo;
    if (undo)
        edit.Undo();
    else
        edit.Redo();
    if (from.empty()) return;  // nothing to take back or make again: nothing changes
    // An undo inside a step ends the step's entry; later changes make a new one.
    model.stepOpen = false;
    to.push_back(model.text);
    model.text = from.back();
    from.pop_back();
    model.modified = true;
    FUZZ_CHECK(edit.GetText() == model.text);
    model.anchor = model.caret = edit.GetCaret();
    FUZZ_CHECK(model.caret >= 0 && model.caret <= model.Length() && model.Boundary(model.caret) == model.caret);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    cw::MemoryEditBuffer edit;
    cw::MemoryEditBuffer::Clipboard().clear();
    Model model;
    if (in.ConsumeBool()) {
        edit.SetCodec(cw::Utf8Codec());
        model.codec = &cw::Utf8Codec();
    }
    FUZZ_CHECK(&edit.Codec() == model.codec);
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
        switch (in.ConsumeIntegralInRange(0, 11)) {
            case 0: {
                const std::string bytes = Bytes(in, 200);
                edit.SetText(bytes);
                model.text = bytes;
                model.anchor = model.caret = 0;
                model.modified = false;
                model.undo.clear();
                model.redo.clear();
                model.stepOpen = false;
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
                // The text stays short, as every step checks all of it:
                // past 2 KB an insertion only deletes the selection.
                replace(length > 2048 ? std::string() : Bytes(in, 40), in.ConsumeBool());
                break;
            case 5:
                CheckHistory(edit, model, in.ConsumeBool());
                break;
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
                } else if (length <= 2048) {
                    reports = 0;
                    edit.Paste();
                    CheckReplace(edit, model, model.clipboard, true, reports);
                }
                break;
            case 8:
                model.modified = in.ConsumeBool();
                edit.SetModify(model.modified);
                break;
            case 11:
                // Steps open and close anywhere, even unbalanced at the end.
                if (in.ConsumeBool() || model.stepDepth == 0) {
                    edit.BeginUndoStep();
                    if (model.stepDepth++ == 0) model.stepOpen = false;
                } else {
                    edit.EndUndoStep();
                    if (--model.stepDepth == 0) model.stepOpen = false;
                }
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
