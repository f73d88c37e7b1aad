#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "tests/common/TempDir.h"

namespace cw {
namespace {

using test::ModeOf;
using test::ReadAll;
using test::TempDir;

TEST(FileErrorMessage, MapsSystemErrorsToTheFrameworkTexts) {
    const std::string p = "/x/a.smi";
    struct Case {
        int error;
        std::string open, save;
    };
    const Case cases[] = {
        {ENOENT, "/x/a.smi was not found.", "/x/a.smi was not found."},
        {ENOTDIR, "/x/a.smi was not found.", "/x/a.smi was not found."},
        {EACCES, "Access to /x/a.smi was denied.", "Access to /x/a.smi was denied."},
        {EPERM, "Access to /x/a.smi was denied.", "Access to /x/a.smi was denied."},
        {EROFS, "Access to /x/a.smi was denied.", "Access to /x/a.smi was denied."},
        {EBUSY, "A sharing violation occurred while accessing /x/a.smi.",
         "A sharing violation occurred while accessing /x/a.smi."},
        {ETXTBSY, "A sharing violation occurred while accessing /x/a.smi.",
         "A sharing violation occurred while accessing /x/a.smi."},
        {ENOSPC, "Failed to open document.", "Failed to save document."},
        {EIO, "Failed to open document.", "Failed to save document."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorMessage(c.error, p, FileOp::Open), c.open) << c.error;
        EXPECT_EQ(FileErrorMessage(c.error, p, FileOp::Save), c.save) << c.error;
    }
    // A path that itself holds "%1" is put in once, not expanded again.
    EXPECT_EQ(FileErrorMessage(ENOENT, "%1.smi", FileOp::Open), "%1.smi was not found.");
}

TEST(ReadWholeFile, ReadsEveryByteOfALargeBinaryFile) {
    TempDir dir;
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    std::mt19937 rng(7);
    for (auto& b : bytes) b = static_cast<char>(rng());
    test::WriteAll(dir / "big.smi", bytes);
    std::string read;
    const FileResult result = ReadWholeFile(dir / "big.smi", read);
    ASSERT_TRUE(result) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(read, bytes);

    test::WriteAll(dir / "empty.smi", "");
    EXPECT_TRUE(ReadWholeFile(dir / "empty.smi", read));
    EXPECT_EQ(read, "");
}

TEST(ReadWholeFile, ReportsMissingFilesDirectoriesAndDeniedAccess) {
    TempDir dir;
    std::string read = "old";
    FileResult r = ReadWholeFile(dir / "none.smi", read);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, dir / "none.smi" + " was not found.");
    EXPECT_EQ(read, "");

    r = ReadWholeFile(dir / "nodir/a.smi", read);
    EXPECT_EQ(r.message, dir / "nodir/a.smi" + " was not found.");

    r = ReadWholeFile(dir.path(), read);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Access to " + dir.path() + " was denied.");
}

TEST(ReadWholeFile, UnreadableFileIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
    TempDir dir;
    std::string read;
    test::WriteAll(dir / "locked.smi", "x");
    ::chmod((dir / "locked.smi").c_str(), 0);
    const FileResult r = ReadWholeFile(dir / "locked.smi", read);
    EXPECT_EQ(r.message, "Access to " + (dir / "locked.smi") + " was denied.");
}

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeavingTempFiles) {
    TempDir dir;
    const std::string path = dir / "a.smi";
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0file", 8)));
    EXPECT_EQ(ReadAll(path), std::string("new\0file", 8));
    const mode_t umaskValue = ::umask(022);
    ::umask(umaskValue);
    EXPECT_EQ(ModeOf(path), 0666 & ~umaskValue);

    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadAll(path), "second");
    ASSERT_TRUE(WriteFileAtomic(path, ""));
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"a.smi"});
}

