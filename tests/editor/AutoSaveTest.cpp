#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/AutoSave.h"
#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

std::string Contents(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

TEST(AutoSave, WritesOnlyTextsLongerThan1000Bytes) {
    test::TempDir dir;
    const std::string path = dir / "AutoSave.smi";
    AutoSave autoSave(path);
    MemoryEditBuffer edit(std::string(1000, 'a'));
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_FALSE(std::filesystem::exists(path));

    std::string text(999, 'b');
    text += "\r\n\xB0";  // 1001 bytes ending in a lone lead byte
    edit.SetText(text);
    edit.SetSel(5, 9);
    edit.SetSel(0, 0);
    edit.ReplaceSel("", false);  // set the mark without changing the text
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), text);

    // The editor is left exactly as it was.
    EXPECT_EQ(edit.GetText(), text);
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(edit.GetCaret(), 0);

    // A shorter text later leaves the last copy alone.
    edit.SetText("short");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), text);
}

TEST(AutoSave, WritesTheDocumentsEncodingWithItsByteOrderMark) {
    test::TempDir dir;
    const std::string path = dir / "AutoSave.smi";
    AutoSave autoSave(path);
    const std::string text = std::string(1000, 'a') + "\xEA\xB0\x80";  // 가 in UTF-8
    MemoryEditBuffer edit(text);
    edit.SetCodec(Utf8Codec());
    autoSave.SetEncoding(FileEncoding::Utf8Bom);
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), "\xEF\xBB\xBF" + text);

    autoSave.SetEncoding(FileEncoding::Utf16Be);
    EXPECT_EQ(autoSave.Tick(edit), "");
    const std::string copy = Contents(path);
    ASSERT_EQ(copy.size(), 2 + 2 * 1001u);
    EXPECT_EQ(copy.substr(0, 4), std::string("\xFE\xFF\0a", 4));
    EXPECT_EQ(copy.substr(copy.size() - 2), std::string("\xAC\x00", 2));
}

TEST(AutoSave, FailureIsReportedOnceUntilAWriteSucceedsAgain) {
    test::TempDir dir;
    const std::string path = dir / "gone/AutoSave.smi";
    AutoSave autoSave(path);
    MemoryEditBuffer edit(std::string(2000, 'x'));

    const std::string first = autoSave.Tick(edit);
    EXPECT_NE(first.find(path), std::string::npos) << first;
    EXPECT_TRUE(autoSave.Failing());
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(edit.GetText(), std::string(2000, 'x'));

    std::filesystem::create_directory(dir / "gone");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_FALSE(autoSave.Failing());
    EXPECT_EQ(Contents(path), std::string(2000, 'x'));

    std::filesystem::remove_all(dir / "gone");
    EXPECT_NE(autoSave.Tick(edit), "");  // a new failure is told again
}

TEST(AutoSave, DefaultPathIsTheUsersStateDirectory) {
    test::TempDir dir;
    test::EnvOverride state("XDG_STATE_HOME", dir.path());
    AutoSave autoSave;
    MemoryEditBuffer edit(std::string(1001, 'z'));
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(dir / "Cuewright/AutoSave.smi"), std::string(1001, 'z'));
}

TEST(AutoSave, NeverFollowsALinkPlantedAtItsPath) {
    test::TempDir dir;
    const std::string victim = dir / "victim.smi";
    std::filesystem::path path = dir / "AutoSave.smi";
    { std::ofstream(victim) << "someone else's"; }
    std::filesystem::create_symlink(victim, path);
    AutoSave autoSave(path.string());
    MemoryEditBuffer edit(std::string(1001, 'z'));
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Contents(path.string()), std::string(1001, 'z'));
    EXPECT_EQ(Contents(victim), "someone else's");
}

TEST(AutoSave, StateFolderOpenToOthersIsRefusedAndToldOnce) {
    test::TempDir dir;
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    const std::filesystem::path folder = std::filesystem::path(dir / "Cuewright");
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    AutoSave autoSave;
    MemoryEditBuffer edit(std::string(1001, 'z'));
    EXPECT_EQ(autoSave.Tick(edit), "Access to " + folder.string() + " was denied.");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    if (old)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace cw
