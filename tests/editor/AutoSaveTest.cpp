/*
 * Checks when AutoSave writes its copy of the editor's text, in which bytes, and what it reports.
 * The tests call Tick by hand on a MemoryEditBuffer and read the result back from a scratch
 * directory. Tick returns an empty string both when it wrote and when it had nothing to do, so the
 * file's contents or Failing() must tell the cases apart. A small record beside the copy, read
 * with ReadAutoSaveRecord, holds the owning file and whether the run ended normally.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/AutoSave.h"
#include "platform/FileIO.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// An unreadable file fails the test with its path but does not stop it; ASSERT_TRUE cannot be used
// in a function that returns a value.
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

    // The 999 letters and the three bytes after them make 1002, past the limit, while the 1000
    // bytes above sit exactly on it and are not written.
    std::string text(999, 'b');
    text += "\r\n\xB0";  // 1001 bytes ending in a lone lead byte
    edit.SetText(text);
    edit.SetSel(5, 9);
    edit.SetSel(0, 0);
    // The selection has to be empty here, or replacing it with nothing would delete the selected
    // bytes. The mark must still be set after the tick: an automatic copy does not count as a
    // save.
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

    // The text is the same as at the last tick, so the new encoding alone has to cause a write.
    autoSave.SetEncoding(FileEncoding::Utf16Be);
    EXPECT_EQ(autoSave.Tick(edit), "");
    const std::string copy = Contents(path);
    // 1000 letters and one Hangul syllable are 1001 characters of two bytes each, plus two for the
    // mark: 2004 bytes.
    ASSERT_EQ(copy.size(), 2 + 2 * 1001u);
    // The length is given because the zero byte would otherwise end the literal early; big-endian
    // 'a' is 00 61.
    EXPECT_EQ(copy.substr(0, 4), std::string("\xFE\xFF\0a", 4));
    EXPECT_EQ(copy.substr(copy.size() - 2), std::string("\xAC\x00", 2));
}

TEST(AutoSave, FailureIsReportedOnceUntilAWriteSucceedsAgain) {
    test::TempDir dir;
    // The folder "gone" does not exist yet, so the first ticks cannot write.
    const std::string path = dir / "gone/AutoSave.smi";
    AutoSave autoSave(path);
    MemoryEditBuffer edit(std::string(2000, 'x'));

    const std::string first = autoSave.Tick(edit);
    EXPECT_NE(first.find(path), std::string::npos) << first;
    EXPECT_TRUE(autoSave.Failing());
    // Still failing, but silent: the message came with the first failure.
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(edit.GetText(), std::string(2000, 'x'));

    std::filesystem::create_directory(dir / "gone");
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_FALSE(autoSave.Failing());
    EXPECT_EQ(Contents(path), std::string(2000, 'x'));

    // The text has not changed, but its copy is gone with the folder, so the tick tries to write
    // again and fails.
    std::filesystem::remove_all(dir / "gone");
    EXPECT_NE(autoSave.Tick(edit), "");  // a new failure is told again
}

// Overwrites the copy's bytes in place with the same size and time, so the
// file is still the one written: only a new write would bring the text back.
void TamperKeepingTheIdentity(const std::string& path) {
    struct stat before {};
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string bytes = Contents(path);
    for (char& c : bytes) c = '#';
    // Mode r+b writes over the existing file without truncating or replacing it.
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The write moved the modification time, so the old times are put back to the nanosecond.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(AutoSave, UnchangedTextIsNotWrittenAgainWhileTheCopyIsTheOneWritten) {
    test::TempDir dir;
    const std::string path = (dir / "AutoSave.smi");
    AutoSave autoSave(path);
    MemoryEditBuffer edit(std::string(2000, 'a'));
    EXPECT_EQ(autoSave.Tick(edit), "");
    TamperKeepingTheIdentity(path);
    EXPECT_EQ(autoSave.Tick(edit), "");
    // The '#' bytes survive, which shows that the second tick wrote nothing.
    EXPECT_EQ(Contents(path), std::string(2000, '#'));

    // A change is written at the next tick.
    edit.SetSel(0, 1);
    // One byte replaces one byte, so the length stays 2000 and cannot give the change away.
    edit.ReplaceSel("b", true);
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), "b" + std::string(1999, 'a'));

    // A copy removed, or replaced by another file, is written again.
    std::filesystem::remove(path);
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), "b" + std::string(1999, 'a'));
    std::filesystem::remove(path);
    // An empty file now stands at the path, so checking only that some file exists there would not
    // be enough.
    FILE* other = std::fopen(path.c_str(), "wb");
    ASSERT_NE(other, nullptr);
    std::fclose(other);
    EXPECT_EQ(autoSave.Tick(edit), "");
    EXPECT_EQ(Contents(path), "b" + std::string(1999, 'a'));
}

TEST(AutoSave, RecordBesideTheCopyNamesItsFileAndHowTheRunEnded) {
    test::TempDir dir;
    const std::string path = (dir / "AutoSave.smi");
    const std::string text(1500, 'r');
    MemoryEditBuffer edit(text);
    {
        // Scoped so that this AutoSave is destroyed before the next one starts, like two runs of
        // the program.
        AutoSave autoSave(path);
        EXPECT_EQ(autoSave.Tick(edit), "");
        EXPECT_EQ(ReadAutoSaveRecord(path), (AutoSaveRecord{"", false}));  // a new document
        EXPECT_EQ(Contents(path), text);                                   // the SAMI text only

        // A path with any byte in it reads back.
        const std::string odd = "/home/u/a\nb=\xB0.smi";
        // Only the owner changes, not the text, and the next tick must still bring the record up
        // to date.
        autoSave.SetOwner(odd);
        EXPECT_EQ(autoSave.Tick(edit), "");
        EXPECT_EQ(ReadAutoSaveRecord(path), (AutoSaveRecord{odd, false}));

        autoSave.SetOwner("/home/u/film.smi");
        EXPECT_EQ(autoSave.Tick(edit), "");
        // Updates the record at once; no tick follows before it is read.
        autoSave.MarkEndedNormally();
        EXPECT_EQ(ReadAutoSaveRecord(path), (AutoSaveRecord{"/home/u/film.smi", true}));
    }
    // The next run claims the copy at its first write, for its own file.
    AutoSave next(path);
    next.SetOwner("/home/u/other.smi");
    edit.SetText(std::string(1200, 'n'));
    EXPECT_EQ(next.Tick(edit), "");
    // The normal ending recorded by the earlier run is cleared along with the change of owner.
    EXPECT_EQ(ReadAutoSaveRecord(path), (AutoSaveRecord{"/home/u/other.smi", false}));
    EXPECT_EQ(Contents(path), std::string(1200, 'n'));
}

TEST(AutoSave, RecordPathAndUnreadableRecords) {
    // An extension is replaced by .info. A dot in a folder's name or at the start of the file's
    // name does not begin an extension, so there .info is added at the end.
    EXPECT_EQ(AutoSaveRecordPath("/s/Cuewright/AutoSave.smi"), "/s/Cuewright/AutoSave.info");
    EXPECT_EQ(AutoSaveRecordPath("/s/a.b/copy"), "/s/a.b/copy.info");
    EXPECT_EQ(AutoSaveRecordPath("/s/.copy"), "/s/.copy.info");

    test::TempDir dir;
    const std::string path = (dir / "AutoSave.smi");
    EXPECT_EQ(ReadAutoSaveRecord(path), std::nullopt);  // none written
    // In order: empty, no file line, an ended value other than 0 or 1, a space in place of the
    // line break, and the two lines swapped.
    for (const char* garbled : {"", "ended=1", "ended=2\nfile=/a", "ended=0 file=/a", "file=/a\nended=0"}) {
        FILE* f = std::fopen(AutoSaveRecordPath(path).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(garbled, f);
        std::fclose(f);
        EXPECT_EQ(ReadAutoSaveRecord(path), std::nullopt) << garbled;
    }
}

TEST(AutoSave, DefaultPathIsTheUsersStateDirectory) {
    test::TempDir dir;
    // Set before the AutoSave is made, so the variable is in place whenever the default path is
    // worked out.
    test::EnvOverride state("XDG_STATE_HOME", dir.path());
    AutoSave autoSave;
    MemoryEditBuffer edit(std::string(1001, 'z'));
    EXPECT_EQ(autoSave.Tick(edit), "");
    // The test never creates the Cuewright folder, so AutoSave has to.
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
    // The link itself gives way to a regular file, and its target keeps its bytes.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Contents(path.string()), std::string(1001, 'z'));
    EXPECT_EQ(Contents(victim), "someone else's");
}

TEST(AutoSave, StateFolderOpenToOthersIsRefusedAndToldOnce) {
    test::TempDir dir;
    const char* old = std::getenv("XDG_STATE_HOME");
    // Copied because a later setenv may invalidate the pointer from getenv; below, old is only
    // tested for null.
    const std::string saved = old ? old : "";
    ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    const std::filesystem::path folder = std::filesystem::path(dir / "Cuewright");
    std::filesystem::create_directory(folder);
    // Set explicitly, since the umask would normally take some of these rights away at creation.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    AutoSave autoSave;
    MemoryEditBuffer edit(std::string(1001, 'z'));
    EXPECT_EQ(autoSave.Tick(edit), folder.string() + "에 접근할 수 없습니다.");
    EXPECT_EQ(autoSave.Tick(edit), "");
    // Neither a copy, a record nor a leftover temp file may appear in the refused folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    if (old)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace cw
