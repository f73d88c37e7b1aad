/*
 * Runs MediumPeaks on small generated media and checks the notices it gives, the paths it refuses,
 * how one Open ends the scan before it, and where its cache goes. Open starts the work, Peaks
 * hands out the result being filled, and Wait blocks until the scan is over, so final states are
 * read after Wait. Notices may come on another thread, which decides where the tests lock.
 */
#include "player/audio/MediumPeaks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "player/audio/AudioPeaks.h"
#include "tests/audio/BeepMedia.h"

namespace cw {
namespace {

using test::BeepMedia;

// What the peaks held when a notice came.
struct Notice {
    bool audio;
    bool video;
    PeakState state;
    bool operator==(const Notice&) const = default;
};

// The notices of one medium's scan, kept in cacheDir. The notice waits until
// the test knows the peaks it is about.
std::vector<Notice> NoticesOf(const std::string& path, const std::string& cacheDir) {
    EXPECT_FALSE(path.empty()) << "FFmpeg could not make the medium";
    std::mutex mutex;
    std::shared_ptr<const AudioPeaks> opened;
    std::vector<Notice> notices;
    // Declared after the mutex, the pointer and the list, so it is destroyed before what its
    // callback refers to.
    MediumPeaks medium(
        [&] {
            const std::lock_guard lock(mutex);
            notices.push_back({opened->HasAudio(), opened->HasVideo(), opened->State()});
        },
        cacheDir);
    {
        // Without this lock an early notice would dereference a null pointer.
        const std::lock_guard lock(mutex);
        medium.Open(path);
        opened = medium.Peaks();
    }
    // Waits with the mutex free: a notice needs it, and holding it here would deadlock.
    medium.Wait();
    const std::lock_guard lock(mutex);
    return notices;
}

TEST(MediumPeaks, NoticesComeOnceTheStreamsAreKnownAndOnceThePeaksAreFinished) {
    test::TempDir cache;
    const std::string clip = BeepMedia::Path("beeps.mp4");
    EXPECT_EQ(NoticesOf(clip, cache.path()),
              (std::vector<Notice>{{true, true, PeakState::Scanning}, {true, true, PeakState::Done}}));
    // A new MediumPeaks shares only the folder with the first, so the single notice shows the
    // saved file was used.
    EXPECT_EQ(NoticesOf(clip, cache.path()), (std::vector<Notice>{{true, true, PeakState::Done}}))
        << "read from the cache: known and finished at once";
    EXPECT_EQ(NoticesOf(BeepMedia::Path("garbage.mp4"), cache.path()),
              (std::vector<Notice>{{false, false, PeakState::Failed}}));
}

TEST(MediumPeaks, OnlyFilesAreScanned) {
    test::TempDir dir;
    int notices = 0;
    MediumPeaks medium([&] { ++notices; }, dir.path());
    for (const std::string& path : {std::string(), dir.path(), dir / "missing.mp4", std::string("/dev/null"),
                                    std::string("http://localhost/beeps.mp4")}) {
        medium.Open(path);
        EXPECT_EQ(medium.Peaks(), nullptr) << path;
    }
    medium.Wait();
    EXPECT_EQ(notices, 0);
}

TEST(MediumPeaks, AnotherMediumOrNoneStopsTheScanBefore) {
    test::TempDir cache;
    MediumPeaks medium({}, cache.path());
    medium.Open(BeepMedia::Path("beeps.mp4"));
    // Holding this pointer keeps the first peaks alive, so the second cannot reuse their address.
    const auto first = medium.Peaks();
    ASSERT_NE(first, nullptr);
    medium.Open(BeepMedia::Path("beeps.wav"));
    // No Wait comes before this: Open itself must have ended the old scan, whether finished or
    // stopped.
    EXPECT_NE(first->State(), PeakState::Scanning) << "still running";
    const auto second = medium.Peaks();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    medium.Open("");
    EXPECT_EQ(medium.Peaks(), nullptr);
    EXPECT_NE(second->State(), PeakState::Scanning) << "still running";
}

TEST(MediumPeaks, TheUsersCacheFolderIsMadeAtTheFirstOpenAndReadAtTheNext) {
    test::TempDir home;
    test::EnvOverride cacheHome("XDG_CACHE_HOME", home / "cache");
    const std::filesystem::path folder = home / "cache/Cuewright";
    MediumPeaks medium;
    EXPECT_FALSE(std::filesystem::exists(folder)) << "made before anything was opened";
    const std::string clip = BeepMedia::Path("beeps.wav");
    medium.Open(clip);
    medium.Wait();
    ASSERT_EQ(medium.Peaks()->State(), PeakState::Done);
    EXPECT_FALSE(medium.Peaks()->FromCache());
    EXPECT_EQ(home.List("cache/Cuewright").size(), 1u);
    // The same path again still gives new peaks, now filled from the saved file.
    medium.Open(clip);
    medium.Wait();
    EXPECT_TRUE(medium.Peaks()->FromCache());
}

}  // namespace
}  // namespace cw
