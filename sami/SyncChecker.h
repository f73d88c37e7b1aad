#pragma once
// The sync checker: the places where players will show the captions other
// than the text means them, in text order. Each class's captions start and
// end as sami/CaptionTimeline.h says, so durations, speeds, order and equal
// times are a matter of each class's stream; a fault shared by several
// classes of one sync is one finding.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "resources/TextMark.h"
#include "sami/CaptionTimeline.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiMarkup.h"

namespace cw {

class IProfile;

// The checker's limits. A class's line and reading-speed limits follow its
// language in the header's style. Korean widths count Korean style: a Hangul
// or Hanja character is 1, a Latin letter, digit, blank or punctuation mark
// 0.5. English widths count characters.
struct SyncCheckLimits {
    int minDurationMs = 300;
    int maxDurationMs = 10000;
    int maxLineWidth = 16;
    int maxWidthPerSecond = 12;
    int maxEnglishLineChars = 42;
    int maxEnglishCharsPerSecond = 17;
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
inline constexpr std::array<SyncCheckSetting, 6> kSyncCheckSettings{{
    {"MinDuration", "--min-ms", CW_TR_NOOP("SyncChecker", "최소 표시 시간(ms)"), &SyncCheckLimits::minDurationMs, 0,
     60000},
    {"MaxDuration", "--max-ms", CW_TR_NOOP("SyncChecker", "최대 표시 시간(ms)"), &SyncCheckLimits::maxDurationMs, 1000,
     600000},
    {"LineWidth", "--line-chars", CW_TR_NOOP("SyncChecker", "줄당 글자 수"), &SyncCheckLimits::maxLineWidth, 1, 200},
    {"WidthPerSecond", "--cps", CW_TR_NOOP("SyncChecker", "초당 글자 수"), &SyncCheckLimits::maxWidthPerSecond, 1, 100},
    {"EnglishLineChars", "--en-line-chars", CW_TR_NOOP("SyncChecker", "영어 줄당 글자 수"),
     &SyncCheckLimits::maxEnglishLineChars, 1, 200},
    {"EnglishCharsPerSecond", "--en-cps", CW_TR_NOOP("SyncChecker", "영어 초당 글자 수"),
     &SyncCheckLimits::maxEnglishCharsPerSecond, 1, 100},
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
inline constexpr std::string_view kFindingStartSpace = "start-space";

// A class's line and speed limits, in halves of its width unit.
struct ClassCheckLimits {
    bool english = false;
    int lineHalves = 0;
    int halvesPerSecond = 0;
};

// A readable sync as the rules see it. Some rules are about the tag and run
// once for it; the others are about one class's caption and run for each
// class the sync belongs to, over that class's stream (sami/CaptionTimeline.h).
struct CheckedSync {
    const SyncBlock& block;
    TextEncoding encoding;  // of the text the block quotes
    std::string_view text;  // the document, which the block and its Start quote

    // The class rules' view, null or 0 for the tag rules: the class's syncs
    // before this one in the text and in time (with its line), within the
    // class's stream.
    const SyncBlock* textBefore = nullptr;
    const SyncBlock* before = nullptr;
    int beforeLine = 0;
    // The caption: blank, and when not, how long it shows (a caption written
    // again unchanged goes on as one), in ms, when something ends it; whether
    // a sync time that does not fit in 32 bits bounds it.
    bool blank = true;
    std::optional<long long> shownMs{};
    bool overflow = false;
    // Widths in halves of the class's unit: the widest line, and all lines
    // together.
    int widestLine = 0;
    int width = 0;
    ClassCheckLimits classLimits{};
};

// One check: the finding's text, or nothing.
struct SyncCheckRule {
    std::string_view kind;
    bool perClass;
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

// The limits of a class whose style gives this lang: English for "en",
// Korean for anything else.
ClassCheckLimits LimitsForLanguage(std::string_view lang, const SyncCheckLimits& limits);

// Each finding covers the <SYNC> tag it is about. Sync tags without a
// readable Start are left to the tag error search. The text is in the given
// encoding, or the one DetectTextEncoding finds.
std::vector<Finding> CheckSyncs(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits = {});
std::vector<Finding> CheckSyncs(std::string_view text, const SyncCheckLimits& limits = {});

}  // namespace cw
