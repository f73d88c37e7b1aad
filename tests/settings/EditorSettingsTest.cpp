/*
 * Checks that the editor settings survive a trip through an ini profile, with fixed key names,
 * order and types. WriteSettings stores all fields inside one update batch; ReadSettings fetches
 * the same keys in the same order and puts a default where a key is absent or of the wrong type.
 * Numbers and strings are taken as stored, even when out of range or empty, but overlong strings
 * are cut. RecordingProfile sits between the settings code and a real profile to capture the
 * calls. FontPointSize, which turns the stored size text into a number, is checked last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/IniProfile.h"
#include "settings/EditorSettings.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// Forwards to a real profile and notes every call, to check names and order.
class RecordingProfile final : public IProfile {
public:
    explicit RecordingProfile(IProfile& inner) : inner_(inner) {}
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const override {
        // The prefix gives the type of the value, not whether it is read or written. Reading and
        // writing thus leave the same notes, and one expected list serves for both.
        calls.push_back("int " + std::string(section) + "/" + std::string(key));
        return inner_.GetProfileInt(section, key, defaultValue);
    }
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const override {
        calls.push_back("str " + std::string(section) + "/" + std::string(key));
        return inner_.GetProfileString(section, key, defaultValue);
    }
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) override {
        calls.push_back("int " + std::string(section) + "/" + std::string(key));
        return inner_.WriteProfileInt(section, key, value);
    }
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) override {
        calls.push_back("str " + std::string(section) + "/" + std::string(key));
        return inner_.WriteProfileString(section, key, value);
    }
    void BeginUpdate() override {
        // Batch limits go into the same list as the keys, so a write outside the batch would show
        // up as a wrong order.
        calls.push_back("begin");
        inner_.BeginUpdate();
    }
    void EndUpdate() override {
        calls.push_back("end");
        inner_.EndUpdate();
    }
    // Mutable because the const getters also add to it.
    mutable std::vector<std::string> calls;

private:
    // Not owned; the wrapped profile must outlive this object.
    IProfile& inner_;
};

// The stored names and their order, spelled out by hand rather than taken from the settings code,
// so that a renamed key is noticed: it would no longer find the values in existing files.
std::vector<std::string> ExpectedLayout() {
    std::vector<std::string> keys = {
        "str General/gf", "str General/gp", "int General/r1", "int General/g1",  "int General/b1",
        "int General/r2", "int General/g2", "int General/b2", "int General/Gap", "str Layout/st",
        "str Layout/sf",  "str Layout/sc",  "str Layout/ss",  "str Layout/sp",   "str Font/ff",
        "str Font/fc",    "str Font/fp",    "int Font/fi",    "int Font/fb",
    };
    // The sentence keys have a single digit, unlike the shortcut keys, which are padded to two
    // ("key00").
    for (int k = 0; k < 10; ++k) keys.push_back("str Memo/" + std::to_string(k));
    const char* two[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"};
    // All key codes come first and then all ctrl values; the two are not interleaved by shortcut.
    for (const char* i : two) keys.push_back(std::string("int ShortCut/key") + i);
    for (const char* i : two) keys.push_back(std::string("int ShortCut/ctrl") + i);
    for (const char* timing : {"int Timing/Hold", "int Timing/HoldMs", "int Timing/Snap", "int Merge/ToleranceMs"})
        keys.push_back(timing);
    return keys;
}

// The values put strain on the ini form: quotes, brackets, "=", ";" and "#" inside strings, empty
// strings, Korean text, negative numbers and colour parts outside 0 to 255. A new settings field
// should get a value other than its default here, or the tests below would not notice if it were
// lost.
EditorSettings EverythingChanged() {
    EditorSettings s;
    s.editFontFace = "나눔고딕";
    s.editFontSize = "14";
    s.backColor = {1, 2, 3};
    s.textColor = {300, -5, 256};
    s.syncGap = -250;
    s.layout.title = "제목 \"quoted\" = [x]";
    s.layout.face = "Arial";
    s.layout.color = "yellow";
    s.layout.style = "BOLD";
    s.layout.size = "11";
    s.fontTag.face = "굴림체";
    s.fontTag.color = "#FF00FF";
    s.fontTag.size = "";
    s.fontTag.italic = 1;
    s.fontTag.bold = 1;
    for (int k = 0; k < kReservedSentenceCount; ++k) s.reservedSentences[k] = "문장 " + std::to_string(k) + " ;#";
    s.reservedSentences[4] = "";
    for (int i = 0; i < kShortcutCount; ++i) {
        s.shortcutKeys[i] = 123 - i;
        s.shortcutCtrl[i] = i % 3;
    }
    // The two ends of int must come back exactly, so the stored form cannot be narrower than 32
    // bits.
    s.shortcutKeys[7] = INT_MIN;
    s.shortcutKeys[8] = INT_MAX;
    s.holdToTime = 1;
    s.holdMs = 450;
    s.snapToKeyframes = 1;
    s.mergeToleranceMs = 120;
    return s;
}

TEST(ReadSettings, EmptyProfile_GivesEveryDefault) {
    test::TempDir dir;
    IniProfile profile(dir / "none.ini");
    // Starts from changed values, so a field that ReadSettings skipped would keep the wrong one
    // and fail below.
    EditorSettings s = EverythingChanged();
    ReadSettings(profile, s);

    EXPECT_EQ(s.editFontFace, "굴림");
    // The size is stored as text, so it is compared by the point size it yields.
    EXPECT_EQ(FontPointSize(s.editFontSize), 9);
    EXPECT_EQ(s.backColor.Rgb(), 0xFFFFFFu);
    EXPECT_EQ(s.textColor.Rgb(), 0u);
    EXPECT_EQ(s.syncGap, 500);
    EXPECT_EQ(s.layout.title, "Lantree");
    EXPECT_EQ(s.layout.face, "돋움체");
    EXPECT_EQ(s.layout.color, "white");
    EXPECT_EQ(s.layout.style, "normal");
    EXPECT_EQ(s.layout.size, "09");
    EXPECT_EQ(s.fontTag.face, "돋움체");
    EXPECT_EQ(s.fontTag.color, "white");
    EXPECT_EQ(s.fontTag.size, "12");
    EXPECT_EQ(s.fontTag.italic, 0);
    EXPECT_EQ(s.fontTag.bold, 0);
    for (const std::string& sentence : s.reservedSentences) EXPECT_EQ(sentence, "");
    const std::array<int, kShortcutCount> keys{112, 113, 112, 113, 117, 119, 118, 116, 116, 114, 115, 115, 114, 120};
    const std::array<int, kShortcutCount> ctrl{0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0};
    EXPECT_EQ(s.shortcutKeys, keys);
    EXPECT_EQ(s.shortcutCtrl, ctrl);
    EXPECT_EQ(s.holdToTime, 0);
    EXPECT_EQ(s.holdMs, 300);
    EXPECT_EQ(s.snapToKeyframes, 0);
    EXPECT_EQ(s.mergeToleranceMs, 300);
    // The defaults exist both in ReadSettings and in a newly built EditorSettings; this keeps the
    // two in step.
    EXPECT_EQ(s, EditorSettings{});
}

TEST(WriteSettings, NextRunReadsEveryFieldBackWithItsType) {
    test::TempDir dir;
    const EditorSettings written = EverythingChanged();
    {
        // The inner scope destroys this profile before the next one opens the same file, as
        // between two runs of the program.
        IniProfile profile(dir / "Cuewright.ini");
        WriteSettings(profile, written);
    }
    IniProfile nextRun(dir / "Cuewright.ini");
    EditorSettings read;
    ReadSettings(nextRun, read);
    EXPECT_EQ(read, written);
    // Stored empty strings stay empty rather than falling back to defaults.
    EXPECT_EQ(read.fontTag.size, "");
    EXPECT_EQ(read.reservedSentences[4], "");
    // Integers are integers: read as strings they are not there.
    EXPECT_EQ(nextRun.GetProfileString("General", "Gap", "absent"), "absent");
    // The same holds the other way round: a stored string read as an integer gives the caller's
    // default, here -7.
    EXPECT_EQ(nextRun.GetProfileInt("Memo", "0", -7), -7);
}

TEST(WriteSettings, UsesTheFixedNamesAndOrderInOneBatch) {
    test::TempDir dir;
    IniProfile real(dir / "Cuewright.ini");
    RecordingProfile profile(real);
    WriteSettings(profile, EditorSettings{});
    std::vector<std::string> expected = ExpectedLayout();
    // Writing is the plain key list between one begin and one end. Reading, checked next, has no
    // batch around it.
    expected.insert(expected.begin(), "begin");
    expected.push_back("end");
    EXPECT_EQ(profile.calls, expected);

    // Drops the calls noted while writing, so the next comparison sees the reads alone.
    profile.calls.clear();
    EditorSettings s;
    ReadSettings(profile, s);
    EXPECT_EQ(profile.calls, ExpectedLayout());
}

TEST(ReadSettings, StoredValuesAreTakenAsTheyStand) {
    test::TempDir dir;
    IniProfile profile(dir / "Cuewright.ini");
    profile.WriteProfileInt("general", "R1", 300);  // names are case-insensitive
    profile.WriteProfileInt("General", "g1", 256);
    profile.WriteProfileInt("General", "b1", -1);
    profile.WriteProfileString("General", "gf", "");
    profile.WriteProfileString("General", "Gap", "700");  // wrong type: default
    profile.WriteProfileString("Memo", "3", "");
    profile.WriteProfileString("Memo", "9", "영");
    EditorSettings s;
    ReadSettings(profile, s);
    EXPECT_EQ(s.backColor.red, 300);
    // The stored numbers stay as they are, and each part is cut to its low byte on conversion: 300
    // - 256 = 44, 256 gives 0 and -1 gives 255. Red is the lowest byte and blue the highest of the
    // three.
    EXPECT_EQ(s.backColor.Rgb(), 44u | (0u << 8) | (255u << 16));
    // An empty string that was stored is a value of its own, so the default face does not replace
    // it.
    EXPECT_EQ(s.editFontFace, "");
    EXPECT_EQ(s.syncGap, 500);
    EXPECT_EQ(s.reservedSentences[3], "");
    EXPECT_EQ(s.reservedSentences[9], "영");
}

TEST(ReadSettings, OverlongStringsAreCutOnACharacterBoundary) {
    test::TempDir dir;
    IniProfile profile((dir / "Cuewright.ini"));
    const std::string huge(10 * 1024 * 1024, 'a');
    std::string twoByte;  // "é" is two bytes: 255 falls inside the 128th
    for (int i = 0; i < 200; ++i) twoByte += "\xC3\xA9";
    std::string threeByte;  // "한" is three bytes
    // 30000 characters make 90000 bytes, enough to pass the larger limit for sentences as well as
    // the smaller one.
    for (int i = 0; i < 30000; ++i) threeByte += "\xED\x95\x9C";
    // Groups the writes into one update, as WriteSettings does.
    profile.BeginUpdate();
    profile.WriteProfileString("General", "gf", huge);
    profile.WriteProfileString("Layout", "sf", twoByte);
    profile.WriteProfileString("Font", "ff", std::string(255, 'f'));
    profile.WriteProfileString("Layout", "st", threeByte);
    profile.WriteProfileString("Memo", "0", huge);
    profile.WriteProfileString("Memo", "1", threeByte);
    profile.WriteProfileString("Memo", "2", std::string(65536, 'm'));
    // Bytes that are no UTF-8 are cut where the limit falls.
    profile.WriteProfileString("General", "gp", std::string(300, '\x80'));
    profile.EndUpdate();
    EditorSettings s;
    ReadSettings(profile, s);
    EXPECT_EQ(s.editFontFace, std::string(255, 'a'));
    // The limit here is 255 bytes. 127 characters of two bytes make 254, and a 128th would end at
    // 256, so the cut falls back by one.
    EXPECT_EQ(s.layout.face, twoByte.substr(0, 254));
    EXPECT_EQ(s.fontTag.face, std::string(255, 'f'));
    // 85 characters of three bytes fill the 255 exactly, so nothing more is given up.
    EXPECT_EQ(s.layout.title, threeByte.substr(0, 255));
    EXPECT_EQ(s.reservedSentences[0], std::string(65536, 'a'));
    // Reserved sentences may have 65536 bytes: 21845 characters of three bytes make 65535, and the
    // one byte left over cannot hold another.
    EXPECT_EQ(s.reservedSentences[1], threeByte.substr(0, 65535));
    // A string exactly at the limit is kept whole.
    EXPECT_EQ(s.reservedSentences[2], std::string(65536, 'm'));
    // 0x80 is a continuation byte, so this run has no character start to fall back to. It is cut
    // at the plain limit instead of shrinking to nothing.
    EXPECT_EQ(s.editFontSize, std::string(255, '\x80'));
}

TEST(FontPointSize, TakesLeadingDecimalNumber) {
    const std::pair<const char*, int> cases[] = {
        {"09", 9}, {"12", 12}, {"x", 0}, {"", 0}, {"10pt", 10}, {" 8", 8}, {"-3", -3}, {"1.5", 1},
    };
    // Leading blanks and a sign are accepted, and reading stops at the first other character, so
    // "1.5" gives 1. Text that does not start with a number gives 0.
    for (const auto& [text, size] : cases) EXPECT_EQ(FontPointSize(text), size) << text;
    // The ceiling is INT_MAX / 10 = 214748364, not INT_MAX itself.
    EXPECT_EQ(FontPointSize("99999999999999999999"), INT_MAX / 10);  // saturates, no overflow
}

}  // namespace
}  // namespace cw
