/*
 * Runs the file reading, saving and removing functions against a real file system and checks the
 * contents, modes, inodes and names left behind. Saving is expected to take one of two ways: the
 * target is replaced by a new file, or, where that is impossible or would break links or
 * ownership, it is written in place after a recovery copy is made. Tests that rely on denied
 * permissions run through AsUnprivilegedUser, because root passes such checks. Tests that expect a
 * recovery copy point XDG_STATE_HOME into a temporary folder, so the copy can be found there.
 */
#include "platform/FileIO.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "tests/common/StaleTempFiles.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace cw {
namespace {

using test::AsUnprivilegedUser;
using test::EnvOverride;
using test::GonePid;
using test::ModeOf;
using test::ReadAll;
using test::TempDir;
using test::TempNameOf;

// Uses lstat, so a symlink is described itself and not what it points to. If the call fails, the
// failure is recorded and the caller goes on with a zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(FileErrorMessage, MapsSystemErrorsToTheFrameworkTexts) {
    const std::string p = "/x/a.smi";
    struct Case {
        int error;
        std::string open, save;
    };
    // Only errors without a text of their own, here ENOSPC and EIO, depend on the operation; the
    // others read the same for opening and saving.
    const Case cases[] = {
        {ENOENT, "/x/a.smi 파일을 찾을 수 없습니다.", "/x/a.smi 파일을 찾을 수 없습니다."},
        {ENOTDIR, "/x/a.smi 파일을 찾을 수 없습니다.", "/x/a.smi 파일을 찾을 수 없습니다."},
        {EACCES, "/x/a.smi에 접근할 수 없습니다.", "/x/a.smi에 접근할 수 없습니다."},
        {EPERM, "/x/a.smi에 접근할 수 없습니다.", "/x/a.smi에 접근할 수 없습니다."},
        {EROFS, "/x/a.smi에 접근할 수 없습니다.", "/x/a.smi에 접근할 수 없습니다."},
        {EBUSY, "/x/a.smi 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다.",
         "/x/a.smi 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다."},
        {ETXTBSY, "/x/a.smi 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다.",
         "/x/a.smi 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다."},
        {ENOSPC, "문서를 열지 못했습니다.", "문서를 저장하지 못했습니다."},
        {EIO, "문서를 열지 못했습니다.", "문서를 저장하지 못했습니다."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorMessage(c.error, p, FileOp::Open), c.open) << c.error;
        EXPECT_EQ(FileErrorMessage(c.error, p, FileOp::Save), c.save) << c.error;
    }
    // A path that itself holds "%1" is put in once, not expanded again.
    EXPECT_EQ(FileErrorMessage(ENOENT, "%1.smi", FileOp::Open), "%1.smi 파일을 찾을 수 없습니다.");
}

TEST(ReadWholeFile, ReadsEveryByteOfALargeBinaryFile) {
    TempDir dir;
    // The odd 17 bytes make 3145745 in all, so the size is no multiple of a usual buffer and the
    // last read comes up short. Random contents include zeros and line-end bytes, which must pass
    // unchanged.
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
    // The string still holds the three megabytes read before, so this also shows that old contents
    // are replaced and not added to.
    EXPECT_TRUE(ReadWholeFile(dir / "empty.smi", read));
    EXPECT_EQ(read, "");
}

TEST(ReadWholeFile, ReportsMissingFilesDirectoriesAndDeniedAccess) {
    TempDir dir;
    // Starts non-empty to show that a failed read clears the output.
    std::string read = "old";
    FileResult r = ReadWholeFile(dir / "none.smi", read);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, dir / "none.smi" + " 파일을 찾을 수 없습니다.");
    EXPECT_EQ(read, "");

    r = ReadWholeFile(dir / "nodir/a.smi", read);
    EXPECT_EQ(r.message, dir / "nodir/a.smi" + " 파일을 찾을 수 없습니다.");

    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open does not prove that there is a file.
    r = ReadWholeFile(dir.path(), read);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, dir.path() + "에 접근할 수 없습니다.");
}

