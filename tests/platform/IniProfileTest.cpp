/*
 * Exercises IniProfile against a real file in a temporary folder. Values written by one instance
 * are mostly read back by a second one, so the checks concern the file and not the first
 * instance's memory. Other tests feed it hand-edited, damaged or missing files and expect the
 * caller's default wherever a value can't be read. The rest cover saving: nested BeginUpdate and
 * EndUpdate pairs, and failed saves, which keep the value in memory and call the failure handler
 * once until a save succeeds.
 */
#include "platform/IniProfile.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <random>

#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace cw {
namespace {

using test::ReadAll;
using test::TempDir;

class IniProfileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "Cuewright.ini";
};

TEST_F(IniProfileTest, WhatOneInstanceWritesTheNextReadsBackWithEveryType) {
    {
        IniProfile profile(path);
        EXPECT_TRUE(profile.WriteProfileString("General", "gf", "굴림"));
        EXPECT_TRUE(profile.WriteProfileString("General", "gp", "09"));
        EXPECT_TRUE(profile.WriteProfileInt("General", "Gap", 500));
        EXPECT_TRUE(profile.WriteProfileInt("General", "x", -32000));
        // Both ends of the int range: a parser that reads the digits of INT_MIN as a positive int
        // before applying the sign would overflow.
        EXPECT_TRUE(profile.WriteProfileInt("General", "big", INT_MAX));
        EXPECT_TRUE(profile.WriteProfileInt("General", "small", INT_MIN));
        EXPECT_TRUE(profile.WriteProfileString("Memo", "0", ""));
        EXPECT_TRUE(profile.WriteProfileString("Recent File List", "File1", "/home/u/자막 1.smi"));
    }
    const IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileString("General", "gf", "x"), "굴림");
    EXPECT_EQ(profile.GetProfileString("General", "gp", "x"), "09");  // stays text, not 9
    EXPECT_EQ(profile.GetProfileInt("General", "Gap", 0), 500);
    EXPECT_EQ(profile.GetProfileInt("General", "x", 0), -32000);
    EXPECT_EQ(profile.GetProfileInt("General", "big", 0), INT_MAX);
    EXPECT_EQ(profile.GetProfileInt("General", "small", 0), INT_MIN);
    EXPECT_EQ(profile.GetProfileString("Memo", "0", "default"), "");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", ""), "/home/u/자막 1.smi");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2", "none"), "none");
    EXPECT_EQ(profile.GetProfileInt("Player", "cx", 400), 400);

    // Readable by a person: sections, quoted strings, bare integers.
    const std::string text = ReadAll(path);
    // Searching for four lines at once also pins their order: keys stand as first written, with
    // nothing between them.
    EXPECT_NE(text.find("[General]\ngf=\"굴림\"\ngp=\"09\"\nGap=500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Recent File List]\nFile1=\"/home/u/자막 1.smi\"\n"), std::string::npos) << text;
}

TEST_F(IniProfileTest, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    {
        IniProfile profile(path);
        profile.WriteProfileInt("ShortCut", "key00", 112);
        // Finds the entry above despite the case, so 112 becomes 113 and no second section or key
        // appears.
        profile.WriteProfileInt("SHORTCUT", "KEY00", 113);
        EXPECT_EQ(profile.GetProfileInt("shortcut", "Key00", 0), 113);
    }
    const IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt("sHoRtCuT", "kEy00", 0), 113);
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("[ShortCut]\nkey00=113\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("SHORTCUT"), std::string::npos);
}

TEST_F(IniProfileTest, AValueOfTheOtherTypeYieldsTheDefault) {
    IniProfile profile(path);
    profile.WriteProfileString("General", "Gap", "500");
    profile.WriteProfileInt("General", "gf", 7);
    // The stored type decides, not whether the text could be converted: "500" was written as a
    // string, so asking for an int gives -1.
    EXPECT_EQ(profile.GetProfileInt("General", "Gap", -1), -1);
    EXPECT_EQ(profile.GetProfileString("General", "gf", "굴림"), "굴림");
    // A write of the other type replaces the value and its type.
    profile.WriteProfileInt("General", "Gap", 300);
    EXPECT_EQ(profile.GetProfileInt("General", "Gap", -1), 300);
    EXPECT_EQ(IniProfile(path).GetProfileInt("General", "Gap", -1), 300);
}

