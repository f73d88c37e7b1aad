/*
 * Finds where a caption line can be split at a blank or joined again, and applies the result to an
 * edit buffer. The searches change nothing: they return byte ranges of the text they were given,
 * with the bytes to put there, and ApplyTextEdits must run while the buffer still holds that text.
 * BreakWideLines and ToggleLineBreakAt walk the caption parts of the sync blocks and share
 * BreakShownLine, which measures both sides of a blank with ShownWidth.
 */
#include "sami/LineBreak.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Utf8.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"
#include "sami/SamiMarkup.h"

namespace cw {

namespace {

// Longer than any caption line: each blank measures both sides again, so a
// run of text this long is left as it is rather than taking seconds.
constexpr std::size_t kLongestBreakableLine = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Widths are in halves, so a character of an English class counts 2; "Hello" is 10.
int LineWidth(const std::string& plain, bool english) {
    if (!english) return ReadingHalfWidth(plain);
    int count = 0;
    for (std::size_t i = 0; i < plain.size(); i += ReadUtf8(plain, i).length) ++count;
    return 2 * count;
}

bool IsBreakTag(std::string_view tag) { return TagNameIs(tag, "BR"); }

// The <BR> tags of text[begin, end), outside comments.
std::vector<MarkupToken> BreakTags(std::string_view text, std::size_t begin, std::size_t end) {
    std::vector<MarkupToken> tags;
    for (std::size_t pos = begin; pos < end;) {
        // The text is cut at end but not at begin, so token offsets stay offsets into the whole
        // document.
        MarkupToken t = NextMarkupToken(text.substr(0, end), pos);
        if (t.kind == TokenKind::Tag && IsBreakTag(text.substr(t.begin, t.end - t.begin))) tags.push_back(t);
        pos = t.end;
    }
    return tags;
}

bool English(const std::vector<DocumentClass>& classes, std::string_view className) {
    // The first class stands in when className is empty or unknown.
    const DocumentClass* found = classes.empty() ? nullptr : &classes.front();
    for (const DocumentClass& c : classes)
        if (!className.empty() && EqualsCaseBlind(c.name, className)) found = &c;
    return found && PrimaryLanguage(found->lang) == "en";
}

// The caption parts of the document, with their sync blocks.
template <typename Visit>
void ForEachPart(std::string_view text, Visit visit) {
    const SamiBody body = FindSyncBlocks(text);
    std::vector<CaptionPart> parts;
    for (const SyncBlock& block : body.blocks) {
        // AppendCaptionParts adds to the vector, so the last block's parts are cleared first.
        parts.clear();
        AppendCaptionParts(text, block, parts);
        for (const CaptionPart& part : parts)
            if (!visit(block, part)) return;
    }
}

}  // namespace

int ShownWidth(std::string_view text, TextEncoding encoding, std::size_t begin, std::size_t end, bool english) {
    int widest = 0;
    for (const CaptionLine& line : CaptionLines(text.substr(begin, end - begin), encoding))
        widest = std::max(widest, LineWidth(PlainLine(line), english));
    return widest;
}

std::optional<TextEdit> BreakShownLine(std::string_view text, TextEncoding encoding, std::size_t begin, std::size_t end,
                                       bool english) {
    std::optional<TextEdit> best;
    if (end - begin > kLongestBreakableLine) return best;
    int bestGap = 0;
    for (std::size_t pos = begin; pos < end;) {
        const MarkupToken t = NextMarkupToken(text.substr(0, end), pos);
        pos = t.end;
        if (t.kind != TokenKind::Text) continue;
        for (std::size_t i = t.begin; i < t.end;) {
            if (!IsBlank(text[i])) {
                ++i;
                continue;
            }
            const std::size_t runBegin = i;
            while (i < t.end && IsBlank(text[i])) ++i;
            // "one two three" in English: after "one" the sides are 6 and 18, a gap of 12; after
            // "two" they are 14 and 10, a gap of 4, so the second blank wins.
            const int left = ShownWidth(text, encoding, begin, runBegin, english);
            const int right = ShownWidth(text, encoding, i, end, english);
            // A blank at the edge of the line would leave an empty line, so it is passed over.
            if (left == 0 || right == 0) continue;
            const int gap = std::abs(left - right);
            if (!best || gap < bestGap) {
                best = TextEdit{runBegin, i, std::string(kLineBreakTag)};
                bestGap = gap;
            }
        }
    }
    return best;
}

std::vector<TextEdit> ToggleLineBreakAt(std::string_view text, TextEncoding encoding, std::size_t pos) {
    std::vector<TextEdit> edits;
    const std::vector<DocumentClass> classes = DocumentClasses(text, encoding);
    ForEachPart(text, [&](const SyncBlock&, const CaptionPart& part) {
        // Both ends count, so a caret right after the caption's last byte still finds it.
        if (pos < part.begin || pos > part.end) return true;
        const std::vector<MarkupToken> breaks = BreakTags(text, part.begin, part.end);
        if (breaks.empty()) {
            if (auto edit = BreakShownLine(text, encoding, part.begin, part.end, English(classes, part.className)))
                edits.push_back(std::move(*edit));
            return false;
        }
        for (const MarkupToken& br : breaks) {
            std::size_t b = br.begin;
            std::size_t e = br.end;
            while (b > part.begin && IsBlank(text[b - 1])) --b;
            while (e < part.end && IsBlank(text[e])) ++e;
            // Between the caption's last words and its end the blanks stay
            // as written: they belong to the layout of the source.
            const bool shownBefore = ShownWidth(text, encoding, part.begin, b, false) > 0;
            // Just zero or not matters here, so the width unit is of no account. A break with
            // nothing shown on one side stays as it is.
            const bool shownAfter = ShownWidth(text, encoding, e, part.end, false) > 0;
            if (shownBefore && shownAfter) edits.push_back({b, e, " "});
        }
        return false;
    });
    return edits;
}

std::vector<TextEdit> BreakWideLines(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits,
                                     std::size_t begin, std::size_t end) {
    std::vector<TextEdit> edits;
    // The default end is npos, which becomes the text's size here.
    end = std::min(end, text.size());
    const std::vector<DocumentClass> classes = DocumentClasses(text, encoding);
    ForEachPart(text, [&](const SyncBlock& block, const CaptionPart& part) {
        // Blocks come in text order, so the first one at or past end finishes the walk.
        if (block.begin >= end) return false;
        if (block.end <= begin) return true;
        const DocumentClass* found = classes.empty() ? nullptr : &classes.front();
        for (const DocumentClass& c : classes)
            if (!part.className.empty() && EqualsCaseBlind(c.name, part.className)) found = &c;
        const ClassCheckLimits classLimits = LimitsForLanguage(found ? found->lang : "", limits);
        std::size_t lineBegin = part.begin;
        // Each stretch between break tags is measured by itself; a line within the limit, or one
        // with no blank between words, gives no edit.
        const auto breakIfWide = [&](std::size_t lineEnd) {
            if (ShownWidth(text, encoding, lineBegin, lineEnd, classLimits.english) > classLimits.lineHalves)
                if (auto edit = BreakShownLine(text, encoding, lineBegin, lineEnd, classLimits.english))
                    edits.push_back(std::move(*edit));
        };
        for (const MarkupToken& br : BreakTags(text, part.begin, part.end)) {
            breakIfWide(br.begin);
            lineBegin = br.end;
        }
        breakIfWide(part.end);
        return true;
    });
    return edits;
}

void ApplyTextEdits(IEditBuffer& edit, const std::vector<TextEdit>& edits) {
    if (edits.empty()) return;
    {
        UndoStep step(edit);
        // From the last edit to the first: a replacement can change the length, and the offsets of
        // the edits before it stay right.
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
            edit.SetSel(static_cast<int>(it->begin), static_cast<int>(it->end));
            edit.ReplaceSel(it->bytes, true);
        }
    }
    // The first edit's begin is not moved by the replacements, so it still serves as the caret
    // position.
    const int caret = static_cast<int>(edits.front().begin);
    edit.SetSel(caret, caret);
    edit.ScrollCaret();
}

}  // namespace cw
