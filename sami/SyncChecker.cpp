#include "sami/SyncChecker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Codec.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

// One decimal place, none when it is 0: "10", "2.5".
std::string Decimal(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string Ms(int ms) { return FormatInt(ms) + "ms"; }

std::string Seconds(long long ms) {
    return FillIn(Translate("SyncChecker", "%1초"), {Decimal(static_cast<double>(ms) / 1000.0)});
}

// What the captions of a block show, measured.
struct Measure {
    bool blank = true;
    int widestLine = 0;  // halves
    int widestPart = 0;  // halves, over all lines of one class
};

Measure MeasureBlock(std::string_view text, const SyncBlock& block, TextEncoding encoding,
                     std::vector<CaptionPart>& parts) {
    Measure m;
    parts.clear();
    AppendCaptionParts(text, block, parts);
    for (const CaptionPart& part : parts) {
        int partWidth = 0;
        for (const CaptionLine& line : CaptionLines(text.substr(part.begin, part.end - part.begin), encoding)) {
            m.blank = false;
            const int width = ReadingHalfWidth(PlainLine(line));
            m.widestLine = std::max(m.widestLine, width);
            partWidth += width;
        }
        m.widestPart = std::max(m.widestPart, partWidth);
    }
    return m;
}

// How long the sync's captions are shown; 0 when they show nothing, when
// nothing follows them, or when the next sync has the same time (the
// same-time finding says it).
long long ShownMs(const CheckedSync& sync) {
    if (sync.blank || !sync.next) return 0;
    return static_cast<long long>(sync.next->start.value) - sync.block.start.value;
}

using Found = std::optional<std::string>;

// In the order a sync's findings are listed. A new check is a row here and
// its kind in the header.
constexpr SyncCheckRule kRules[] = {
    {kFindingSyncNumber,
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
    {kFindingNegative,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (sync.block.start.value >= 0) return {};
         return FillIn(Translate("SyncChecker", "싱크 시간이 음수입니다 (%1)"), {Ms(sync.block.start.value)});
     }},
    {kFindingOrder,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (!sync.textBefore || sync.block.start.value >= sync.textBefore->start.value) return {};
         return FillIn(Translate("SyncChecker", "싱크 시간이 앞 싱크(%1)보다 이릅니다 (%2)"),
                       {Ms(sync.textBefore->start.value), Ms(sync.block.start.value)});
     }},
    {kFindingSameTime,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (!sync.before || sync.before->start.value != sync.block.start.value) return {};
         return FillIn(Translate("SyncChecker", "같은 시간(%1)의 싱크가 %2번 줄에도 있습니다"),
                       {Ms(sync.block.start.value), FormatInt(sync.beforeLine)});
     }},
    {kFindingLineWidth,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         if (sync.blank || sync.widestLine / 2.0 <= limits.maxLineWidth) return {};
         return FillIn(Translate("SyncChecker", "한 줄이 %1자입니다 (최대 %2자)"),
                       {Decimal(sync.widestLine / 2.0), Decimal(limits.maxLineWidth)});
     }},
    {kFindingNoEnd,
     [](const CheckedSync& sync, const SyncCheckLimits&) -> Found {
         if (sync.blank || sync.next) return {};
         return Translate("SyncChecker", "마지막 자막 뒤에 빈 싱크가 없어 끝까지 표시됩니다");
     }},
    {kFindingShort,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         const long long shown = ShownMs(sync);
         if (shown == 0 || shown >= limits.minDurationMs) return {};
         return FillIn(Translate("SyncChecker", "자막이 %1 동안만 표시됩니다 (최소 %2)"),
                       {Ms(static_cast<int>(shown)), Ms(limits.minDurationMs)});
     }},
    {kFindingLong,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         const long long shown = ShownMs(sync);
         if (shown == 0 || shown <= limits.maxDurationMs) return {};
         return FillIn(Translate("SyncChecker", "빈 싱크 없이 %1 동안 표시됩니다 (최대 %2)"),
                       {Seconds(shown), Seconds(limits.maxDurationMs)});
     }},
    {kFindingSpeed,
     [](const CheckedSync& sync, const SyncCheckLimits& limits) -> Found {
         // A caption shown too long is read at leisure, whatever its length.
         const long long shown = ShownMs(sync);
         if (shown == 0 || shown > limits.maxDurationMs) return {};
         const double perSecond = sync.widestPart / 2.0 * 1000.0 / static_cast<double>(shown);
         if (perSecond <= limits.maxWidthPerSecond) return {};
         return FillIn(Translate("SyncChecker", "읽기 속도가 초당 %1자입니다 (최대 %2자)"),
                       {Decimal(perSecond), Decimal(limits.maxWidthPerSecond)});
     }},
};

}  // namespace