TEST(ReadWholeFile, UnreadableFileIsAccessDenied) {
    // Mode 0 does not stop root from reading. The folder is made inside the lambda so that it
    // belongs to the user who runs the test.
    AsUnprivilegedUser([] {
        TempDir dir;
        std::string read;
        test::WriteAll(dir / "locked.smi", "x");
        ::chmod((dir / "locked.smi").c_str(), 0);
        const FileResult r = ReadWholeFile(dir / "locked.smi", read);
        EXPECT_EQ(r.message, (dir / "locked.smi") + "에 접근할 수 없습니다.");
    });
}

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeavingTempFiles) {
    TempDir dir;
    const std::string path = dir / "a.smi";
    // The length of 8 carries the zero byte along; without it the text would end after "new".
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0file", 8)));
    EXPECT_EQ(ReadAll(path), std::string("new\0file", 8));
    // The umask can only be read by setting it, so it is changed for a moment and put straight
    // back.
    const mode_t umaskValue = ::umask(022);
    ::umask(umaskValue);
    // A new file must get the mode of any ordinarily created one, such as 0644 under umask 022,
    // and not a tighter mode that its temp file may have had.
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
    // None of these modes equals 0644, the usual mode of a new file, so a mode that comes from
    // creation and not from the target would be noticed.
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
    // The relative target counts from the folder of the link, not from the working directory.
    ASSERT_EQ(::symlink("real/a.smi", (dir / "link.smi").c_str()), 0);                 // relative
    ASSERT_EQ(::symlink((dir / "link.smi").c_str(), (dir / "link2.smi").c_str()), 0);  // chain

    // The name passed in leads through link2.smi and link.smi to real/a.smi. Replacing the name
    // itself would turn link2.smi into a regular file and leave the old text in real/a.smi.
    ASSERT_TRUE(WriteFileAtomic(dir / "link2.smi", "via link"));
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "link2.smi").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat((dir / "link.smi").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(dir / "real/a.smi"), "via link");
    EXPECT_EQ(ModeOf(dir / "real/a.smi"), 0640u);
    // The target's folder is looked at because a temp file left behind by the replacement could be
    // there and not beside the link.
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
    // The message names the path the caller gave, never that of a temp file.
    EXPECT_EQ(r.message, dir / "nodir/a.smi" + " 파일을 찾을 수 없습니다.");

    ::mkdir((dir / "folder").c_str(), 0700);
    r = WriteFileAtomic(dir / "folder", "x");
    EXPECT_EQ(r.message, (dir / "folder") + "에 접근할 수 없습니다.");
    EXPECT_TRUE(dir.List("folder").empty());

    // A write that fails halfway (file size limit) keeps the old contents.
    test::WriteAll(dir / "a.smi", "old contents");
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so an unprivileged process can raise it again afterwards. Of
    // the 100000 bytes, at most 4096 fit before writing fails.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    r = WriteFileAtomic(dir / "a.smi", std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler are restored before anything is checked, since test output sent to
    // a file would be subject to the same limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "문서를 저장하지 못했습니다.");
    EXPECT_EQ(ReadAll(dir / "a.smi"), "old contents");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.smi", "folder"}));
}

TEST(WriteFileAtomic, ReadOnlyTargetIsRefusedWhateverItsFolderAllows) {
    // Root may write any file, but not one made read-only: as root too.
    const auto refused = [] {
        TempDir dir;
        test::WriteAll(dir / "a.smi", "old");
        ::chmod((dir / "a.smi").c_str(), 0444);
        ASSERT_EQ(::symlink("a.smi", (dir / "link.smi").c_str()), 0);
        ASSERT_EQ(::link((dir / "a.smi").c_str(), (dir / "hard.smi").c_str()), 0);
        // All three names lead to one inode, so its read-only mode must be found through a symlink
        // and a hard link as well.
        for (const char* name : {"a.smi", "link.smi", "hard.smi"}) {
            // A plain access check grants root a 0444 file, so for root the refusal has to rest on
            // the mode bits.
            EXPECT_FALSE(MayWriteOver(dir / name)) << name;
            const FileResult r = WriteFileAtomic(dir / name, "new");
            EXPECT_FALSE(r) << name;
            // The text shows the name that was asked for, even when the read-only file was reached
            // through a link.
            EXPECT_EQ(r.message, (dir / name) + "에 접근할 수 없습니다.");
        }
        EXPECT_EQ(ReadAll(dir / "a.smi"), "old");
        EXPECT_EQ(ModeOf(dir / "a.smi"), 0444u);
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.smi", "hard.smi", "link.smi"}));
        EXPECT_FALSE(MayWriteOver(dir / "missing.smi"));
        ::chmod((dir / "a.smi").c_str(), 0644);
        // The answer comes from the mode of the file behind the link; a symlink's own mode says
        // nothing about write access.
        EXPECT_TRUE(MayWriteOver(dir / "link.smi"));
    };
    if (::geteuid() == 0) refused();
    AsUnprivilegedUser(refused);
}

