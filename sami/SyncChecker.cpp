#include "sami/SyncChecker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Codec.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

// One decimal place, none when it is 0: "10", "2.5".
std::string Decimal(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    std::string s = buf;
    // Tested after rounding, so 9.96 becomes "10.0" and then "10".
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string Ms(int ms) { return FormatInt(ms) + "ms"; }

std::string Seconds(long long ms) {
    return FillIn(Translate("SyncChecker", "%1초"), {Decimal(static_cast<double>(ms) / 1000.0)});
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Where a Start is written so that a reader wanting "Start=" followed by the
// number or a double quote, as FFmpeg's does, finds none and takes 0: a blank
// between the name and its '=', or between the '=' and a quote. What the
// tag writes from the name to the value's end, when it is.
std::optional<std::string_view> SpacedStart(std::string_view text, const SyncStart& start) {
    if (start.text.empty()) return std::nullopt;
    const std::size_t valueBegin = static_cast<std::size_t>(start.text.data() - text.data());
    std::size_t p = valueBegin;
    const bool quoted = p > 0 && (text[p - 1] == '"' || text[p - 1] == '\'');
    if (quoted) --p;
    std::size_t q = p;
    while (q > 0 && IsBlank(text[q - 1])) --q;
    if (q == 0 || text[q - 1] != '=') return std::nullopt;
    const bool blankAfter = q < p;
    std::size_t nameEnd = q - 1;
    while (nameEnd > 0 && IsBlank(text[nameEnd - 1])) --nameEnd;
    const bool blankBefore = nameEnd < q - 1;
    if (!blankBefore && !(blankAfter && quoted)) return std::nullopt;
    std::size_t nameBegin = nameEnd;
    while (nameBegin > 0 && !IsBlank(text[nameBegin - 1]) && text[nameBegin - 1] != '<') --nameBegin;
    std::size_t valueEnd = valueBegin + start.text.size();
    if (quoted && valueEnd < text.size() && text[valueEnd] == text[p]) ++valueEnd;
    return text.substr(nameBegin, valueEnd - nameBegin);
}

// Whether a class rule's duration can be judged: it shows something, is
// ended, is not 0 long (the same-time finding says that) and no time that
// overflowed bounds it (the sync-number finding says that).
std::optional<long long> JudgedMs(const CheckedSync& sync) {
    if (sync.blank || sync.overflow || !sync.shownMs || *sync.shownMs == 0) return std::nullopt;
    return sync.shownMs;
}

using Found = std::optional<std::string>;

// In the order a sync's findings are listed. A new check is a row here and
// its kind in the header.
constexpr SyncCheckRule kRules[] = {
    {kFindingSyncNumber, false,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         const SyncStart& start = sync.block.start;
         if (start.form == SyncStartForm::Plain) return {};
         std::string written;
         AppendAsUtf8(written, start.text, sync.encoding);
         return start.form == SyncStartForm::TooLarge
                    ? FillIn(Translate("SyncChecker", "싱크 시간이 너무 큽니다 (%1)"), {written})
                    : FillIn(Translate("SyncChecker", "싱크 시간이 정수가 아닙니다 (%1, %2으로 읽힘)"),
                             {written, FormatInt(start.value)});
     }},
    {kFindingStartSpace, false,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         const std::optional<std::string_view> spaced = SpacedStart(sync.text, sync.block.start);
         if (!spaced) return {};
         std::string written;
         AppendAsUtf8(written, *spaced, sync.encoding);
         return FillIn(
             Translate("SyncChecker", "Start와 값 사이의 공백 때문에 일부 재생기는 이 싱크를 0ms로 읽습니다 (%1)"),
             {written});
     }},
    {kFindingNegative, false,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (sync.block.start.value >= 0) return {};
         return FillIn(Translate("SyncChecker", "싱크 시간이 음수입니다 (%1)"), {Ms(sync.block.start.value)});
     }},
    {kFindingOrder, true,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         // After a time too large to read the order says nothing more.
         if (!sync.textBefore || sync.textBefore->start.form == SyncStartForm::TooLarge ||
             sync.block.start.value >= sync.textBefore->start.value)
             return {};
         return FillIn(Translate("SyncChecker", "싱크 시간이 앞 싱크(%1)보다 이릅니다 (%2)"),
                       {Ms(sync.textBefore->start.value), Ms(sync.block.start.value)});
     }},
    {kFindingSameTime, true,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         // Two times too large read the same; each has its own finding.
         if (!sync.before || sync.before->start.value != sync.block.start.value ||
             sync.block.start.form == SyncStartForm::TooLarge)
             return {};
         return FillIn(Translate("SyncChecker", "같은 시간(%1)의 싱크가 %2번 줄에도 있습니다"),
                       {Ms(sync.block.start.value), FormatInt(sync.beforeLine)});
     }},
    {kFindingLineWidth, true,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         const int limit = sync.classLimits.lineHalves;
         if (sync.blank || sync.widestLine <= limit) return {};
         return FillIn(Translate("SyncChecker", "한 줄이 %1자입니다 (최대 %2자)"),
                       {Decimal(sync.widestLine / 2.0), Decimal(limit / 2.0)});
     }},
    {kFindingNoEnd, true,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (sync.blank || sync.shownMs) return {};
         return Translate("SyncChecker", "마지막 자막 뒤에 빈 싱크가 없어 끝까지 표시됩니다");
     }},
    {kFindingShort, true,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         const std::optional<long long> shown = JudgedMs(sync);
         if (!shown || *shown >= limits.minDurationMs) return {};
         return FillIn(Translate("SyncChecker", "자막이 %1 동안만 표시됩니다 (최소 %2)"),
                       {Ms(static_cast<int>(*shown)), Ms(limits.minDurationMs)});
     }},
    {kFindingLong, true,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         const std::optional<long long> shown = JudgedMs(sync);
         if (!shown || *shown <= limits.maxDurationMs) return {};
         return FillIn(Translate("SyncChecker", "빈 싱크 없이 %1 동안 표시됩니다 (최대 %2)"),
                       {Seconds(*shown), Seconds(limits.maxDurationMs)});
     }},
    {kFindingSpeed, true,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         // Too short or too long is the fault then, whatever the length: a
         // caption shown long is read at leisure.
         const std::optional<long long> shown = JudgedMs(sync);
         if (!shown || *shown < limits.minDurationMs || *shown > limits.maxDurationMs) return {};
         const double perSecond = sync.width / 2.0 * 1000.0 / static_cast<double>(*shown);
         const int limit = sync.classLimits.halvesPerSecond;
         if (perSecond <= limit / 2.0) return {};
         return FillIn(Translate("SyncChecker", "읽기 속도가 초당 %1자입니다 (최대 %2자)"),
                       {Decimal(perSecond), Decimal(limit / 2.0)});
     }},
};