TEST_F(IniProfileTest, AwkwardStringsAndNamesRoundTrip) {
    // Each entry holds something the format uses itself or could damage: separators, quotes, line
    // ends, outer spaces, control bytes, invalid UTF-8. The NUL entry passes its length, 8,
    // because a plain literal would end after "nul". The text \x41 must come back as four
    // characters, not as A, so backslashes need escaping too.
    const std::string strings[] = {
        "a=b; c [d] #e",
        "\"quoted\" and \\backslash\\",
        "line1\r\nline2\nline3\rtab\there",
        "  leading and trailing spaces  ",
        std::string("nul\0byte", 8),
        "\x01\x1F\x7F control",
        "not UTF-8: \xB0\xA1 \xFF \xC3",
        "😀 emoji and \uF7B0 stand-in",
        "\\x41 literally",
        "",
    };
    // Each name serves as both section and key, so the two kinds of name must survive the same
    // characters, and even being empty.
    const std::string names[] = {"plain", "with=equals", "[bracket]", "  spaced ", "\"q\"", "", "키"};
    {
        IniProfile profile(path);
        int k = 0;
        for (const auto& s : strings) EXPECT_TRUE(profile.WriteProfileString("Memo", std::to_string(k++), s));
        for (const auto& n : names) {
            EXPECT_TRUE(profile.WriteProfileString(n, n, n + "!"));
            EXPECT_TRUE(profile.WriteProfileInt(n, n + "#", 42));
        }
    }
    const IniProfile profile(path);
    int k = 0;
    for (const auto& s : strings) EXPECT_EQ(profile.GetProfileString("Memo", std::to_string(k++), "?"), s) << k;
    for (const auto& n : names) {
        EXPECT_EQ(profile.GetProfileString(n, n, "?"), n + "!") << n;
        EXPECT_EQ(profile.GetProfileInt(n, n + "#", 0), 42) << n;
    }
    // Every line of the file is text: no raw control bytes but the line ends.
    for (const char c : ReadAll(path)) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
}

TEST_F(IniProfileTest, HandEditedValuesReadWithTheRegistryRules) {
    // Mixes a byte order mark, CRLF and bare LF line ends, and spaces around a name and its value.
    // None of these may end up in what is read, so Gap is 250.
    test::WriteAll(path,
                   "\xEF\xBB\xBF; edited by hand\r\n"
                   "[General]\r\n"
                   "  Gap = 250  \r\n"
                   "x=+12\n"
                   "y=99999999999\n"
                   "cx=12abc\n"
                   "cy=\n"
                   "gf=\"돋움체\" ; comment after a string\n"
                   "gp=\"broken\n"
                   "ss=bare text\n"
                   "r1=1\n"
                   "r1=2\n"
                   "[general]\n"
                   "g1=5\n");
    IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt("General", "Gap", 0), 250);
    EXPECT_EQ(profile.GetProfileInt("General", "x", 0), 12);
    EXPECT_EQ(profile.GetProfileInt("General", "y", -1), -1);  // beyond 32 bits
    // 12abc is not cut down to 12: the whole value must be a number. The empty cy is neither an
    // int nor a string, so both getters give the default.
    EXPECT_EQ(profile.GetProfileInt("General", "cx", -1), -1);
    EXPECT_EQ(profile.GetProfileInt("General", "cy", -1), -1);
    EXPECT_EQ(profile.GetProfileString("General", "cy", "d"), "d");
    EXPECT_EQ(profile.GetProfileString("General", "gf", "d"), "돋움체");
    EXPECT_EQ(profile.GetProfileString("General", "gp", "09"), "09");
    EXPECT_EQ(profile.GetProfileString("General", "ss", "normal"), "normal");
    EXPECT_EQ(profile.GetProfileInt("General", "r1", 0), 2);  // the last one wins
    EXPECT_EQ(profile.GetProfileInt("General", "g1", 0), 5);  // sections merge

    // Rewriting keeps the unreadable values as they stood.
    profile.WriteProfileInt("General", "b1", 9);
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("y=99999999999\n"), std::string::npos) << text;
    EXPECT_NE(text.find("gp=\"broken\n"), std::string::npos) << text;
    EXPECT_EQ(IniProfile(path).GetProfileInt("General", "y", -1), -1);
}

TEST_F(IniProfileTest, MissingOrGarbledFilesGiveDefaultsWithoutCrashing) {
    EXPECT_EQ(IniProfile(dir / "absent.ini").GetProfileInt("General", "Gap", 500), 500);
    ::mkdir((dir / "folder.ini").c_str(), 0700);
    EXPECT_EQ(IniProfile(dir / "folder.ini").GetProfileString("General", "gf", "굴림"), "굴림");

    // The fixed seed gives the same bytes on each run, so a failing round can be repeated. Rounds
    // 0, 3, 6 and so on use random bytes, 1, 4, 7 a prefix of the valid text, and 2, 5, 8 the
    // valid text with up to three bytes changed.
    std::mt19937 rng(4242);
    const std::string valid = "[General]\nGap=300\ngf=\"굴림체\"\n[Memo]\n0=\"a\\\"b\"\n";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        if (round % 3 == 0) {
            bytes.resize(rng() % 2000);
            for (auto& b : bytes) b = static_cast<char>(rng());
        } else if (round % 3 == 1) {
            bytes = valid.substr(0, rng() % (valid.size() + 1));  // truncated anywhere
        } else {
            bytes = valid;
            for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        test::WriteAll(path, bytes);
        IniProfile profile(path);
        const int gap = profile.GetProfileInt("General", "Gap", 500);
        // Only random bytes must give the default. In the other rounds Gap may be intact, or
        // changed by a hit on a digit, such as 300 turned into 900.
        EXPECT_TRUE(gap == 500 || round % 3 != 0) << "random bytes yielded " << gap;
        profile.GetProfileString("Memo", "0", "");
        EXPECT_TRUE(profile.WriteProfileInt("General", "cx", 800));
        EXPECT_EQ(IniProfile(path).GetProfileInt("General", "cx", 0), 800) << "round " << round;
    }
    // A truncated value is not taken as a shorter one.
    test::WriteAll(path, "[Memo]\n0=\"a\\\"b");
    EXPECT_EQ(IniProfile(path).GetProfileString("Memo", "0", "d"), "d");
}