TEST(WriteFileAtomic, KeepsTheTargetsPermissionBits) {
    TempDir dir;
    const std::string path = dir / "a.smi";
    test::WriteAll(path, "old");
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755)}) {
        ::chmod(path.c_str(), mode);
        ASSERT_TRUE(WriteFileAtomic(path, "text"));
        EXPECT_EQ(ModeOf(path), mode);
    }
}

TEST(WriteFileAtomic, WritesThroughSymlinksSoTheLinksSurvive) {
    TempDir dir;
    ::mkdir((dir / "real").c_str(), 0700);
    test::WriteAll(dir / "real/a.smi", "old");
    ::chmod((dir / "real/a.smi").c_str(), 0640);
    ASSERT_EQ(::symlink("real/a.smi", (dir / "link.smi").c_str()), 0);                 // relative
    ASSERT_EQ(::symlink((dir / "link.smi").c_str(), (dir / "link2.smi").c_str()), 0);  // chain

    ASSERT_TRUE(WriteFileAtomic(dir / "link2.smi", "via link"));
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "link2.smi").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat((dir / "link.smi").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(dir / "real/a.smi"), "via link");
    EXPECT_EQ(ModeOf(dir / "real/a.smi"), 0640u);
    EXPECT_EQ(dir.List("real"), std::vector<std::string>{"a.smi"});

    // A dangling link gets its target created.
    ASSERT_EQ(::symlink("real/b.smi", (dir / "dangling.smi").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomic(dir / "dangling.smi", "made"));
    EXPECT_EQ(ReadAll(dir / "real/b.smi"), "made");
}

TEST(WriteFileAtomic, FailuresLeaveTheTargetIntactAndNoTempFile) {
    TempDir dir;
    FileResult r = WriteFileAtomic(dir / "nodir/a.smi", "x");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, dir / "nodir/a.smi" + " was not found.");

    ::mkdir((dir / "folder").c_str(), 0700);
    r = WriteFileAtomic(dir / "folder", "x");
    EXPECT_EQ(r.message, "Access to " + (dir / "folder") + " was denied.");
    EXPECT_TRUE(dir.List("folder").empty());

    // A write that fails halfway (file size limit) keeps the old contents.
    test::WriteAll(dir / "a.smi", "old contents");
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    r = WriteFileAtomic(dir / "a.smi", std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Failed to save document.");
    EXPECT_EQ(ReadAll(dir / "a.smi"), "old contents");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.smi", "folder"}));
}

TEST(WriteFileAtomic, UnwritableDirectoryIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the directory's mode";
    TempDir dir;
    ::mkdir((dir / "ro").c_str(), 0700);
    test::WriteAll(dir / "ro/a.smi", "old");
    ::chmod((dir / "ro").c_str(), 0500);
    const FileResult r = WriteFileAtomic(dir / "ro/a.smi", "new");
    EXPECT_EQ(r.message, "Access to " + (dir / "ro/a.smi") + " was denied.");
    EXPECT_EQ(ReadAll(dir / "ro/a.smi"), "old");
    EXPECT_EQ(dir.List("ro"), std::vector<std::string>{"a.smi"});
}

TEST(RemoveFile, RemovesAFileAndTreatsAMissingOneAsDone) {
    TempDir dir;
    test::WriteAll(dir / "a.smi", "x");
    EXPECT_TRUE(RemoveFile(dir / "a.smi"));
    EXPECT_TRUE(dir.List().empty());
    EXPECT_TRUE(RemoveFile(dir / "a.smi"));
    EXPECT_TRUE(RemoveFile(dir / "nodir/a.smi"));
}

TEST(RemoveFile, FileInAnUnwritableDirectoryIsAccessDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root removes whatever the directory's mode";
    TempDir dir;
    ::mkdir((dir / "ro").c_str(), 0700);
    test::WriteAll(dir / "ro/a.smi", "x");
    ::chmod((dir / "ro").c_str(), 0500);
    const FileResult r = RemoveFile(dir / "ro/a.smi");
    EXPECT_EQ(r.message, "Access to " + (dir / "ro/a.smi") + " was denied.");
}

}  // namespace
}  // namespace cw
