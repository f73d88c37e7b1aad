/*
 * Checks the timing and reading rules for caption syncs, the limits behind them, and the list that
 * keeps findings usable while the text is edited. Most tests build a small text, run CheckSyncs
 * and compare the findings as line and kind, in text order. Each class is followed as a stream of
 * its own and measured by the limits of its language. The limits go through a profile file and are
 * clamped when read. SyncCheckList holds the findings of one text under one set of limits and
 * makes them again in Locate when either has changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/IniProfile.h"
#include "sami/SyncCheckList.h"
#include "sami/SyncChecker.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// Korean in the test source is UTF-8; the documents are CP949.
std::string Sync(int ms, const std::string& utf8, const std::string& cls = "KRCC") {
    return "<SYNC START=" + std::to_string(ms) + "><P CLASS=" + cls + ">\r\n" + Utf8ToCp949(utf8) + "\r\n";
}
std::string Blank(int ms) { return Sync(ms, "&nbsp;"); }

// Gives no encoding, so CheckSyncs finds it out from the text itself.
std::vector<std::string> Found(const std::string& text, const SyncCheckLimits& limits = {}) {
    std::vector<std::string> found;
    for (const Finding& f : CheckSyncs(text, limits))
        found.push_back(std::to_string(f.line) + ":" + std::string(f.kind));
    return found;
}

TEST(SyncChecker, DurationLimitsAreInclusive) {
    // 300 ms and 10000 ms still pass; one millisecond beyond either is a fault.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {300, {}}, {299, {"1:short"}}, {10000, {}}, {10001, {"1:long"}}};
    for (const auto& [shown, found] : cases) EXPECT_EQ(Found(Sync(1000, "네") + Blank(1000 + shown)), found) << shown;
}

TEST(SyncChecker, LimitsComeFromTheirStruct) {
    // In order: shortest and longest time shown, characters in a line, characters a second.
    const SyncCheckLimits limits{1000, 2000, 4, 1};
    // Five characters in 1500 ms are 3.3 a second against a limit of 1, and five wide against 4.
    EXPECT_EQ(Found(Sync(0, "가나다라마") + Blank(1500), limits),
              (std::vector<std::string>{"1:line-width", "1:speed"}));
    // Two characters in 500 ms are also faster than 1 a second, but a caption that is too short
    // gets no speed finding. The next check shows the same for one that is too long.
    EXPECT_EQ(Found(Sync(0, "가나") + Blank(500), limits), (std::vector<std::string>{"1:short"}));
    EXPECT_EQ(Found(Sync(0, "가나다라마") + Blank(2500), limits), (std::vector<std::string>{"1:line-width", "1:long"}));
}

TEST(SyncChecker, WidthsCountKoreanStyle) {
    // Widths are counted in halves, so that a Latin letter can be half a Hangul syllable without
    // fractions. 가나 is 4 halves, which is 2 characters to the limits; the no-break space is 1.
    const std::vector<std::pair<std::string, int>> cases = {{"가나", 4},     {"漢字", 4}, {"ab 1.", 5}, {"é…", 2},
                                                            {"\xC2\xA0", 1}, {"カ", 2},   {"！", 2},    {"😀", 2}};
    for (const auto& [text, halves] : cases) EXPECT_EQ(ReadingHalfWidth(text), halves) << text;
}

TEST(SyncChecker, LinesSplitAtBreaksAndEachClassIsReadOnItsOwn) {
    const std::string ten = "가나다라마바사아자차";
    // Twenty characters in 2 seconds are 10 a second, under 12, and each line has 10. With a space
    // in place of the break they form one line of 20.5, over 16.
    EXPECT_EQ(Found(Sync(0, ten + "<BR>" + ten) + Blank(2000)), std::vector<std::string>{});
    EXPECT_EQ(Found(Sync(0, ten + " " + ten) + Blank(2000)), std::vector<std::string>{"1:line-width"});
    // 8 and 7 characters in one second: each under 12, together over.
    const std::string both =
        "<SYNC START=0><P CLASS=KRCC>" + Utf8ToCp949("가나다라마바사아") + "<P CLASS=ENCC>abcdefghijklmn\r\n";
    EXPECT_EQ(Found(both + Blank(1000)), std::vector<std::string>{});
}

TEST(SyncChecker, FindingsComeInTextOrderWithTheirLines) {
    // 5000 before 2000 is the one break in order; what follows 2000 is in order again.
    const std::string text = Sync(1000, "하나") + Sync(5000, "넷") + Sync(2000, "둘") + Sync(3000, "셋") + Blank(4000) +
                             Sync(-100, "음수") + Sync(6000, "다섯");
    EXPECT_EQ(Found(text), (std::vector<std::string>{"5:order", "11:negative", "11:order", "13:no-end"}));
}

TEST(SyncChecker, OneSyncsFindingsComeInTheOrderOfTheRules) {
    // The third sync breaks nearly every rule: after 1000 in the text, at the
    // time of the first, seventeen wide, and shown 105ms (too short to say
    // how fast it is read).
    const std::string text = Sync(-5, "x") + Sync(1000, "a") + "<SYNC START=-5ms><P CLASS=KRCC>\r\n" +
                             Utf8ToCp949("가나다라마바사아자차카타파하가나다") + "\r\n" + Blank(100);
    EXPECT_EQ(Found(text), (std::vector<std::string>{"1:negative", "3:no-end", "5:sync-number", "5:negative", "5:order",
                                                     "5:same-time", "5:line-width", "5:short"}));
}

TEST(SyncChecker, SameTimeNamesTheOtherLineAndCoversTheTag) {
    const std::string text = Sync(1000, "하나") + Sync(1000, "둘") + Blank(3000);
    const std::vector<Finding> findings = CheckSyncs(text);
    // The pair gives one finding, on the later of the two syncs, and the message names the line of
    // the earlier one.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, kFindingSameTime);
    EXPECT_EQ(findings[0].text, "같은 시간(1000ms)의 싱크가 1번 줄에도 있습니다");
    // The range covers the SYNC tag alone, without the P tag or the text after it.
    EXPECT_EQ(text.substr(findings[0].begin, findings[0].end - findings[0].begin), "<SYNC START=1000>");
}

TEST(SyncChecker, SyncNumbersThatAreNoPlainIntegers) {
    // The first value is read up to its first letter, and the message says what it was read as.
    // The second does not fit in 32 bits.
    const std::string text = "<SYNC START=1000ms><P>\r\na\r\n<SYNC START=99999999999><P>&nbsp;\r\n";
    std::vector<std::string> texts;
    for (const Finding& f : CheckSyncs(text))
        if (f.kind == kFindingSyncNumber) texts.push_back(f.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"싱크 시간이 정수가 아닙니다 (1000ms, 1000으로 읽힘)",
                                               "싱크 시간이 너무 큽니다 (99999999999)"}));
}

TEST(SyncChecker, Utf8TextIsMeasuredLikeCp949) {
    // Seventeen syllables take 51 bytes in UTF-8 and 34 in CP949; both must count as 17, one over
    // the limit. At 4 seconds the speed is no issue.
    const std::string line = "가나다라마바사아자차카타파하가나다";  // 17
    const std::string utf8 = "<SYNC START=0><P CLASS=KRCC>" + line + "\r\n<SYNC START=4000><P CLASS=KRCC>&nbsp;\r\n";
    EXPECT_EQ(Found(utf8), std::vector<std::string>{"1:line-width"});
    EXPECT_EQ(Found(Sync(0, line) + Blank(4000)), std::vector<std::string>{"1:line-width"});
}

TEST(SyncChecker, MeasuresInTheGivenEncoding) {
    // Fourteen syllables fit; one invalid byte would make detection read the
    // UTF-8 as CP949, twenty-odd wide characters.
    const std::string utf8 =
        "<SYNC START=0><P CLASS=KRCC>가나다라마바사아자차카타파하\xFF\r\n"
        "<SYNC START=4000><P CLASS=KRCC>&nbsp;\r\n";
    EXPECT_TRUE(CheckSyncs(utf8, TextEncoding::Utf8).empty());
    EXPECT_EQ(Found(utf8), std::vector<std::string>{"1:line-width"});
}

TEST(SyncChecker, CleanTextsAndSyncsWithoutStartFindNothing) {
    EXPECT_TRUE(CheckSyncs("").empty());
    EXPECT_TRUE(CheckSyncs(Sync(1000, "안녕") + Blank(3000)).empty());
    // An unreadable Start is the tag error search's; it does not break the time line.
    EXPECT_TRUE(CheckSyncs(Sync(1000, "안녕") + "<SYNC START=x><P>b\r\n" + Blank(3000)).empty());
}

TEST(SyncChecker, AStartThatSomeReadersTakeAsZero) {
    // Faults are a space before the equals sign, or one between the equals sign and a quote. A
    // space before a bare number, as in the last case, is accepted. The message repeats the
    // attribute as it was written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"START = 4500", "START = 4500"},
        {"Start =4500", "Start =4500"},
        {"Start= \"4500\"", "Start= \"4500\""},
        {"Start = '4500'", "Start = '4500'"},
        {"Start=4500", ""},
        {"Start=\"4500\"", ""},
        {"Start= 4500", ""},
    };
    for (const auto& [written, named] : cases) {
        const std::string text = "<SYNC " + written + "><P CLASS=KRCC>a\r\n" + Blank(6000);
        std::vector<std::string> texts;
        for (const Finding& f : CheckSyncs(text))
            texts.push_back(f.line == 1 ? std::string(f.kind) + " " + f.text : "");
        const std::vector<std::string> expected =
            named.empty() ? std::vector<std::string>{}
                          : std::vector<std::string>{
                                "start-space Start와 값 사이의 공백 때문에 일부 재생기는 이 싱크를 "
                                "0ms로 읽습니다 (" +
                                named + ")"};
        EXPECT_EQ(texts, expected) << written;
    }
}

// A header naming ENCC English, then the body.
std::string Bilingual(const std::string& body) {
    return "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:kr-KR;}\r\n.ENCC {Name:English; lang:en-US;}\r\n"
           "--></STYLE></HEAD><BODY>\r\n" +
           body + "</BODY></SAMI>\r\n";
}

TEST(SyncChecker, EachClassHasTheLimitsOfItsLanguage) {
    const std::string forty = "The quick brown fox jumps over the dog!!";  // 40
    // The expected speeds and widths rest on this length, so it is checked before use.
    ASSERT_EQ(forty.size(), 40u);
    const std::string fortyThree = forty + "abc";
    struct Case {
        std::string name;
        std::string text;
        SyncCheckLimits limits;
        std::vector<std::string> texts;
    };
    // English has 42 characters a line and 17 a second by default, and each character counts one:
    // 40 in 2 seconds are 20 a second. Korean counts Latin letters as halves: 33 of them are 16.5,
    // just over 16. Without a header, the same 40 letters in ENCC are therefore 20 wide, not 40.
    const std::vector<Case> cases = {
        {"English: 40 characters fit a line, 20 a second do not",
         Bilingual(Sync(0, forty, "ENCC") + Sync(2000, "&nbsp;", "ENCC")),
         {},
         {"speed 읽기 속도가 초당 20자입니다 (최대 17자)"}},
        {"English: 43 characters are too wide",
         Bilingual(Sync(0, fortyThree, "ENCC") + Sync(3000, "&nbsp;", "ENCC")),
         {},
         {"line-width 한 줄이 43자입니다 (최대 42자)"}},
        {"English: each character counts one, Hangul too",
         Bilingual(Sync(0, "가나다라마바사아자차카타파하가나다라마바", "ENCC") + Sync(2000, "&nbsp;", "ENCC")),
         {},
         {}},
        {"English limits from their settings",
         Bilingual(Sync(0, forty, "ENCC") + Sync(3000, "&nbsp;", "ENCC")),
         SyncCheckLimits{300, 10000, 16, 12, 39, 13},
         {"line-width 한 줄이 40자입니다 (최대 39자)", "speed 읽기 속도가 초당 13.3자입니다 (최대 13자)"}},
        {"Korean: Latin letters count half",
         Bilingual(Sync(0, std::string(33, 'a')) + Blank(3000)),
         {},
         {"line-width 한 줄이 16.5자입니다 (최대 16자)"}},
        {"a class without a language is measured as Korean",
         Sync(0, forty, "ENCC") + Sync(3000, "&nbsp;", "ENCC"),
         {},
         {"line-width 한 줄이 20자입니다 (최대 16자)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const Finding& f : CheckSyncs(c.text, c.limits)) texts.push_back(std::string(f.kind) + " " + f.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST(SyncChecker, OneFaultIsOneFinding) {
    // Shown 1 ms: too short, and no speed on top of it.
    EXPECT_EQ(Found(Sync(1000, "가나다") + Blank(1001)), std::vector<std::string>{"1:short"});
    // A time past 32 bits is said once, on its own sync: the caption before
    // it is not shown for 24 days, nor is what follows it out of order.
    const std::string huge =
        Sync(1000, "가") + "<SYNC START=99999999999><P CLASS=KRCC>&nbsp;\r\n" + Sync(2000, "나") + Blank(4000);
    EXPECT_EQ(Found(huge), std::vector<std::string>{"3:sync-number"});
    // A number that is just large is a long caption, as it shows.
    EXPECT_EQ(Found(Sync(1000, "가") + Blank(2147483647)), std::vector<std::string>{"1:long"});
}

// "line:kind" and, for a finding naming classes, its text.
std::vector<std::string> Described(const std::string& text) {
    std::vector<std::string> found;
    for (const Finding& f : CheckSyncs(text)) {
        std::string row = std::to_string(f.line) + ":" + std::string(f.kind);
        // A message carries class names when a fault concerns some of the classes or differs
        // between them; "CC: " matches both KRCC and ENCC. Other findings are compared by line and
        // kind alone.
        if (f.text.find("CC: ") != std::string::npos) row += " " + f.text;
        found.push_back(row);
    }
    return found;
}

// A "-" leaves the class out of this sync altogether, which is not the same as giving it a blank.
// Each class written takes one line and the SYNC tag shares the first, so a sync with both classes
// takes two lines and a sync with one takes one.
std::string Both(int ms, const std::string& korean, const std::string& english) {
    std::string s = "<SYNC START=" + std::to_string(ms) + ">";
    if (korean != "-") s += "<P CLASS=KRCC>" + Utf8ToCp949(korean) + "\r\n";
    if (english != "-") s += "<P CLASS=ENCC>" + english + "\r\n";
    return s;
}

TEST(SyncChecker, EachClassIsCheckedOnItsOwnStream) {
    const std::string blank = "&nbsp;";
    const std::string thirty = "Thirty characters of English..";
    ASSERT_EQ(thirty.size(), 30u);
    struct Case {
        const char* layout;
        std::string body;
        std::vector<std::string> found;  // lines count from the body's first
    };
    // A class that writes no blanks of its own ends at the next sync, even one that names just the
    // other class. In the first case English runs from 1000 to 3000, 15 characters a second; in
    // the second it ends at 2000, which makes 30. A class with its own blanks is judged by its own
    // syncs, so the English run may start again at 1601 after Korean has reached 6000.
    const std::vector<Case> cases = {
        {"one class writes the blanks for both: English ends with it",
         Both(1000, "가", thirty) + Both(3000, blank, "-") + Both(4000, "나", "b") + Both(9000, blank, "-"),
         {}},
        {"the same, English too fast for the moment that ends it",
         Both(1000, "가", thirty) + Both(2000, blank, "-") + Both(4000, "나", "b") + Both(9000, blank, "-"),
         {"1:speed ENCC: 읽기 속도가 초당 30자입니다 (최대 17자)"}},
        {"interleaved, each class with its own blanks",
         Both(1000, "가", "a") + Both(2000, blank, "-") + Both(2500, "-", blank) + Both(3000, "나", "b") +
             Both(4000, blank, blank),
         {}},
        {"class runs: all Korean, then all English from the start again",
         Both(1601, "가나다라", "-") + Both(2000, blank, "-") + Both(5000, "나", "-") + Both(6000, blank, "-") +
             Both(1601, "-", thirty) + Both(3601, "-", blank) + Both(4900, "-", "b") + Both(6100, "-", blank),
         {}},
        {"class runs, each fault in its own class",
         Both(1601, "가", "-") + Both(1700, blank, "-") + Both(5000, "나", "-") + Both(6000, blank, "-") +
             Both(4000, "-", "a") + Both(3000, "-", blank) + Both(6100, "-", "b"),
         {"1:short", "6:order", "7:no-end"}},
        {"a class missing from one moment, without blanks of its own, ends there",
         Both(1000, "가", thirty) + Both(2000, "나", "-") + Both(3000, "다", "c") + Both(4000, blank, "-"),
         {"1:speed ENCC: 읽기 속도가 초당 30자입니다 (최대 17자)"}},
        {"unordered syncs: one finding for both classes",
         Both(3000, "다", "c") + Both(1000, "가", "a") + Both(2000, "나", "b") + Both(4000, blank, blank),
         {"3:order"}},
        {"both classes too short: one finding; each its own length: named",
         Both(1000, "가", "a") + Both(1100, blank, blank) + Both(2000, "나", "b") + Both(2100, blank, "-") +
             Both(2200, "-", blank),
         {"1:short",
          "5:short KRCC: 자막이 100ms 동안만 표시됩니다 (최소 300ms); ENCC: 자막이 200ms 동안만 표시됩니다 (최소 "
          "300ms)"}},
        {"a caption written again where the other class changes goes on",
         Both(1000, "가", "a") + Both(1100, "가", "b") + Both(3000, blank, blank),
         {"1:short ENCC: 자막이 100ms 동안만 표시됩니다 (최소 300ms)"}},
    };
    const int headLines = 4;  // Bilingual's
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (std::string row : Described(Bilingual(c.body))) {
            const std::size_t colon = row.find(':');
            found.push_back(std::to_string(std::stoi(row.substr(0, colon)) - headLines) + row.substr(colon));
        }
        EXPECT_EQ(found, c.found) << c.layout;
    }
}

TEST(SyncChecker, AFilmInClassRunsGetsOnlyTheFaultsPlantedInIt) {
    // 700 Korean captions, each with its blank, then the English run from
    // 1601 ms again with its own. Planted: a Korean line too wide, an English
    // caption shown 150 ms, two English captions written the wrong way round,
    // and no blank after the last Korean caption.
    constexpr int kCaptions = 700;
    // Captions start 3 seconds apart. The Korean ones are shown for 2 seconds, and the English
    // ones start 100 ms later and also last 2 seconds.
    const auto at = [](int n) { return 1601 + n * 3000; };
    std::string korean, english;
    // Byte offsets inside the two runs, taken just before the planted sync is added. They are
    // turned into places in the whole text once that is put together.
    std::size_t wideAt = 0, shortAt = 0, swappedAt = 0, lastAt = 0;
    for (int n = 0; n < kCaptions; ++n) {
        lastAt = korean.size();
        if (n == 100) wideAt = korean.size();
        korean +=
            Sync(at(n), n == 100 ? "가나다라마바사아자차카타파하가나다" : "한국어 자막 " + std::to_string(n) + "번");
        // The last Korean caption gets no blank. English syncs with later times follow it, but
        // they do not end it.
        if (n + 1 < kCaptions) korean += Blank(at(n) + 2000);
    }
    const auto englishPair = [&](int n) {
        if (n == 300) shortAt = english.size();
        // Caption 300 runs from 100 to 250 ms after its slot begins, the 150 ms that are too
        // short.
        english += Sync(at(n) + 100, "English caption number " + std::to_string(n), "ENCC") +
                   Sync(at(n) + (n == 300 ? 250 : 2100), "&nbsp;", "ENCC");
    };
    for (int n = 0; n < kCaptions; ++n) {
        // Caption 499 is left out here and written right after 500. Time then goes back once, at
        // the first sync of 499, and moves forward again from there, so one order finding is
        // expected.
        if (n == 499) continue;
        englishPair(n);
        if (n == 500) {
            swappedAt = english.size();
            englishPair(499);
        }
    }
    const std::string text = Bilingual(korean + english);
    const std::size_t englishBegin = text.find(english);
    std::vector<std::string> found;
    for (const Finding& f : CheckSyncs(text)) {
        // Names a finding by the planted place it begins at. One that begins anywhere else appears
        // with its line number, so an unexpected finding can be traced from the failure message.
        std::string where = f.begin == text.find(korean) + wideAt   ? "wide"
                            : f.begin == text.find(korean) + lastAt ? "last"
                            : f.begin == englishBegin + shortAt     ? "short"
                            : f.begin == englishBegin + swappedAt   ? "swapped"
                                                                    : std::to_string(f.line);
        found.push_back(where + ":" + std::string(f.kind));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"wide:line-width", "last:no-end", "short:short", "swapped:order"}));
}

TEST(SyncCheckLimits, StoredInTheProfileReadBackInANewRun) {
    test::TempDir dir;
    const std::string path = dir / "profile.ini";
    {
        const IniProfile empty(path);
        // The file does not exist yet, so the defaults come back.
        EXPECT_EQ(ReadSyncCheckLimits(empty), SyncCheckLimits{});
        IniProfile profile(path);
        // Each value is at the edge of its range, so it must come back without being clamped.
        WriteSyncCheckLimits(profile, SyncCheckLimits{0, 600000, 1, 100});
    }
    // The profile that wrote the values is gone by now; a new one has to find them in the file.
    EXPECT_EQ(ReadSyncCheckLimits(IniProfile(path)), (SyncCheckLimits{0, 600000, 1, 100}));
    // A section of its own, beside the settings dialog's.
    EXPECT_NE(test::ReadAll(path).find("[SyncCheck]"), std::string::npos);
}

TEST(SyncCheckLimits, HandEditedValuesAreClampedAndTheMinimumKeptToTheMaximum) {
    struct Case {
        std::string file;
        SyncCheckLimits read;
    };
    // Values outside a range go to its nearest edge: -5 becomes 0 and 60001 becomes 60000. A
    // minimum of 20000 over a maximum of 5000 comes down to 5000. A quoted number, a value that is
    // no number and a missing key give the default, and key names match in either case.
    const std::vector<Case> cases = {
        {"MinDuration=-5\nMaxDuration=999\nLineWidth=0\nWidthPerSecond=0\n", {0, 1000, 1, 1}},
        {"MinDuration=60001\nMaxDuration=2000000000\nLineWidth=201\nWidthPerSecond=101\n", {60000, 600000, 200, 100}},
        {"MinDuration=20000\nMaxDuration=5000\n", {5000, 5000, 16, 12}},
        {"MinDuration=\"500\"\nMaxDuration=x\nlinewidth=20\n", {300, 10000, 20, 12}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir / "profile.ini";
        test::WriteAll(path, "[SyncCheck]\n" + c.file);
        EXPECT_EQ(ReadSyncCheckLimits(IniProfile(path)), c.read) << c.file;
    }
    // Each into its range first: the maximum of 500 is 1000, and the minimum comes down to that.
    EXPECT_EQ(ClampSyncCheckLimits({2000, 500, 16, 12}), (SyncCheckLimits{1000, 1000, 16, 12}));
}

std::vector<std::string> Listed(const SyncCheckList& list) {
    std::vector<std::string> found;
    for (const Finding& f : list.Findings()) found.push_back(std::to_string(f.line) + ":" + std::string(f.kind));
    return found;
}

TEST(SyncCheckList, FollowsAFindingThroughEditsUntilItIsGone) {
    // The blank at 2000 comes after 5000; the 5000 caption is the last one shown.
    const std::string text = Sync(1000, "하나") + Sync(5000, "둘") + Blank(2000) + Sync(3000, "셋") + Blank(4000);
    SyncCheckList list;
    list.Run(text);
    ASSERT_EQ(Listed(list), (std::vector<std::string>{"3:no-end", "5:order"}));
    // Locate takes the index of a finding in the list and returns its index for the given text. An
    // index past the end gives nullopt.
    EXPECT_EQ(list.Locate(1, text), 1u);
    EXPECT_EQ(list.Locate(2, text), std::nullopt);

    // Two captions added in front: the list is made again, the finding found
    // where it went.
    const std::string moved = Sync(0, "앞") + Blank(500) + text;
    // IsOf tells whether the list still belongs to a text. It turns true after Locate, which has
    // made the list again for the moved text.
    EXPECT_FALSE(list.IsOf(moved));
    EXPECT_EQ(list.Locate(1, moved), 1u);
    EXPECT_TRUE(list.IsOf(moved));
    EXPECT_EQ(list.Findings()[1].begin, moved.find("<SYNC START=2000"));
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"7:no-end", "9:order"}));

    // 5000 made 1500: its blank is in order now and the last caption is blank.
    std::string fixed = moved;
    // Both strings are ten bytes long, so nothing after the changed time shifts.
    fixed.replace(fixed.find("START=5000"), 10, "START=1500");
    // Even when the finding is gone, the list has been made again for the new text, so it is empty
    // and not left with the old findings.
    EXPECT_EQ(list.Locate(1, fixed), std::nullopt);
    EXPECT_TRUE(list.Findings().empty());
}

TEST(SyncCheckList, OfTwoFindingsOverTheSameBytesTakesTheOneNearestItsOldPlace) {
    // Both syncs at 2000 have the same tag and an order finding, so kind and bytes cannot tell
    // them apart.
    const std::string text = Sync(5000, "가") + Blank(2000) + Sync(6000, "나") + Blank(2000) + Blank(7000);
    SyncCheckList list;
    list.Run(text);
    ASSERT_EQ(Listed(list), (std::vector<std::string>{"3:order", "7:order", "7:same-time"}));
    const std::string moved = "\r\n" + text;
    // Everything moves by the two bytes added in front. The second tag is then 2 bytes from its
    // old place and the first much farther away, so index 1 has to stay with the second.
    EXPECT_EQ(list.Locate(1, moved), 1u);
    EXPECT_EQ(list.Findings()[1].begin, moved.rfind("<SYNC START=2000"));
}

TEST(SyncCheckList, NewLimitsMakeTheListAgainEvenOfTheSameText) {
    const std::string text = Sync(0, "가") + Blank(200);
    SyncCheckList list;
    list.Run(text);
    ASSERT_EQ(Listed(list), std::vector<std::string>{"1:short"});
    // The caption lasts 200 ms: under the default minimum of 300, but over the new one of 100.
    list.SetLimits(SyncCheckLimits{100, 10000, 16, 12});
    EXPECT_FALSE(list.IsOf(text));
    // The text is unchanged, so the new limits alone make Locate check it again.
    EXPECT_EQ(list.Locate(0, text), std::nullopt);  // too short no more
    EXPECT_TRUE(list.Findings().empty());
}

}  // namespace
}  // namespace cw
