/*
 * Adds a language to a SAMI text as a new class, builds a new SAMI text from cues, or takes one
 * class out into a text of its own. MergeLanguage reads the document's timeline, turns the cues
 * into timed events, and collects insertions with offsets into the unchanged text, which Apply
 * puts in together. OnMergeLanguage gives the result to the editor by replacing the stretch that
 * differs. NewSamiDocument shares the cue timing and the style rule code. TrackToMerge and
 * ProposedLanguage choose what an import offers for a merge.
 */
#include "sami/MergeLanguage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "sami/CaptionTimeline.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"
#include "sami/SamiMarkup.h"
#include "sami/import/ReaderSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

constexpr std::string_view kBlankCaption = "&nbsp;";

bool IsClassNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsClassName(std::string_view name) {
    if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) return false;
    return std::all_of(name.begin(), name.end(), IsClassNameChar);
}

// An empty lang passes, since all_of is true of no characters; ClassStyleRule then writes no lang.
bool IsLang(std::string_view lang) {
    return std::all_of(lang.begin(), lang.end(), [](char c) { return IsClassNameChar(c) && c != '_'; });
}

// A text with both kinds of line end, or with none, gets kLineEnd; LF alone is used when no CR LF
// occurs at all.
std::string_view LineEndOf(std::string_view text) {
    if (text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos) return "\n";
    return kLineEnd;
}

std::string_view TrimTrailing(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A cue's lines as SAMI caption markup, UTF-8.
std::string CueMarkup(const Cue& cue) {
    // Tags open as FONT, B, I, U and close the other way round, within each span, so none stays
    // open over a line break. The colour is six hex digits: 0xFF00 becomes #00FF00.
    std::string out;
    for (std::size_t i = 0; i < cue.lines.size(); ++i) {
        if (i > 0) out += kLineBreakTag;
        for (const CaptionSpan& span : cue.lines[i]) {
            if (span.rgb) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "<FONT color=\"#%06X\">", *span.rgb);
                out += buf;
            }
            if (span.bold) out += "<B>";
            if (span.italic) out += "<I>";
            if (span.underline) out += "<U>";
            AppendEscaped(out, span.text);
            if (span.underline) out += "</U>";
            if (span.italic) out += "</I>";
            if (span.bold) out += "</B>";
            if (span.rgb) out += kFontCloseTag;
        }
    }
    return out;
}

// What one class writes at a moment: its caption's <P> parts, as bytes of
// the document, or nothing for a blank.
using Shown = std::vector<std::string>;

// Writes at least one paragraph, so a class with nothing to show still replaces what it showed
// before. The output ends with lineEnd, so the next tag starts on a new line.
void AppendParagraphs(std::string& out, std::string_view className, const Shown& shown, std::string_view lineEnd) {
    if (shown.empty()) {
        out.append("<P CLASS=").append(className).append(">").append(kBlankCaption).append(lineEnd);
        return;
    }
    for (const std::string& part : shown)
        out.append("<P CLASS=").append(className).append(">").append(part).append(lineEnd);
}

std::string SyncTag(int ms) { return "<SYNC START=" + FormatInt(ms) + ">"; }

// The bytes of a sync's parts, each without its trailing blanks.
Shown PartsOf(std::string_view text, const ClassSync& sync) {
    Shown shown;
    for (const CaptionPart& part : sync.parts) {
        const std::string_view bytes = TrimTrailing(text.substr(part.begin, part.end - part.begin));
        if (!bytes.empty()) shown.emplace_back(bytes);
    }
    return shown;
}

// A class's moments: a caption (its cue) or a blank (null).
struct ClassEvent {
    int time = 0;
    // Points into the vector given to TimeCues, which has to outlive the events and keep its
    // elements in place.
    const Cue* cue = nullptr;
};