TEST(WriteFileAtomic, FileInAnUnwritableFolderIsWrittenInPlaceAfterARecoveryCopy) {
    AsUnprivilegedUser([] {
        TempDir dir;
        EnvOverride state("XDG_STATE_HOME", dir / "state");
        ::mkdir((dir / "ro").c_str(), 0700);
        test::WriteAll(dir / "ro/a.smi", "old, longer than the new text");
        ::chmod((dir / "ro/a.smi").c_str(), 0640);
        // Replacing a file gives it a new inode, so an unchanged number proves that it was written
        // in place.
        const ino_t inode = StatOf(dir / "ro/a.smi").st_ino;
        ::chmod((dir / "ro").c_str(), 0500);

        // The old text is longer on purpose: without cutting the file to its new length, its tail
        // would remain after "new". The folder's mode 0500 forbids new names in it, while the file
        // itself stays writable for its owner.
        FileResult r = WriteFileAtomic(dir / "ro/a.smi", "new");
        ASSERT_TRUE(r) << r.message;
        EXPECT_EQ(ReadAll(dir / "ro/a.smi"), "new");
        EXPECT_EQ(StatOf(dir / "ro/a.smi").st_ino, inode);
        EXPECT_EQ(ModeOf(dir / "ro/a.smi"), 0640u);
        ASSERT_TRUE(WriteFileAtomic(dir / "ro/a.smi", std::string(70000, 'g')));
        EXPECT_EQ(ReadAll(dir / "ro/a.smi"), std::string(70000, 'g'));
        EXPECT_EQ(dir.List("ro"), std::vector<std::string>{"a.smi"});
        EXPECT_TRUE(dir.List("state/Cuewright").empty()) << "the copy goes once the file is written";

        // No file to write in place: a new one needs the folder.
        r = WriteFileAtomic(dir / "ro/b.smi", "new");
        EXPECT_EQ(r.message, (dir / "ro/b.smi") + "에 접근할 수 없습니다.");
    });
}

// The message names the real cause: the copy, and where it could not go.
TEST(WriteFileAtomic, InPlaceWithoutARecoveryCopyLeavesTheFileAndSaysWhereTheCopyCouldNotGo) {
    TempDir dir;
    test::WriteAll(dir / "a.smi", "old");
    // The second hard link forces the write in place, which is what makes a recovery copy
    // necessary.
    ASSERT_EQ(::link((dir / "a.smi").c_str(), (dir / "b.smi").c_str()), 0);
    test::WriteAll(dir / "file", "a file where a folder should be");
    ::mkdir((dir / "open").c_str(), 0700);
    ::mkdir((dir / "open/Cuewright").c_str(), 0755);
    struct Case {
        const char* what;
        std::string stateHome;
    };
    // In the first case a regular file blocks the path, so no folder can be made below it. In the
    // second the folder exists, but its mode lets others in, and the copy must not be put there.
    for (const Case& c : {Case{"the state folder cannot be made", dir / "file/state"},
                          Case{"the state folder is open to others", dir / "open"}}) {
        EnvOverride state("XDG_STATE_HOME", c.stateHome);
        const FileResult r = WriteFileAtomic(dir / "a.smi", "unsafe");
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.message, "복구용 사본을 " + c.stateHome + "/Cuewright에 쓸 수 없어서 " + (dir / "a.smi") +
                                 "을(를) 저장하지 않았습니다.")
            << c.what;
        // The copy comes before the first change to the file, so a failure to make it must leave
        // the old text whole.
        EXPECT_EQ(ReadAll(dir / "a.smi"), "old") << c.what;
    }
    EXPECT_TRUE(dir.List("open/Cuewright").empty());
}