TEST_F(IniProfileTest, UpdatesReachTheDiskOnceAtTheOutermostEnd) {
    IniProfile profile(path);
    profile.BeginUpdate();
    profile.BeginUpdate();
    EXPECT_TRUE(profile.WriteProfileInt("General", "x", 1));
    // Two updates are open, so this closes only the inner one and saves nothing; the second
    // EndUpdate saves both values.
    profile.EndUpdate();
    EXPECT_TRUE(profile.WriteProfileString("General", "gf", "굴림"));
    EXPECT_EQ(profile.GetProfileInt("General", "x", 0), 1);  // visible in memory at once
    EXPECT_TRUE(dir.List().empty()) << "written before the outermost EndUpdate";
    profile.EndUpdate();
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Cuewright.ini"});
    const IniProfile reread(path);
    EXPECT_EQ(reread.GetProfileInt("General", "x", 0), 1);
    EXPECT_EQ(reread.GetProfileString("General", "gf", ""), "굴림");

    // Outside an update every write is on disk at once; no temp files remain.
    profile.WriteProfileInt("General", "y", 2);
    EXPECT_EQ(IniProfile(path).GetProfileInt("General", "y", 0), 2);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Cuewright.ini"});
}

TEST_F(IniProfileTest, WriteReportsFailureAndKeepsTheValueInMemory) {
    IniProfile profile(dir / "nodir/Cuewright.ini");
    EXPECT_FALSE(profile.WriteProfileInt("General", "x", 3));
    EXPECT_EQ(profile.GetProfileInt("General", "x", 0), 3);
}

TEST_F(IniProfileTest, AFailingWriteIsToldOnceUntilAWriteSucceedsAgain) {
    // The profile's name taken by a folder.
    std::filesystem::create_directory(path);
    IniProfile profile(path);
    std::vector<std::string> told;
    profile.SetWriteFailureHandler([&](const std::string& message) { told.push_back(message); });
    EXPECT_FALSE(profile.WriteProfileInt("General", "x", 1));
    EXPECT_FALSE(profile.WriteProfileString("Memo", "0", "kept"));
    profile.BeginUpdate();
    profile.WriteProfileInt("General", "y", 2);
    profile.EndUpdate();
    // Three saves have failed by now, the third at EndUpdate, yet the handler ran once.
    EXPECT_EQ(told, std::vector<std::string>{path + "에 접근할 수 없습니다."});
    EXPECT_TRUE(profile.Failing());

    // This overload throws if the folder isn't empty, so the failed saves must have left nothing
    // inside.
    std::filesystem::remove(path);
    EXPECT_TRUE(profile.WriteProfileInt("General", "x", 3));
    EXPECT_FALSE(profile.Failing());
    // This string was set while saving failed. The later write of x brings it to disk, because a
    // save stores what memory holds and not just the changed value.
    EXPECT_EQ(IniProfile(path).GetProfileString("Memo", "0", ""), "kept");

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(profile.WriteProfileInt("General", "x", 4));
    EXPECT_EQ(told.size(), 2u);  // a new failure is told again
}

TEST_F(IniProfileTest, ReadOnlyConfigFolder_IsToldOnceAndValuesStayReadable) {
    const std::string folder = dir / "config";
    const std::string file = folder + "/Cuewright.ini";
    std::filesystem::create_directory(folder);
    // Written before the folder becomes 0555, since creating a file needs write permission on its
    // folder. Mode 0644 then lets another user read the file but not change it.
    IniProfile(file).WriteProfileInt("General", "Gap", 7);
    ::chmod(folder.c_str(), 0555);
    ::chmod(file.c_str(), 0644);
    ::chmod(dir.path().c_str(), 0755);  // the user nobody may reach it

    test::AsUnprivilegedUser([&] {
        IniProfile profile(file);
        std::string told;
        profile.SetWriteFailureHandler([&](const std::string& message) { told += message + "|"; });
        const bool first = profile.WriteProfileInt("General", "Gap", 8);
        const bool second = profile.WriteProfileInt("General", "x", 1);
        profile.BeginUpdate();
        profile.WriteProfileInt("General", "y", 2);
        profile.EndUpdate();
        // One string carries three results: 8 is the value in memory, the absence of "written"
        // means both writes returned false, and a single bar means the handler ran once.
        EXPECT_EQ(
            std::to_string(profile.GetProfileInt("General", "Gap", 0)) + (first || second ? " written " : " ") + told,
            "8 " + file + "에 접근할 수 없습니다.|");
    });
    EXPECT_EQ(IniProfile(file).GetProfileInt("General", "Gap", 0), 7);
}

}  // namespace
}  // namespace cw