// The cues timed against the document's moments, as the header describes.
std::vector<ClassEvent> TimeCues(const std::vector<Cue>& cues, const std::vector<int>& moments, int tolerance) {
    // A start moves to the nearest moment within tolerance, so that the caption shares an existing
    // sync: start 1000 with tolerance 100 and moments 950 and 1080 gives 950. Both cues and
    // moments must be sorted by time. A cue with no fitting moment keeps its own start; ends are
    // not moved.
    std::vector<int> starts;
    std::optional<int> previous;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const Cue& cue = cues[i];
        int start = cue.start;
        // Never past the next cue's own start, so that the starts keep their order.
        const long long before = i + 1 < cues.size() ? cues[i + 1].start : LLONG_MAX;
        const auto lowest = std::lower_bound(moments.begin(), moments.end(), cue.start - tolerance);
        long long best = LLONG_MAX;
        for (auto it = lowest; it != moments.end() && *it <= 1LL * cue.start + tolerance; ++it) {
            // The moment has to lie after the last start given out, before the cue's own end, and
            // before the next cue's start; otherwise a caption would lose its time or change
            // places.
            if ((previous && *it <= *previous) || *it >= cue.end || *it >= before) continue;
            const long long distance = std::llabs(static_cast<long long>(*it) - cue.start);
            if (distance < best) {
                best = distance;
                start = *it;
            }
        }
        starts.push_back(start);
        previous = start;
    }
    // A blank follows a cue when the next one starts after its end. Cues 1000-2000 and 2500-3000
    // give captions at 1000 and 2500 and blanks at 2000 and 3000; with the second cue at 2000 the
    // first blank is left out. When cues overlap, the later caption replaces the earlier. The
    // times never go back, as EventAt needs.
    std::vector<ClassEvent> events;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        events.push_back(ClassEvent{starts[i], &cues[i]});
        if (i + 1 < cues.size() && starts[i + 1] <= cues[i].end) continue;
        events.push_back(ClassEvent{cues[i].end, nullptr});
    }
    return events;
}

const ClassEvent* EventAt(const std::vector<ClassEvent>& events, int t) {
    // The last event at or before t, or null before the first; of several at one time the last one
    // counts.
    const auto after =
        std::upper_bound(events.begin(), events.end(), t, [](int time, const ClassEvent& e) { return time < e.time; });
    return after == events.begin() ? nullptr : &*(after - 1);
}

// What an existing class shows at t, by the timeline's rule; a caption with
// no sync after it lasts lastCueMs.
const ClassSync* ShownAt(const ClassStream& stream, int t, int lastCueMs) {
    const auto after = std::upper_bound(stream.syncs.begin(), stream.syncs.end(), t,
                                        [](int time, const ClassSync& s) { return time < s.start; });
    if (after == stream.syncs.begin()) return nullptr;
    const ClassSync& sync = *(after - 1);
    if (sync.Blank()) return nullptr;
    // long long, because start plus lastCueMs can pass INT_MAX. The end is not part of the
    // caption: at t equal to end nothing is shown.
    const long long end = sync.end ? *sync.end : static_cast<long long>(sync.start) + lastCueMs;
    return t < end ? &sync : nullptr;
}

// Tells whether the class has a paragraph of its own at exactly t. It looks at parts and not at
// Blank(), so a paragraph that shows nothing counts too and gets no second one beside it.
bool PresentAt(const ClassStream& stream, int t) {
    const auto first = std::lower_bound(stream.syncs.begin(), stream.syncs.end(), t,
                                        [](const ClassSync& s, int time) { return s.start < time; });
    for (auto it = first; it != stream.syncs.end() && it->start == t; ++it)
        if (!it->parts.empty()) return true;
    return false;
}

