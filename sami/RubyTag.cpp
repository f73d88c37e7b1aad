/*
 * Builds the ruby pattern and puts it round the selection, or in empty at the caret.
 */
#include "sami/RubyTag.h"

#include "platform/EditBuffer.h"

namespace cw {

std::string RubyTagText(std::string_view base, std::string_view reading) {
    std::string out;
    out.reserve(kRubyOpenTag.size() + base.size() + kRubyReadingTag.size() + reading.size() + kRubyCloseTags.size());
    out.append(kRubyOpenTag).append(base).append(kRubyReadingTag).append(reading).append(kRubyCloseTags);
    return out;
}

// This is the same test OnInsertRubyTag makes, so a reading is asked for exactly when it will be
// used.
bool RubyTagNeedsReading(const IEditBuffer& edit) {
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    return end > start;
}

void OnInsertRubyTag(IEditBuffer& edit, std::string_view reading) {
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    if (end > start) {
        edit.ReplaceSel(RubyTagText(edit.GetRange(start, end), reading), true);
    } else {
        edit.ReplaceSel(RubyTagText({}, {}), true);
        // The pattern begins at the old caret: from 10 the caret goes to 16, past the six bytes of
        // the opening tag.
        const int base = start + static_cast<int>(kRubyOpenTag.size());
        edit.SetSel(base, base);
    }
    edit.ScrollCaret();
}

}  // namespace cw