// A write in place that fails once the file may be touched keeps the copy,
// names it, and leaves it for the next start: here a file of the kernel's that
// takes no text but a number, reached through a descriptor's link.
TEST(WriteFileAtomic, FailedWriteInPlaceKeepsTheCopyNamesItAndLeavesItForTheNextStart) {
    TempDir dir;
    EnvOverride state("XDG_STATE_HOME", dir / "state");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // Empties the output buffers first, so that the child does not inherit a second copy of
    // pending output.
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The save runs in a child so that its process is gone when the copies are searched for, as
    // after a real crash or restart. The child ends with _exit, which skips the destructors of the
    // folder and environment objects that the parent still uses.
    if (writer == 0) {
        // Read-only is enough, as the descriptor only serves to provide the link under
        // /proc/self/fd.
        const int fd = ::open("/proc/self/oom_score_adj", O_RDONLY);
        const FileResult r = WriteFileAtomic("/proc/self/fd/" + std::to_string(fd), "not a number");
        const std::string told = r ? "saved" : r.message;
        [[maybe_unused]] const ssize_t n = ::write(report[1], told.data(), told.size());
        ::_exit(0);
    }
    ::close(report[1]);
    // The parent has closed its own writing end by now; otherwise the loop would wait forever for
    // the end of the data.
    std::string told;
    char buf[512];
    for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<std::size_t>(n));
    ::close(report[0]);
    // Waiting also reaps the child, so its process id no longer names a process.
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);

    const std::vector<RecoveryCopy> found = FindRecoveryCopies();
    ASSERT_EQ(found.size(), 1u);
    const std::string copy = found[0].copy;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix: the
    // target's file name, then the writer's process id.
    EXPECT_EQ(copy.rfind(dir / "state/Cuewright/oom_score_adj." + std::to_string(writer) + ".", 0), 0u) << copy;
    EXPECT_EQ(told, "문서를 저장하지 못했습니다.\n저장하려던 내용은 " + copy + "에 있습니다.");
    EXPECT_EQ(ReadAll(copy), "not a number");
    // The recorded target is the resolved path. The descriptor link would mean nothing once the
    // writer has ended.
    EXPECT_EQ(found[0].target, "/proc/" + std::to_string(writer) + "/oom_score_adj");
    RemoveRecoveryCopy(copy);
    EXPECT_TRUE(dir.List("state/Cuewright").empty());
}

TEST(WriteFileAtomic, FileWithOtherHardLinksIsWrittenInPlaceSoTheNamesStayOneFile) {
    TempDir dir;
    EnvOverride state("XDG_STATE_HOME", dir / "state");
    test::WriteAll(dir / "a.smi", "old contents");
    ::chmod((dir / "a.smi").c_str(), 0604);
    ASSERT_EQ(::link((dir / "a.smi").c_str(), (dir / "b.smi").c_str()), 0);
    // The lengths go from 12 bytes to 5, then to 100000, then to 0, so the file is cut, grown and
    // emptied in turn.
    for (const std::string& text : {std::string("short"), std::string(100000, 'L'), std::string()}) {
        ASSERT_TRUE(WriteFileAtomic(dir / "a.smi", text));
        // Reading through the other name shows that both still share one file; a replacement would
        // have left the old text here.
        EXPECT_EQ(ReadAll(dir / "b.smi"), text);
    }
    EXPECT_EQ(StatOf(dir / "a.smi").st_ino, StatOf(dir / "b.smi").st_ino);
    EXPECT_EQ(StatOf(dir / "a.smi").st_nlink, 2u);
    EXPECT_EQ(ModeOf(dir / "a.smi"), 0604u);
    // The test itself never makes the state folder; it is there because the saves needed a place
    // for their copies.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"a.smi", "b.smi", "state"}));
    EXPECT_TRUE(dir.List("state/Cuewright").empty());
}