// A class rule of the header's style: ".KRCC {...}" from its '.' to its '}'.
struct StyleRuleSpan {
    std::string name;
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct StyleSpan {
    bool present = false;
    std::size_t open = 0;   // after "<STYLE ...>"
    std::size_t close = 0;  // at "</STYLE", or the end
    std::vector<StyleRuleSpan> classRules;
};

// A STYLE after the first BODY or SYNC tag is not looked for, so words in captions cannot pass for
// style rules. Once a style is found, its rules are collected up to "</STYLE", or to the end of
// the text if that is missing.
StyleSpan FindStyle(std::string_view text) {
    StyleSpan style;
    for (std::size_t pos = 0; pos < text.size();) {
        const MarkupToken t = NextMarkupToken(text, pos);
        pos = t.end;
        if (t.kind != TokenKind::Tag) continue;
        const std::string_view tag = text.substr(t.begin, t.end - t.begin);
        if (TagNameIs(tag, "STYLE")) {
            style.present = true;
            style.open = t.end;
            break;
        }
        if (TagNameIs(tag, "SYNC") || TagNameIs(tag, "BODY")) return style;
    }
    if (!style.present) return style;
    style.close = FindCaseBlind(text, "</STYLE", style.open);
    if (style.close == std::string_view::npos) style.close = text.size();
    std::size_t from = style.open;
    while (true) {
        const std::size_t brace = text.find('{', from);
        if (brace == std::string_view::npos || brace >= style.close) break;
        std::size_t closing = text.find('}', brace);
        if (closing == std::string_view::npos || closing >= style.close) closing = style.close - 1;
        // The selector: back from the brace over blanks to its name's '.'.
        std::size_t nameEnd = brace;
        while (nameEnd > from && (text[nameEnd - 1] == ' ' || text[nameEnd - 1] == '\t')) --nameEnd;
        std::size_t dot = nameEnd;
        while (dot > from && IsClassNameChar(text[dot - 1])) --dot;
        // ".KRCC {" gives the name KRCC; a selector with no '.' before its last name, such as "P
        // {", is stepped over.
        if (dot > from && text[dot - 1] == '.' && dot < nameEnd)
            style.classRules.push_back(
                StyleRuleSpan{std::string(text.substr(dot, nameEnd - dot)), dot - 1, closing + 1});
        from = closing + 1;
    }
    return style;
}

std::size_t LineStart(std::string_view text, std::size_t pos) {
    // At pos 0 the value pos - 1 would wrap round, so that case is apart. A pos just after a line
    // feed is itself a line start.
    const std::size_t lf = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
    return lf == std::string_view::npos ? 0 : lf + 1;
}

std::size_t NextLineStart(std::string_view text, std::size_t pos) {
    const std::size_t lf = text.find('\n', pos);
    return lf == std::string_view::npos ? text.size() : lf + 1;
}

// Where a new class rule goes, and the text to put there.
struct Insertion {
    std::size_t offset = 0;
    int rank = 0;  // at one offset: the header, the rule, the body's changes, the footer
    std::string bytes;
};

std::optional<Insertion> RuleInsertion(std::string_view text, std::string_view rule, std::string_view lineEnd) {
    const StyleSpan style = FindStyle(text);
    if (!style.present) return std::nullopt;
    Insertion at;
    at.rank = 1;
    if (!style.classRules.empty()) {
        // Below the line of the last class rule. If the text ends there without a line end, one is
        // put before the rule.
        at.offset = NextLineStart(text, style.classRules.back().end);
        at.bytes = std::string(rule) + std::string(lineEnd);
        if (at.offset == text.size() || text[at.offset - 1] != '\n') at.bytes.insert(0, lineEnd);
        return at;
    }
    // With no class rule yet, the rule goes on a line of its own above the "-->" that closes the
    // style's comment, or above "</STYLE". A "-->" from before the style does not count.
    const std::size_t comment = text.substr(0, style.close).rfind("-->");
    at.offset = comment != std::string_view::npos && comment >= style.open ? LineStart(text, comment)
                                                                           : LineStart(text, style.close);
    // When the style's tags share one line, that line starts before the style's content; the rule
    // then goes straight before "</STYLE".
    if (at.offset < style.open) at.offset = style.close;
    at.bytes = std::string(rule) + std::string(lineEnd);
    return at;
}

std::string Apply(std::string_view text, std::vector<Insertion>& insertions) {
    // Sorted by offset, then rank; stable, so insertions equal in both keep the order they were
    // added in.
    std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.rank < b.rank;
    });
    std::size_t size = text.size();
    for (const Insertion& i : insertions) size += i.bytes.size();
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const Insertion& i : insertions) {
        out.append(text.substr(from, i.offset - from));
        out.append(i.bytes);
        from = i.offset;
    }
    out.append(text.substr(from));
    return out;
}

bool EndsLine(std::string_view text, std::size_t offset) { return offset == 0 || text[offset - 1] == '\n'; }

}  // namespace