int CountCharacters(std::string_view utf8) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += ReadUtf8(utf8, i).length) ++count;
    return count;
}

// The widths of a class's caption, in halves of its unit.
void Measure(const ClassSync& sync, bool english, CheckedSync& checked) {
    for (const CaptionLine& line : sync.lines) {
        const std::string plain = PlainLine(line);
        const int width = english ? 2 * CountCharacters(plain) : ReadingHalfWidth(plain);
        checked.widestLine = std::max(checked.widestLine, width);
        checked.width += width;
    }
}

// A class rule's finding, before those of the sync's other classes are
// folded into it.
struct ClassFinding {
    std::size_t rule;
    std::string_view className;
    std::string text;
};

}  // namespace

SyncCheckLimits ClampSyncCheckLimits(SyncCheckLimits limits) {
    for (const SyncCheckSetting& setting : kSyncCheckSettings)
        limits.*setting.field = std::clamp(limits.*setting.field, setting.lowest, setting.highest);
    // Runs after the single clamps so that it compares final values. A minimum of 5000 with a
    // maximum of 3000 becomes 3000; the maximum wins.
    limits.minDurationMs = std::min(limits.minDurationMs, limits.maxDurationMs);
    return limits;
}

// Passes each field's default along with its key, then clamps the result, since a stored number
// may lie outside the setting's range.
SyncCheckLimits ReadSyncCheckLimits(const IProfile& profile) {
    SyncCheckLimits limits;
    for (const SyncCheckSetting& setting : kSyncCheckSettings)
        limits.*setting.field = profile.GetProfileInt(kSyncCheckSection, setting.key, limits.*setting.field);
    return ClampSyncCheckLimits(limits);
}

// Writes the limits as given; the clamping is done on reading.
void WriteSyncCheckLimits(IProfile& profile, const SyncCheckLimits& limits) {
    profile.BeginUpdate();
    for (const SyncCheckSetting& setting : kSyncCheckSettings)
        profile.WriteProfileInt(kSyncCheckSection, setting.key, limits.*setting.field);
    profile.EndUpdate();
}

int ReadingHalfWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = ReadUtf8(utf8, i);
        const char32_t c = sequence.codePoint;
        i += sequence.length;
        // Counts in halves to stay in whole numbers: code points below U+1100 and those from
        // U+2000 to U+206F are one half, all others two. "가a" gives 3, that is 1.5 characters.
        width += c < 0x1100 || (c >= 0x2000 && c <= 0x206F) ? 1 : 2;
    }
    return width;
}

std::vector<Finding> CheckSyncs(std::string_view text, const SyncCheckLimits& limits) {
    return CheckSyncs(text, DetectTextEncoding(text), limits);
}

std::span<const SyncCheckRule> SyncCheckRules() { return kRules; }

ClassCheckLimits LimitsForLanguage(std::string_view lang, const SyncCheckLimits& limits) {
    // A class without a language, or with one other than English, is
    // measured as Korean, the documents' own language.
    if (PrimaryLanguage(lang) == "en")
        return {true, 2 * limits.maxEnglishLineChars, 2 * limits.maxEnglishCharsPerSecond};
    return {false, 2 * limits.maxLineWidth, 2 * limits.maxWidthPerSecond};
}