TEST(WriteFileAtomic, KeepsTheTargetsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner to keep";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    test::WriteAll(dir / "theirs.smi", "old");
    ASSERT_EQ(::chown((dir / "theirs.smi").c_str(), test::kUnprivilegedUid, test::kUnprivilegedGid), 0);
    // A file replaced by root would belong to root unless its owner and group were put back.
    ASSERT_TRUE(WriteFileAtomic(dir / "theirs.smi", "saved by root"));
    EXPECT_EQ(ReadAll(dir / "theirs.smi"), "saved by root");
    EXPECT_EQ(StatOf(dir / "theirs.smi").st_uid, test::kUnprivilegedUid);
    EXPECT_EQ(StatOf(dir / "theirs.smi").st_gid, test::kUnprivilegedGid);

    // A user who may write the file but cannot hand a new one to its owner
    // writes it in place.
    test::WriteAll(dir / "roots.smi", "old");
    ::chmod((dir / "roots.smi").c_str(), 0666);
    const ino_t inode = StatOf(dir / "roots.smi").st_ino;
    // The folder has mode 0777 by now, so this user could create a new file there. What stands in
    // the way is ownership, as only root may give a file to another user.
    AsUnprivilegedUser([&] {
        // The recovery copy needs a state folder that this user owns, and this one is created
        // inside the lambda for that reason.
        TempDir own;
        EnvOverride state("XDG_STATE_HOME", own.path());
        const FileResult r = WriteFileAtomic(dir / "roots.smi", "saved by another");
        EXPECT_TRUE(r) << r.message;
    });
    EXPECT_EQ(ReadAll(dir / "roots.smi"), "saved by another");
    EXPECT_EQ(StatOf(dir / "roots.smi").st_ino, inode);
    EXPECT_EQ(StatOf(dir / "roots.smi").st_uid, 0u);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"roots.smi", "theirs.smi"}));
}

TEST(WriteFileAtomic, TargetThatIsNoRegularFileIsWrittenInPlace) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo", (dir / "link").c_str()), 0);
    // With a reader already there, the writer's open does not wait.
    const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const char* name : {"fifo", "link"}) {
        // The 14 bytes are 13 characters and a zero, which must go through the pipe too.
        const FileResult r = WriteFileAtomic(dir / name, std::string("to the reader\0", 14));
        EXPECT_TRUE(r) << r.message;
        char buf[64] = {};
        // The reader was opened non-blocking, so if nothing arrived this fails at once and does
        // not hang the test.
        EXPECT_EQ(::read(reader, buf, sizeof buf), 14) << name;
        EXPECT_EQ(std::string(buf, 14), std::string("to the reader\0", 14));
        EXPECT_TRUE(S_ISFIFO(StatOf(dir / "fifo").st_mode));
    }
    ::close(reader);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"fifo", "link"}));
}

TEST(WriteFileAtomic, RemovesTempFilesThatGoneWritersLeftInItsFolder) {
    TempDir dir;
    const pid_t gone = GonePid();
    // Each entry lacks one condition for removal: its writer is still running, its name does not
    // have the exact shape, or it is not a regular file.
    const std::vector<std::string> kept = {
        TempNameOf("a.smi", ::getpid()),  // this process may be writing it
        TempNameOf("a.smi", ::getppid()),
        "." + std::to_string(gone) + ".tmp",  // not the name of a temp file
        ".a.smi." + std::to_string(gone) + ".x.1.tmp",
        "a.smi." + std::to_string(gone) + ".0.1.tmp",
        TempNameOf("link", gone),  // not a regular file
        TempNameOf("folder", gone),
    };
    // All names are first made as regular files; two of them are then taken away and made again as
    // a link and a folder.
    for (const std::string& name : kept) test::WriteAll(dir / name, "kept");
    ::unlink((dir / TempNameOf("link", gone)).c_str());
    ASSERT_EQ(::symlink("a.smi", (dir / TempNameOf("link", gone)).c_str()), 0);
    ::unlink((dir / TempNameOf("folder", gone)).c_str());
    ::mkdir((dir / TempNameOf("folder", gone)).c_str(), 0700);
    // One name belongs to a file other than the one saved below, which shows that the clean-up
    // covers the whole folder and not just the target's own leftovers.
    for (const std::string& name : {TempNameOf("a.smi", gone), TempNameOf("other.smi", gone)})
        test::WriteAll(dir / name, "left by a killed save");

    ASSERT_TRUE(WriteFileAtomic(dir / "b.smi", "x"));
    std::vector<std::string> expected = kept;
    expected.push_back("b.smi");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.List(), expected);

    // Another user's file is theirs to remove.
    if (::geteuid() == 0) {
        // Root would be able to delete this file, so only a look at its owner can spare it.
        test::WriteAll(dir / TempNameOf("theirs.smi", gone), "theirs");
        ::chown((dir / TempNameOf("theirs.smi", gone)).c_str(), test::kUnprivilegedUid, test::kUnprivilegedGid);
        RemoveStaleTempFiles(dir.path());
        EXPECT_EQ(ReadAll(dir / TempNameOf("theirs.smi", gone)), "theirs");
    }
}