SyncCheckLimits ClampSyncCheckLimits(SyncCheckLimits limits) {
    for (const SyncCheckSetting& setting : kSyncCheckSettings)
        limits.*setting.field = std::clamp(limits.*setting.field, setting.lowest, setting.highest);
    limits.minDurationMs = std::min(limits.minDurationMs, limits.maxDurationMs);
    return limits;
}

SyncCheckLimits ReadSyncCheckLimits(const IProfile& profile) {
    SyncCheckLimits limits;
    for (const SyncCheckSetting& setting : kSyncCheckSettings)
        limits.*setting.field = profile.GetProfileInt(kSyncCheckSection, setting.key, limits.*setting.field);
    return ClampSyncCheckLimits(limits);
}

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
        width += c < 0x1100 || (c >= 0x2000 && c <= 0x206F) ? 1 : 2;
    }
    return width;
}

std::vector<Finding> CheckSyncs(std::string_view text, const SyncCheckLimits& limits) {
    return CheckSyncs(text, DetectTextEncoding(text), limits);
}

std::span<const SyncCheckRule> SyncCheckRules() { return kRules; }

std::vector<Finding> CheckSyncs(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits) {
    const SamiBody body = FindSyncBlocks(text);
    const std::vector<SyncBlock>& blocks = body.blocks;

    std::vector<int> lines(blocks.size());
    LineCounter counter(text);
    for (std::size_t i = 0; i < blocks.size(); ++i) lines[i] = counter.LineAt(blocks[i].begin);

    std::vector<const SyncBlock*> textBefore(blocks.size(), nullptr);
    const SyncBlock* previous = nullptr;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].Readable()) continue;
        textBefore[i] = previous;
        previous = &blocks[i];
    }

    // The time line as players build it: every readable sync, by time; equal
    // times keep their text order.
    std::vector<std::size_t> timeline;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].Readable()) timeline.push_back(i);
    std::stable_sort(timeline.begin(), timeline.end(),
                     [&](std::size_t a, std::size_t b) { return blocks[a].start.value < blocks[b].start.value; });

    std::vector<Finding> findings;
    std::vector<CaptionPart> parts;
    for (std::size_t k = 0; k < timeline.size(); ++k) {
        const std::size_t i = timeline[k];
        const SyncBlock& block = blocks[i];
        const Measure m = MeasureBlock(text, block, encoding, parts);
        const CheckedSync sync{block,
                               encoding,
                               textBefore[i],
                               k > 0 ? &blocks[timeline[k - 1]] : nullptr,
                               k > 0 ? lines[timeline[k - 1]] : 0,
                               k + 1 < timeline.size() ? &blocks[timeline[k + 1]] : nullptr,
                               m.blank,
                               m.widestLine,
                               m.widestPart};
        for (const SyncCheckRule& rule : kRules)
            if (Found found = rule.check(sync, limits))
                findings.push_back(Finding{block.begin, block.tagEnd, 0, rule.kind, std::move(*found)});
    }
    // Each sync's findings came in rule order; the sort keeps it.
    NumberFindings(text, findings);
    return findings;
}

}  // namespace cw
