/*
 * Writes sync lines for a list of classes and changes the times of existing ones. The insert
 * functions fill format strings and fall back on the default class when the list is empty. The
 * retime functions start from the number on the caret's line, collect the syncs of the same value
 * from the whole text, and replace them together.
 */
#include "editor/ClassTiming.h"

#include <algorithm>
#include <vector>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiFormat.h"
#include "sami/SyncCommands.h"

namespace cw {
namespace {

std::string_view FirstOrDefault(std::span<const std::string> classes) {
    return classes.empty() ? kDefaultClassName : std::string_view(classes.front());
}

}  // namespace

void InsertClassSyncLines(IEditBuffer& edit, int ms, std::span<const std::string> classes) {
    const std::string number = FormatInt(ms);
    if (classes.size() < 2) {
        edit.ReplaceSel(FillPlaceholders(kClassSyncLineFormat, {number, FirstOrDefault(classes)}), true);
        MoveCaretToNextLine(edit);
        return;
    }
    // Groups the replacements below, so that one undo takes back the lines of all classes.
    UndoStep step(edit);
    edit.ReplaceSel(FillPlaceholders(kClassSyncLineFormat, {number, classes.front()}), true);
    // The first class's caption is the line the caret went on to.
    int caption = edit.LineFromChar(-1);
    for (std::size_t i = 1; i < classes.size(); ++i) {
        const int next = edit.LineIndex(caption + 1);
        if (next < 0) break;
        edit.SetSel(next, next);
        edit.ReplaceSel(FillPlaceholders(kClassParagraphLineFormat, {classes[i]}), true);
        caption += 2;
    }
    MoveCaretToNextLine(edit);
}

std::string ClassBlankSyncLineText(int ms, std::span<const std::string> classes) {
    std::string line = FillPlaceholders(kBlankSyncFormat, {FormatInt(ms)});
    if (classes.empty()) {
        line += FillPlaceholders(kBlankParagraphFormat, {kDefaultClassName});
    }
    for (const std::string& name : classes) line += FillPlaceholders(kBlankParagraphFormat, {name});
    line += kLineEnd;
    return line;
}

void InsertClassBlankSyncLine(IEditBuffer& edit, int ms, std::span<const std::string> classes) {
    edit.ReplaceSel(ClassBlankSyncLineText(ms, classes), true);
}

void RetimeMomentAt(IEditBuffer& edit, const SyncNumber& number, int ms) {
    const std::string text = edit.GetText();
    std::vector<SyncNumber> moment{number};
    bool marker = false;
    std::size_t pos = 0;
    while (const auto found = NextSyncNumber(text, pos, marker, edit.Codec().Encoding())) {
        // The number passed in is already in the list, so it is skipped by its offset; a second
        // entry would replace its bytes twice.
        if (found->value == number.value && found->begin != number.begin) moment.push_back(*found);
        pos = found->end;
    }
    const std::string written = FormatInt(ms);
    if (moment.size() == 1) {
        edit.SetSel(static_cast<int>(number.begin), static_cast<int>(number.end));
        edit.ReplaceSel(written, true);
        return;
    }
    // From the end of the text back, so the offsets still to come stay put.
    std::sort(moment.begin(), moment.end(), [](const SyncNumber& a, const SyncNumber& b) { return a.begin > b.begin; });
    std::ptrdiff_t shiftBefore = 0;
    for (const SyncNumber& n : moment) {
        // Only replacements in front of the caret's number move it. With "1000" at 10 and at 50
        // and 12000 to write, the shift is 1 and the caret ends at 50 + 1 + 5 = 56.
        if (n.begin < number.begin)
            shiftBefore += static_cast<std::ptrdiff_t>(written.size()) - static_cast<std::ptrdiff_t>(n.end - n.begin);
    }
    UndoStep step(edit);
    for (const SyncNumber& n : moment) {
        edit.SetSel(static_cast<int>(n.begin), static_cast<int>(n.end));
        edit.ReplaceSel(written, true);
    }
    const int caret =
        static_cast<int>(static_cast<std::ptrdiff_t>(number.begin) + shiftBefore) + static_cast<int>(written.size());
    edit.SetSel(caret, caret);
}

namespace {

// The caret line's sync number, selected; nothing when the line has none.
std::optional<SyncNumber> CaretSync(IEditBuffer& edit) {
    // FindLineSync leaves the number it found selected, so the selection read back gives its byte
    // range.
    const int value = FindLineSync(edit, -1);
    if (value == -1) return std::nullopt;
    int begin = 0, end = 0;
    edit.GetSel(begin, end);
    return SyncNumber{static_cast<std::size_t>(begin), static_cast<std::size_t>(end), value};
}

}  // namespace

void RetimeMoment(IEditBuffer& edit, int ms) {
    if (const auto number = CaretSync(edit)) RetimeMomentAt(edit, *number, ms);
}

void ShiftMoment(IEditBuffer& edit, int delta) {
    // The new time is worked out once, from the caret's number, so the syncs of the moment stay
    // equal.
    if (const auto number = CaretSync(edit)) RetimeMomentAt(edit, *number, AddSaturated(number->value, delta));
}

}  // namespace cw
