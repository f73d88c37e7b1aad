#pragma once
// The sync checker: the places where players will show the captions other
// than the text means them, in text order. Players put every sync of a file
// on one time line, whatever its class, so the checker does too.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "resources/TextMark.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiMarkup.h"

namespace cw {

class IProfile;

// The checker's limits. Widths count Korean style: a Hangul or Hanja
// character is 1, a Latin letter, digit, blank or punctuation mark 0.5.
struct SyncCheckLimits {
    int minDurationMs = 300;
    int maxDurationMs = 10000;
    int maxLineWidth = 16;
    int maxWidthPerSecond = 12;
    bool operator==(const SyncCheckLimits&) const = default;
};

// One limit as the user sets it: its key in the profile's section, its
// option of `cuewright-sami check`, its label in the checker's window (marked
// for translation in the context "SyncChecker"), and the values it takes.
struct SyncCheckSetting {
    std::string_view key;
    std::string_view option;
    std::string_view label;
    int SyncCheckLimits::*field;
    int lowest;
    int highest;
};

inline constexpr std::string_view kSyncCheckSection = "SyncCheck";
inline constexpr std::array<SyncCheckSetting, 4> kSyncCheckSettings{{
    {"MinDuration", "--min-ms", CW_TR_NOOP("SyncChecker", "최소 표시 시간(ms)"), &SyncCheckLimits::minDurationMs, 0,
     60000},
    {"MaxDuration", "--max-ms", CW_TR_NOOP("SyncChecker", "최대 표시 시간(ms)"), &SyncCheckLimits::maxDurationMs, 1000,
     600000},
    {"LineWidth", "--line-chars", CW_TR_NOOP("SyncChecker", "줄당 글자 수"), &SyncCheckLimits::maxLineWidth, 1, 200},
    {"WidthPerSecond", "--cps", CW_TR_NOOP("SyncChecker", "초당 글자 수"), &SyncCheckLimits::maxWidthPerSecond, 1, 100},
}};

inline constexpr std::string_view kFindingOrder = "order";
inline constexpr std::string_view kFindingSameTime = "same-time";
inline constexpr std::string_view kFindingShort = "short";
inline constexpr std::string_view kFindingLong = "long";
inline constexpr std::string_view kFindingNoEnd = "no-end";
inline constexpr std::string_view kFindingSpeed = "speed";
inline constexpr std::string_view kFindingLineWidth = "line-width";
inline constexpr std::string_view kFindingNegative = "negative";
inline constexpr std::string_view kFindingSyncNumber = "sync-number";

// A readable sync as the rules see it. The time line is every readable sync
// by time, equal times in text order, as players build it.
struct CheckedSync {
    const SyncBlock& block;
    TextEncoding encoding;  // of the text the block quotes
    // The readable sync before it in the text, null for the first.
    const SyncBlock* textBefore;
    // The syncs before and after it on the time line, null at its ends, and
    // the line of the one before.
    const SyncBlock* before;
    int beforeLine;
    const SyncBlock* next;
    // What its captions show: widths in halves (ReadingHalfWidth), the
    // widest line, and the widest class with all its lines together.
    bool blank;
    int widestLine;
    int widestPart;
};

// One check over each readable sync: the finding's text, or nothing.
struct SyncCheckRule {
    std::string_view kind;
    std::optional<std::string> (*check)(const CheckedSync& sync, const SyncCheckLimits& limits);
};
// In the order a sync's findings are listed.
std::span<const SyncCheckRule> SyncCheckRules();

// Each limit brought into its range, and the minimum duration down to the
// maximum: above it, a caption could be both too short and too long.
SyncCheckLimits ClampSyncCheckLimits(SyncCheckLimits limits);
// The limits kept in the profile, clamped; the default for any absent or not
// an integer. Writing stores them all, as one update.
SyncCheckLimits ReadSyncCheckLimits(const IProfile& profile);
void WriteSyncCheckLimits(IProfile& profile, const SyncCheckLimits& limits);

// What the checker's window says when the list is empty.
inline constexpr std::string_view kNoSyncFindingsText = CW_TR_NOOP("SyncChecker", "싱크 문제를 찾지 못했습니다.");

// Width of UTF-8 text in halves: 1 for characters before U+1100 (Latin,
// Greek, Cyrillic, digits, ASCII punctuation, blanks) and for the general
// punctuation block; 2 for everything else (Hangul, Hanja, kana, full-width
// forms).
int ReadingHalfWidth(std::string_view utf8);

// Each finding covers the <SYNC> tag it is about. Sync tags without a
// readable Start are left to the tag error search. The text is in the given
// encoding, or the one DetectTextEncoding finds.
std::vector<Finding> CheckSyncs(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits = {});
std::vector<Finding> CheckSyncs(std::string_view text, const SyncCheckLimits& limits = {});

}  // namespace cw
