/*
 * Checks where the profile, autosave, preview, state and cache paths lead, using real directories.
 * Each test points the environment variables at a temporary folder before asking for a path,
 * because the path functions also create the directories they name. Those directories must be
 * private, mode 0700. An unsuitable one is refused: the preview then moves to another directory,
 * while the state and cache calls return an error and an empty path.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/StaleTempFiles.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace cw {
namespace {

using test::EnvOverride;
using test::ModeOf;
using test::TempDir;
using test::TempNameOf;

// Uses lstat, which doesn't follow links, so a link to a directory doesn't count as one.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(Paths, FollowTheXdgVariablesAndCreatePrivateDirectories) {
    TempDir dir;
    EnvOverride config("XDG_CONFIG_HOME", dir / "config");
    // The trailing slash is deliberate: the path expected below has a single slash at the join.
    EnvOverride state("XDG_STATE_HOME", dir / "state/");
    EnvOverride runtime("XDG_RUNTIME_DIR", dir.path());
    EnvOverride cache("XDG_CACHE_HOME", dir / "cache");

    EXPECT_EQ(ProfilePath(), dir / "config/Lantree/Cuewright.ini");
    EXPECT_EQ(AutoSavePath(), dir / "state/Cuewright/AutoSave.smi");
    EXPECT_EQ(PreviewPath(), dir / "Cuewright/temp.smi");
    std::string cacheDir;
    EXPECT_TRUE(CacheDirectory(cacheDir));
    EXPECT_EQ(cacheDir, dir / "cache/Cuewright");
    // config and state didn't exist either, so the parents have to be created with the same
    // private mode as the program's own folders.
    for (const char* sub : {"config", "config/Lantree", "state", "state/Cuewright", "Cuewright", "cache/Cuewright"}) {
        EXPECT_TRUE(IsDirectory(dir / sub)) << sub;
        EXPECT_EQ(ModeOf(dir / sub), 0700u) << sub;
    }
    // Calling again finds the directories in place.
    EXPECT_EQ(AutoSavePath(), dir / "state/Cuewright/AutoSave.smi");
}

TEST(Paths, DefaultToTheHomeDirectoryWhenUnsetOrRelative) {
    TempDir dir;
    EnvOverride home("HOME", dir.path());
    EnvOverride config("XDG_CONFIG_HOME", std::nullopt);
    // A relative value is ignored like an unset one; otherwise the path would depend on the
    // working directory.
    EnvOverride state("XDG_STATE_HOME", "relative/state");
    EnvOverride cache("XDG_CACHE_HOME", std::nullopt);
    EXPECT_EQ(ProfilePath(), dir / ".config/Lantree/Cuewright.ini");
    EXPECT_EQ(AutoSavePath(), dir / ".local/state/Cuewright/AutoSave.smi");
    EXPECT_TRUE(IsDirectory(dir / ".local/state/Cuewright"));
    std::string cacheDir;
    EXPECT_TRUE(CacheDirectory(cacheDir));
    EXPECT_EQ(cacheDir, dir / ".cache/Cuewright");
}

TEST(PreviewPath, WithoutARuntimeDirectoryUsesAPrivateDirectoryUnderTemp) {
    TempDir dir;
    EnvOverride runtime("XDG_RUNTIME_DIR", std::nullopt);
    EnvOverride tmp("TMPDIR", dir.path());
    const std::string expected = dir / ("cuewright-" + std::to_string(::geteuid()));
    EXPECT_EQ(PreviewPath(), expected + "/temp.smi");
    EXPECT_TRUE(IsDirectory(expected));
    EXPECT_EQ(ModeOf(expected), 0700u);
}

TEST(PreviewPath, RefusesADirectoryOthersCanReachOrALinkInItsPlace) {
    TempDir dir;
    EnvOverride runtime("XDG_RUNTIME_DIR", std::nullopt);
    EnvOverride tmp("TMPDIR", dir.path());
    const std::string name = dir / ("cuewright-" + std::to_string(::geteuid()));

    ::mkdir(name.c_str(), 0700);
    ::chmod(name.c_str(), 0777);
    // The expected name exists but is open to others, so a new directory under the same TMPDIR is
    // used. It must still be 0700 and stay the same on later calls.
    const std::string first = PreviewPath();
    EXPECT_NE(first, name + "/temp.smi");
    ASSERT_FALSE(first.empty());
    // Cuts the file name off, leaving the directory whose mode is checked below.
    const std::string fresh = first.substr(0, first.size() - std::string("/temp.smi").size());
    EXPECT_EQ(fresh.rfind(dir.path() + "/", 0), 0u);
    EXPECT_EQ(ModeOf(fresh), 0700u);
    EXPECT_EQ(PreviewPath(), first) << "the same fresh directory for the rest of the run";

    ::rmdir(name.c_str());
    ::mkdir((dir / "elsewhere").c_str(), 0700);
    // The link's target is itself a private 0700 directory, so only the link can be the reason for
    // refusal.
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), name.c_str()), 0);
    EXPECT_NE(PreviewPath(), name + "/temp.smi");

    // An open runtime directory's own subdirectory is refused the same way.
    ::mkdir((dir / "run").c_str(), 0700);
    ::mkdir((dir / "run/Cuewright").c_str(), 0755);
    ::chmod((dir / "run/Cuewright").c_str(), 0755);
    // Mode 0755 gives others no write access, yet being able to list and enter the folder is
    // enough for it to be refused.
    EnvOverride runtime2("XDG_RUNTIME_DIR", dir / "run");
    EXPECT_NE(PreviewPath(), dir / "run/Cuewright/temp.smi");
}

TEST(PreviewPath, StaysWhereThePreviewWroteWhenTheRuntimeDirectoryFreesUp) {
    TempDir dir;
    ::mkdir((dir / "run").c_str(), 0700);
    EnvOverride runtime("XDG_RUNTIME_DIR", dir / "run");
    EnvOverride tmp("TMPDIR", dir / "tmp");
    ::mkdir((dir / "tmp").c_str(), 0700);
    // A file where the runtime directory's own folder should be.
    std::FILE* blocker = std::fopen((dir / "run/Cuewright").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    // The plain file stands where a directory is needed, so the preview falls back to TMPDIR.
    // Removing the blocker must not move the path back: the caller would then delete a file at the
    // new place and leave the real one behind.
    const std::string first = PreviewPath();
    ASSERT_EQ(first.rfind(dir / "tmp/", 0), 0u) << first;

    ::unlink((dir / "run/Cuewright").c_str());
    EXPECT_EQ(PreviewPath(), first) << "the file written earlier is the one removed at exit";
}

TEST(StateDirectory, RefusesAFolderOthersCanReachOrALinkInItsPlace) {
    TempDir dir;
    EnvOverride state("XDG_STATE_HOME", dir / "state");
    std::string found;
    ASSERT_TRUE(StateDirectory(found));
    EXPECT_EQ(found, dir / "state/Cuewright");

    const std::string refused = (dir / "state/Cuewright") + "에 접근할 수 없습니다.";
    ::chmod((dir / "state/Cuewright").c_str(), 0750);
    // Group access alone, 0750, is enough for refusal. The earlier path in found must be cleared,
    // so a caller can't go on using it, and AutoSavePath turns the same refusal into an empty
    // string.
    FileResult r = StateDirectory(found);
    EXPECT_EQ(r.message, refused);
    EXPECT_EQ(found, "");
    EXPECT_EQ(AutoSavePath(), "");

    ::rmdir((dir / "state/Cuewright").c_str());
    ::mkdir((dir / "elsewhere").c_str(), 0700);
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "state/Cuewright").c_str()), 0);
    EXPECT_EQ(StateDirectory(found).message, refused);
    EXPECT_EQ(AutoSavePath(), "");

    // The cache folder is held to the same rule.
    EnvOverride cache("XDG_CACHE_HOME", dir / "cache");
    ::mkdir((dir / "cache").c_str(), 0700);
    ::mkdir((dir / "cache/Cuewright").c_str(), 0755);
    ::chmod((dir / "cache/Cuewright").c_str(), 0755);
    EXPECT_EQ(CacheDirectory(found).message, (dir / "cache/Cuewright") + "에 접근할 수 없습니다.");
    EXPECT_EQ(found, "");

    // A private folder of another user's (root's, seen by one without root rights).
    if (::geteuid() != 0) return;
    ::unlink((dir / "state/Cuewright").c_str());
    ::mkdir((dir / "state/Cuewright").c_str(), 0700);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((dir / "state").c_str(), 0755);
    // The folder is 0700 and so passes the mode check, but it belongs to root. Its parents were
    // opened to 0755 so that the other user can get as far as the folder, which leaves ownership
    // as the reason for refusal.
    test::AsUnprivilegedUser([&] {
        std::string theirs;
        EXPECT_EQ(StateDirectory(theirs).message, refused);
        EXPECT_EQ(AutoSavePath(), "");
    });
}

TEST(Paths, TempFilesOfInterruptedSavesLeaveTheProgramsOwnFolders) {
    TempDir dir;
    EnvOverride config("XDG_CONFIG_HOME", dir / "config");
    EnvOverride state("XDG_STATE_HOME", dir / "state");
    EnvOverride runtime("XDG_RUNTIME_DIR", dir / "run");
    ::mkdir((dir / "run").c_str(), 0700);
    const pid_t gone = test::GonePid();
    const std::string folders[] = {dir / "config/Lantree", dir / "state/Cuewright", dir / "run/Cuewright"};
    // These three calls also create the folders, so they must come before any file is placed
    // inside.
    EXPECT_EQ(ProfilePath(), folders[0] + "/Cuewright.ini");
    EXPECT_EQ(AutoSavePath(), folders[1] + "/AutoSave.smi");
    EXPECT_EQ(PreviewPath(), folders[2] + "/temp.smi");
    for (const std::string& folder : folders) {
        test::WriteAll(folder + "/" + TempNameOf("file", gone), "stale");
        test::WriteAll(folder + "/kept.smi", "kept");
    }
    // Each folder now holds one file with a temp name and one ordinary file. Only the first may
    // go, so the sweep has to tell them apart and leave kept.smi in place.
    RemoveStaleTempFilesOfOwnFolders();
    for (const std::string& folder : folders)
        EXPECT_EQ(dir.List(folder.substr(dir.path().size() + 1)), std::vector<std::string>{"kept.smi"}) << folder;
}

}  // namespace
}  // namespace cw
