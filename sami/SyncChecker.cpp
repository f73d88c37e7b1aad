#include "sami/SyncChecker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Codec.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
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

std::string Seconds(long long ms) { return Decimal(static_cast<double>(ms) / 1000.0) + "초"; }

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

std::vector<Finding> CheckSyncs(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits) {
    const SamiBody body = FindSyncBlocks(text);
    const std::vector<SyncBlock>& blocks = body.blocks;
    std::vector<Finding> findings;
    const auto report = [&](const SyncBlock& block, std::string_view kind, std::string message) {
        findings.push_back(Finding{block.begin, block.tagEnd, 0, kind, std::move(message)});
    };

    std::vector<int> lines(blocks.size());
    LineCounter counter(text);
    for (std::size_t i = 0; i < blocks.size(); ++i) lines[i] = counter.LineAt(blocks[i].begin);

    const SyncBlock* previous = nullptr;
    for (const SyncBlock& block : blocks) {
        if (!block.Readable()) continue;
        if (block.start.form != SyncStartForm::Plain) {
            std::string written;
            AppendAsUtf8(written, block.start.text, encoding);
            report(block, kFindingSyncNumber,
                   block.start.form == SyncStartForm::TooLarge ? "싱크 시간이 너무 큽니다 (" + written + ")"
                                                               : "싱크 시간이 정수가 아닙니다 (" + written + ", " +
                                                                     FormatInt(block.start.value) + "으로 읽힘)");
        }
        if (block.start.value < 0)
            report(block, kFindingNegative, "싱크 시간이 음수입니다 (" + Ms(block.start.value) + ")");
        if (previous && block.start.value < previous->start.value)
            report(
                block, kFindingOrder,
                "싱크 시간이 앞 싱크(" + Ms(previous->start.value) + ")보다 이릅니다 (" + Ms(block.start.value) + ")");
        previous = &block;
    }

    // The time line as players build it: every readable sync, by time; equal
    // times keep their text order.
    std::vector<std::size_t> timeline;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].Readable()) timeline.push_back(i);
    std::stable_sort(timeline.begin(), timeline.end(),
                     [&](std::size_t a, std::size_t b) { return blocks[a].start.value < blocks[b].start.value; });

    std::vector<CaptionPart> parts;
    for (std::size_t k = 0; k < timeline.size(); ++k) {
        const SyncBlock& block = blocks[timeline[k]];
        if (k > 0 && blocks[timeline[k - 1]].start.value == block.start.value)
            report(block, kFindingSameTime,
                   "같은 시간(" + Ms(block.start.value) + ")의 싱크가 " + FormatInt(lines[timeline[k - 1]]) +
                       "번 줄에도 있습니다");
        const Measure m = MeasureBlock(text, block, encoding, parts);
        if (m.blank) continue;
        if (m.widestLine / 2.0 > limits.maxLineWidth)
            report(block, kFindingLineWidth,
                   "한 줄이 " + Decimal(m.widestLine / 2.0) + "자입니다 (최대 " + Decimal(limits.maxLineWidth) + "자)");
        if (k + 1 == timeline.size()) {
            report(block, kFindingNoEnd, "마지막 자막 뒤에 빈 싱크가 없어 끝까지 표시됩니다");
            continue;
        }
        const long long shown = static_cast<long long>(blocks[timeline[k + 1]].start.value) - block.start.value;
        if (shown == 0) continue;  // the same-time finding says it
        if (shown < limits.minDurationMs)
            report(
                block, kFindingShort,
                "자막이 " + Ms(static_cast<int>(shown)) + " 동안만 표시됩니다 (최소 " + Ms(limits.minDurationMs) + ")");
        if (shown > limits.maxDurationMs) {
            report(block, kFindingLong,
                   "빈 싱크 없이 " + Seconds(shown) + " 동안 표시됩니다 (최대 " + Seconds(limits.maxDurationMs) + ")");
            continue;  // read at leisure, whatever its length
        }
        const double perSecond = m.widestPart / 2.0 * 1000.0 / static_cast<double>(shown);
        if (perSecond > limits.maxWidthPerSecond)
            report(block, kFindingSpeed,
                   "읽기 속도가 초당 " + Decimal(perSecond) + "자입니다 (최대 " + Decimal(limits.maxWidthPerSecond) +
                       "자)");
    }
    NumberFindings(text, findings);
    return findings;
}

}  // namespace cw