std::string ClassStyleRule(std::string_view className, std::string_view lang) {
    // Appended piece by piece: GCC 12 at -O3 sees overlaps in a chain of
    // concatenations that cannot be there (GCC bug 105329).
    std::string rule = ".";
    rule.append(className).append(" {Name:").append(LanguageDisplayName(lang, className)).append(";");
    if (!lang.empty()) rule.append(" lang:").append(lang).append(";");
    return rule.append(" SAMIType:CC;}");
}

MergeResult MergeLanguage(std::string_view text, TextEncoding encoding, const std::vector<Cue>& input,
                          const MergeOptions& options) {
    // A failed check returns with error set before any text is built. After the checks the steps
    // are: time the cues, name unnamed captions, collect all moments, write what the classes show
    // at them, then add the style rule.
    MergeResult result;
    const std::string& name = options.className;
    // The name is written without quotes after CLASS= and as a style selector, so characters that
    // would end either are refused.
    if (!IsClassName(name)) {
        result.error = FillIn(
            Translate("MergeLanguage", "클래스 이름은 영문자로 시작하고 영문자, 숫자, '_', '-'만 쓸 수 있습니다: %1"),
            {name});
        return result;
    }
    if (!IsLang(options.lang)) {
        result.error =
            FillIn(Translate("MergeLanguage", "언어는 en-US처럼 영문자, 숫자와 '-'로 씁니다: %1"), {options.lang});
        return result;
    }
    const std::vector<DocumentClass> classes = DocumentClasses(text, encoding);
    for (const DocumentClass& c : classes) {
        if (EqualsCaseBlind(c.name, name)) {
            result.error = FillIn(Translate("MergeLanguage", "이 문서에는 이미 %1 자막이 있습니다."), {c.name});
            return result;
        }
    }
    std::vector<Cue> cues;
    // Cues that have no lines, last no time or end by 0 are dropped; one from -200 to 1000 is kept
    // from 0.
    for (const Cue& cue : input) {
        if (cue.lines.empty() || cue.end <= 0 || cue.end <= cue.start) continue;
        cues.push_back(cue);
        cues.back().start = std::max(cue.start, 0);
    }
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.start < b.start; });
    if (cues.empty()) {
        result.error = Translate("MergeLanguage", "합칠 자막이 없습니다.");
        return result;
    }

    const ITextCodec& codec = CodecFor(encoding);
    const std::string_view lineEnd = LineEndOf(text);
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    // events points into cues, so cues must stay unchanged from here on. With a tolerance of 0 a
    // cue still joins a moment at exactly its start.
    const std::vector<ClassEvent> events = TimeCues(cues, timeline.moments, std::max(options.toleranceMs, 0));
    const int lastCueMs = ExportOptions{}.lastCueMs;

    // A body that names no class is the document's first class from now on.
    const bool unnamed = timeline.classes.size() == 1 && timeline.classes.front().name.empty();
    const std::string firstName = classes.front().name;
    const auto nameOf = [&](const ClassStream& stream) -> const std::string& {
        return stream.name.empty() ? firstName : stream.name;
    };

    std::vector<Insertion> insertions;
    if (unnamed) {
        for (const SyncBlock& block : blocks) {
            if (!block.Readable()) continue;
            std::vector<CaptionPart> parts;
            AppendCaptionParts(text, block, parts);
            for (const CaptionPart& part : parts) {
                if (!part.className.empty()) continue;
                // Text right after the sync tag has no P tag to extend, so it gets one, unless it
                // shows nothing.
                if (part.begin == block.tagEnd) {
                    if (CaptionLines(text.substr(part.begin, part.end - part.begin), encoding).empty()) continue;
                    insertions.push_back(Insertion{part.begin, 2, "<P CLASS=" + firstName + ">"});
                } else {
                    // "<P>" or "<P id=x>": the class goes before its '>'.
                    std::size_t at = part.begin - 1;
                    if (at > 0 && text[at - 1] == '/') --at;
                    insertions.push_back(Insertion{at, 2, " CLASS=" + firstName});
                }
            }
        }
    }

    // Every moment the merged text has.
    std::vector<int> times = timeline.moments;
    for (const ClassEvent& e : events) times.push_back(e.time);
    // A caption shown to the end gets its blank where the exports end it,
    // once anything is written after it; such a blank may be after another
    // class's last caption in turn.
    bool added = true;
    // Holds the captions already given a blank, so each is dealt with once and the loop comes to
    // an end. A last caption at 10000 followed by a new one at 12000 gets its blank at 15000.
    std::vector<const ClassSync*> ended;
    while (added) {
        added = false;
        const int lastTime = *std::max_element(times.begin(), times.end());
        for (const ClassStream& stream : timeline.classes) {
            for (const ClassSync& sync : stream.syncs) {
                if (sync.end || sync.Blank() || lastTime <= sync.start ||
                    std::find(ended.begin(), ended.end(), &sync) != ended.end())
                    continue;
                ended.push_back(&sync);
                times.push_back(static_cast<int>(std::min<long long>(INT_MAX, 1LL * sync.start + lastCueMs)));
                added = true;
            }
        }
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());

    // The blocks in text order that start each old moment, the last of them.
    std::vector<std::pair<int, std::size_t>> lastBlockAt;
    // Pairs of start and block index; blocks without a readable start have no moment and take no
    // new captions.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].Readable()) lastBlockAt.emplace_back(blocks[i].start.value, i);
    std::stable_sort(lastBlockAt.begin(), lastBlockAt.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::string newCaptionsOf = name;
    const auto newShown = [&](int t) {
        const ClassEvent* e = EventAt(events, t);
        Shown shown;
        if (e && e->cue) shown.push_back(FromUtf8(CueMarkup(*e->cue), codec));
        return shown;
    };
    const auto oldShown = [&](const ClassStream& stream, int t) {
        const ClassSync* sync = ShownAt(stream, t, lastCueMs);
        return sync ? PartsOf(text, *sync) : Shown{};
    };

    // Where a new moment's block goes: before the first block, in text order,
    // that starts later; after the body's last block when none does.
    std::size_t bodyEnd = timeline.body.footer;
    if (blocks.empty()) {
        const std::size_t close = FindCaseBlind(text, kBodyCloseTag);
        bodyEnd = close == std::string_view::npos ? text.size() : close;
    }
    const auto newBlockOffset = [&](int t) {
        // With blocks at 1000 and 3000 and a new moment at 2000, the new block goes right before
        // the one at 3000.
        for (const SyncBlock& block : blocks)
            if (block.Readable() && block.start.value > t) return block.begin;
        return bodyEnd;
    };

    for (const int t : times) {
        std::string bytes;
        const auto old = std::equal_range(lastBlockAt.begin(), lastBlockAt.end(), std::make_pair(t, std::size_t{0}),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t offset = 0;
        if (old.first != old.second) {
            std::size_t last = old.first->second;
            for (auto it = old.first; it != old.second; ++it) last = std::max(last, it->second);
            offset = blocks[last].end;
            // A class with no paragraph at t is written out with what it shows then, so the sync
            // states what every class shows. Classes that have one are left alone.
            for (const ClassStream& stream : timeline.classes)
                if (!PresentAt(stream, t)) AppendParagraphs(bytes, nameOf(stream), oldShown(stream, t), lineEnd);
        } else {
            offset = newBlockOffset(t);
            bytes = SyncTag(t);
            for (const ClassStream& stream : timeline.classes)
                AppendParagraphs(bytes, nameOf(stream), oldShown(stream, t), lineEnd);
        }
        AppendParagraphs(bytes, newCaptionsOf, newShown(t), lineEnd);
        if (!EndsLine(text, offset)) bytes.insert(0, lineEnd);
        // times is in rising order, so blocks for the same offset are added by time, and Apply's
        // stable sort keeps them so.
        insertions.push_back(Insertion{offset, 2, std::move(bytes)});
    }

    const std::string rule = FromUtf8(ClassStyleRule(name, options.lang), codec);
    // The rule goes into the text's own style if it has one. Otherwise a given header is put on
    // top, with the rule in it if it has a style, and a footer is added at the end if the text has
    // no "</BODY>". With neither style nor header, no rule is written.
    if (std::optional<Insertion> at = RuleInsertion(text, rule, lineEnd)) {
        insertions.push_back(std::move(*at));
    } else if (!options.header.empty()) {
        // Has to be in the document's encoding already, as it is inserted without conversion.
        std::string header = options.header;
        if (std::optional<Insertion> inHeader = RuleInsertion(header, rule, LineEndOf(header))) {
            std::vector<Insertion> one{std::move(*inHeader)};
            header = Apply(header, one);
        }
        insertions.push_back(Insertion{0, 0, std::move(header)});
        if (FindCaseBlind(text, kBodyCloseTag) == std::string_view::npos)
            insertions.push_back(Insertion{text.size(), 3, std::string(kFooter)});
    }
    result.text = Apply(text, insertions);
    return result;
}

MergeResult OnMergeLanguage(IEditBuffer& edit, const std::vector<Cue>& cues, const MergeOptions& options) {
    const std::string text = edit.GetText();
    MergeResult merged = MergeLanguage(text, edit.Codec().Encoding(), cues, options);
    if (!merged.Ok()) return merged;
    const std::string& after = merged.text;
    // Apply adds bytes and removes none, so after is at least as long as text, and bounds on text
    // alone hold for both. The second loop stops at prefix so that the two common ends do not
    // overlap.
    std::size_t prefix = 0;
    while (prefix < text.size() && text[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && text[text.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Both ends on whole characters (a CP949 trail byte may be a letter).
    const ITextCodec& codec = edit.Codec();
    prefix = codec.CharStart(text, prefix);
    std::size_t end = text.size() - suffix;
    // An end within a character moves on to the next one, and suffix is counted again so that both
    // texts are cut at the same tail.
    if (end < text.size() && codec.CharStart(text, end) != end) {
        const std::size_t start = codec.CharStart(text, end);
        end = start + codec.CharSize(text, start);
        suffix = text.size() - end;
    }
    // Read before SetSel moves it. A caret up to the change stays where it was; one behind it goes
    // to the start of the change.
    const int caret = edit.GetCaret();
    UndoStep step(edit);
    edit.SetSel(static_cast<int>(prefix), static_cast<int>(end));
    edit.ReplaceSel(std::string_view(after).substr(prefix, after.size() - suffix - prefix), true);
    const int kept = caret <= static_cast<int>(prefix) ? caret : static_cast<int>(prefix);
    edit.SetSel(kept, kept);
    edit.ScrollCaret();
    return merged;
}

std::string NewSamiDocument(const std::vector<Cue>& input, std::string_view className, std::string_view lang,
                            std::string_view header, TextEncoding encoding) {
    const ITextCodec& codec = CodecFor(encoding);
    std::string out(header);
    const StyleSpan style = FindStyle(out);
    const std::string rule = FromUtf8(ClassStyleRule(className, lang), codec);
    // A header that has a rule for the class keeps it. Otherwise the first class rule is replaced,
    // or the rule is added to a style that has none; a header without a style stays as given.
    const auto own = std::find_if(style.classRules.begin(), style.classRules.end(),
                                  [&](const StyleRuleSpan& r) { return EqualsCaseBlind(r.name, className); });
    if (own == style.classRules.end() && !style.classRules.empty()) {
        // The layout code's one class rule becomes this class's.
        const StyleRuleSpan& first = style.classRules.front();
        out.replace(first.begin, first.end - first.begin, rule);
    } else if (own == style.classRules.end()) {
        if (std::optional<Insertion> at = RuleInsertion(out, rule, LineEndOf(out))) {
            std::vector<Insertion> one{std::move(*at)};
            out = Apply(out, one);
        }
    }
    std::vector<Cue> cues;
    for (const Cue& cue : input)
        if (!cue.lines.empty() && cue.end > cue.start && cue.end > 0) cues.push_back(cue);
    for (Cue& cue : cues) cue.start = std::max(cue.start, 0);
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.start < b.start; });
    const std::string_view lineEnd = header.empty() ? kLineEnd : LineEndOf(header);
    if (!out.empty() && out.back() != '\n') out.append(lineEnd);
    for (const ClassEvent& e : TimeCues(cues, {}, 0)) {
        out += SyncTag(e.time);
        Shown shown;
        if (e.cue) shown.push_back(FromUtf8(CueMarkup(*e.cue), codec));
        AppendParagraphs(out, className, shown, lineEnd);
    }
    // The last line end goes, because kFooter begins with its own.
    if (!out.empty() && out.size() >= lineEnd.size()) out.resize(out.size() - lineEnd.size());
    out += kFooter;
    return out;
}

std::string SingleClassSami(std::string_view text, TextEncoding encoding, std::string_view className) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const ClassStream* stream = timeline.Find(className);
    if (!stream) return {};
    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    const std::size_t bodyBegin = blocks.empty() ? timeline.body.footer : blocks.front().begin;
    const std::string_view lineEnd = LineEndOf(text);

    // The header without the other classes' rules; a rule alone on its line
    // goes with its line.
    std::string_view header = text.substr(0, bodyBegin);
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
    for (const StyleRuleSpan& rule : FindStyle(header).classRules) {
        if (EqualsCaseBlind(rule.name, className)) continue;
        const std::size_t lineStart = LineStart(header, rule.begin);
        const std::size_t next = NextLineStart(header, rule.end);
        // Other text on the line, such as the class's own rule, has to stay; then just the rule
        // itself is cut.
        const bool alone = TrimTrailing(header.substr(lineStart, rule.begin - lineStart)).empty() &&
                           TrimTrailing(header.substr(rule.end, next - rule.end)).empty();
        if (alone)
            cuts.emplace_back(lineStart, next);
        else
            cuts.emplace_back(rule.begin, rule.end);
    }
    std::string out;
    std::size_t from = 0;
    for (const auto& [begin, end] : cuts) {
        out.append(header.substr(from, begin - from));
        from = end;
    }
    out.append(header.substr(from));
    if (!out.empty() && out.back() != '\n') out.append(lineEnd);

    const std::string name = stream->name.empty() ? std::string(className) : stream->name;
    bool blankWritten = true;  // nothing shows before the first sync
    const ClassSync* shown = nullptr;
    // Where the caption on screen ends, when a sync follows it.
    bool ends = false;
    int shownEnd = 0;
    // Ends what is on screen. With nothing on screen it does nothing, so two blanks never follow
    // each other.
    const auto blank = [&](int t) {
        if (blankWritten) return;
        out += SyncTag(t);
        AppendParagraphs(out, name, {}, lineEnd);
        blankWritten = true;
        shown = nullptr;
    };
    for (const ClassSync& sync : stream->syncs) {
        // Other classes' syncs are not written, so an end before this class's next sync gets a
        // blank of its own: a caption ending at 4000 with the next sync at 6000 gives a blank at
        // 4000.
        if (ends && shownEnd < sync.start) blank(shownEnd);
        if (sync.Blank()) {
            ends = false;
            blank(sync.start);
            continue;
        }
        // Written again unchanged where it would end: the same caption.
        if (!(shown && shown->lines == sync.lines)) {
            out += SyncTag(sync.start);
            AppendParagraphs(out, name, PartsOf(text, sync), lineEnd);
            blankWritten = false;
            shown = &sync;
        }
        // Taken from a repeated sync too, so a caption written again is extended to the later end.
        ends = sync.end.has_value();
        shownEnd = sync.end.value_or(0);
    }
    if (ends) blank(shownEnd);
    const std::string_view footer = text.substr(timeline.body.footer);
    if (footer.empty()) {
        out.resize(out.size() - std::min(out.size(), lineEnd.size()));
        out += kFooter;
    } else {
        out.append(footer);
    }
    return out;
}

// Takes the first track whose class the document does not have yet: with KRCC in the document and
// KRCC and ENCC imported, that is ENCC. Otherwise it is the first track, so there has to be at
// least one. The reference points into imported, which has to outlive it.
const ImportedTrack& TrackToMerge(const ImportResult& imported, const std::vector<DocumentClass>& classes) {
    const auto inDocument = [&](const std::string& className) {
        return std::any_of(classes.begin(), classes.end(),
                           [&](const DocumentClass& c) { return EqualsCaseBlind(c.name, className); });
    };
    for (const ImportedTrack& track : imported.tracks)
        if (!track.className.empty() && !inDocument(track.className)) return track;
    return imported.tracks.front();
}

LanguageGuess ProposedLanguage(const ImportedTrack& track, std::string_view path) {
    // Class and lang are filled in separately: what the track lacks comes from the guess made from
    // the path.
    const LanguageGuess guess = GuessLanguage(path);
    return LanguageGuess{!track.className.empty() ? track.className : guess.className,
                         !track.lang.empty() ? track.lang : guess.lang};
}

}  // namespace cw