// Here the name itself is replaced, unlike in WriteFileAtomic, which follows symlinks and keeps
// hard links together.
TEST(WriteOwnFile, ReplacesWhateverWasPlantedAtThePath) {
    TempDir dir;
    test::WriteAll(dir / "target", "not to be touched");
    ASSERT_EQ(::symlink("target", (dir / "AutoSave.smi").c_str()), 0);
    ASSERT_EQ(::link((dir / "target").c_str(), (dir / "temp.smi").c_str()), 0);
    // Nobody reads from this pipe, so opening it for writing would block; it has to be replaced
    // without that.
    ASSERT_EQ(::mkfifo((dir / "fifo.smi").c_str(), 0600), 0);
    for (const char* name : {"AutoSave.smi", "temp.smi", "fifo.smi"}) {
        const FileResult r = WriteOwnFile(dir / name, "own");
        ASSERT_TRUE(r) << name << ": " << r.message;
        EXPECT_TRUE(S_ISREG(StatOf(dir / name).st_mode)) << name;
        // A count of 1 shows that the name no longer shares its inode with the target file.
        EXPECT_EQ(StatOf(dir / name).st_nlink, 1u) << name;
        EXPECT_EQ(ReadAll(dir / name), "own");
    }
    EXPECT_EQ(ReadAll(dir / "target"), "not to be touched");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"AutoSave.smi", "fifo.smi", "target", "temp.smi"}));

    ::mkdir((dir / "folder.smi").c_str(), 0700);
    // A folder is the exception: it is refused and not replaced.
    EXPECT_EQ(WriteOwnFile(dir / "folder.smi", "x").message, (dir / "folder.smi") + "에 접근할 수 없습니다.");
}

TEST(RemoveFile, RemovesAFileAndTreatsAMissingOneAsDone) {
    TempDir dir;
    test::WriteAll(dir / "a.smi", "x");
    EXPECT_TRUE(RemoveFile(dir / "a.smi"));
    EXPECT_TRUE(dir.List().empty());
    // The wanted state, no file at that path, already holds, so a missing file or folder counts as
    // success.
    EXPECT_TRUE(RemoveFile(dir / "a.smi"));
    EXPECT_TRUE(RemoveFile(dir / "nodir/a.smi"));
}

TEST(RemoveFile, FileInAnUnwritableDirectoryIsAccessDenied) {
    AsUnprivilegedUser([] {
        TempDir dir;
        ::mkdir((dir / "ro").c_str(), 0700);
        test::WriteAll(dir / "ro/a.smi", "x");
        ::chmod((dir / "ro").c_str(), 0500);
        // Removing a name needs write permission on its folder, not on the file, so mode 0500 on
        // the folder is what refuses it.
        const FileResult r = RemoveFile(dir / "ro/a.smi");
        EXPECT_EQ(r.message, (dir / "ro/a.smi") + "에 접근할 수 없습니다.");
        EXPECT_EQ(ReadAll(dir / "ro/a.smi"), "x");
    });
}

}  // namespace
}  // namespace cw