std::vector<Finding> CheckSyncs(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    const SamiStyle style = ReadSamiStyle(text, encoding);

    std::vector<int> lines(blocks.size());
    LineCounter counter(text);
    for (std::size_t i = 0; i < blocks.size(); ++i) lines[i] = counter.LineAt(blocks[i].begin);

    // Each block's class findings, and how many classes it has a sync of.
    std::vector<std::vector<ClassFinding>> classFindings(blocks.size());
    std::vector<int> classCount(blocks.size(), 0);
    for (const ClassStream& stream : timeline.classes) {
        const StyleClass* styleClass = style.Find(stream.name);
        const ClassCheckLimits classLimits =
            LimitsForLanguage(styleClass ? styleClass->lang : std::string_view{}, limits);
        const std::vector<ClassSync>& syncs = stream.syncs;

        // The stream's syncs in text order, for the one before each there.
        std::vector<std::size_t> byText(syncs.size());
        for (std::size_t k = 0; k < syncs.size(); ++k) byText[k] = k;
        std::sort(byText.begin(), byText.end(),
                  [&](std::size_t a, std::size_t b) { return syncs[a].block < syncs[b].block; });
        std::vector<const SyncBlock*> textBefore(syncs.size(), nullptr);
        for (std::size_t t = 1; t < byText.size(); ++t) textBefore[byText[t]] = &blocks[syncs[byText[t - 1]].block];

        for (std::size_t k = 0; k < syncs.size(); ++k) {
            const ClassSync& sync = syncs[k];
            ++classCount[sync.block];
            CheckedSync checked{blocks[sync.block], encoding, text};
            checked.textBefore = textBefore[k];
            if (k > 0) {
                checked.before = &blocks[syncs[k - 1].block];
                checked.beforeLine = lines[syncs[k - 1].block];
            }
            checked.classLimits = classLimits;
            checked.blank = sync.Blank();
            // A caption written again unchanged where it ends goes on; the
            // first of the run is judged for all of it, the rest not again.
            const bool continues =
                k > 0 && !checked.blank && syncs[k - 1].lines == sync.lines && syncs[k - 1].end == sync.start;
            std::size_t last = k;
            while (!checked.blank && !continues && last + 1 < syncs.size() && syncs[last + 1].lines == sync.lines &&
                   syncs[last].end == syncs[last + 1].start)
                ++last;
            checked.overflow = checked.block.start.form == SyncStartForm::TooLarge;
            if (syncs[last].end) {
                checked.shownMs = static_cast<long long>(*syncs[last].end) - sync.start;
                checked.overflow =
                    checked.overflow || blocks[*syncs[last].endBlock].start.form == SyncStartForm::TooLarge;
            }
            if (!checked.blank) Measure(sync, classLimits.english, checked);
            for (std::size_t r = 0; r < std::size(kRules); ++r) {
                const SyncCheckRule& rule = kRules[r];
                if (!rule.perClass) continue;
                // A run's later syncs keep their own order and equal times.
                if (continues && rule.kind != kFindingOrder && rule.kind != kFindingSameTime) continue;
                if (Found found = rule.check(checked, limits))
                    classFindings[sync.block].push_back(ClassFinding{r, stream.name, std::move(*found)});
            }
        }
    }

    std::vector<Finding> findings;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SyncBlock& block = blocks[i];
        if (!block.Readable()) continue;
        const CheckedSync tag{block, encoding, text};
        for (std::size_t r = 0; r < std::size(kRules); ++r) {
            const SyncCheckRule& rule = kRules[r];
            if (!rule.perClass) {
                if (Found found = rule.check(tag, limits))
                    findings.push_back(Finding{block.begin, block.tagEnd, 0, rule.kind, std::move(*found)});
                continue;
            }
            // One finding for the fault, whichever classes have it; the
            // classes are named when they do not all say the same.
            std::vector<const ClassFinding*> same;
            for (const ClassFinding& found : classFindings[i])
                if (found.rule == r) same.push_back(&found);
            if (same.empty()) continue;
            const bool shared = static_cast<int>(same.size()) == classCount[i] &&
                                std::all_of(same.begin(), same.end(),
                                            [&](const ClassFinding* f) { return f->text == same.front()->text; });
            std::string joined;
            if (shared) {
                joined = same.front()->text;
            } else {
                for (const ClassFinding* f : same) {
                    if (!joined.empty()) joined += "; ";
                    AppendAsUtf8(joined, f->className, encoding);
                    joined += ": " + f->text;
                }
            }
            findings.push_back(Finding{block.begin, block.tagEnd, 0, rule.kind, std::move(joined)});
        }
    }
    // Each sync's findings came in rule order; the sort keeps it.
    NumberFindings(text, findings);
    return findings;
}

}  // namespace cw
