#include "player/audio/PeakScan.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <thread>

#include "platform/FileIO.h"
#include "player/audio/PeakCache.h"
#include "tests/audio/BeepMedia.h"

namespace cw {
namespace {

using test::BeepMedia;
using test::kBeepMediaMs;
using test::kBeeps;

// The default chunkMs is read from a default-built PeakScanOptions, so a test that sets only the
// threads follows the scanner's own piece length.
PeakScanOptions Options(int threads, int chunkMs = PeakScanOptions{}.chunkMs, std::string cacheDir = {}) {
    PeakScanOptions options;
    options.threads = threads;
    options.chunkMs = chunkMs;
    options.cacheDir = std::move(cacheDir);
    return options;
}

// Wait comes before the return because the scan is destroyed there, while the caller goes on
// reading the peaks through the shared pointer.
std::shared_ptr<AudioPeaks> Scan(const std::string& path, PeakScanOptions options = {}) {
    EXPECT_FALSE(path.empty()) << "FFmpeg could not make the medium";
    auto peaks = std::make_shared<AudioPeaks>();
    PeakScan scan(path, peaks, std::move(options));
    scan.Wait();
    return peaks;
}

// The larger swing to either side of zero: a peak of -26214 to 16384 gives 26214. A span without
// peaks gives -1, which keeps it apart from silence at 0.
int Loudest(const AudioPeaks& peaks, int from, int to) {
    const auto span = peaks.Span(from, to);
    return span ? std::max(-int{span->low}, int{span->high}) : -1;
}

struct FormatCase {
    const char* file;
    // How far a codec smears a beep's edge, in ms.
    int edgeMs;
    bool video;
};

class PeaksOfEachFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(PeaksOfEachFormat, AreLoudAtTheBeepsAndSilentElsewhere) {
    const FormatCase c = GetParam();
    const auto peaks = Scan(BeepMedia::Path(c.file), Options(3, 700));
    ASSERT_EQ(peaks->State(), PeakState::Done) << peaks->Error();
    EXPECT_TRUE(peaks->HasAudio());
    EXPECT_EQ(peaks->HasVideo(), c.video);
    // Together the two checks allow 120 ms too much, as codecs pad the end, but only 5 ms too
    // little.
    EXPECT_NEAR(peaks->LengthMs(), kBeepMediaMs, 120);
    EXPECT_GE(peaks->LengthMs(), kBeepMediaMs - 5);

    int quietFrom = 0;
    for (const auto& beep : kBeeps) {
        // A level of 0.5 gives 16383: the edges are then sought at 8191, and the inside of the
        // beep may be off by 3276.
        const int full = static_cast<int>(beep.level * 32767);
        // Where the beep rises and falls through half its level: the codec's
        // priming samples are not counted as time.
        int rise = -1;
        int fall = -1;
        // The first loud millisecond sets rise and each later one moves fall to just past itself.
        // Loud milliseconds 1000 to 1199 give 1000 and 1200. With none, both stay -1 and the
        // checks below fail.
        for (int ms = beep.beginMs - 100; ms < beep.endMs + 100; ++ms) {
            if (Loudest(*peaks, ms, ms + 1) < full / 2) continue;
            if (rise < 0) rise = ms;
            fall = ms + 1;
        }
        EXPECT_NEAR(rise, beep.beginMs, 2) << c.file;
        EXPECT_NEAR(fall, beep.endMs, 2) << c.file;
        // Every millisecond inside holds a whole period of the beep.
        for (int ms = beep.beginMs + c.edgeMs; ms < beep.endMs - c.edgeMs; ms += 10) {
            EXPECT_NEAR(Loudest(*peaks, ms, ms + 1), full, full / 5) << c.file << " at " << ms;
        }
        EXPECT_LT(Loudest(*peaks, quietFrom, beep.beginMs - c.edgeMs), 400) << c.file << " before " << beep.beginMs;
        // The next silent stretch starts here, so the gaps between beeps are covered as well as
        // the start and the end.
        quietFrom = beep.endMs + c.edgeMs;
    }
    EXPECT_LT(Loudest(*peaks, quietFrom, kBeepMediaMs - 50), 400) << c.file << " after the last beep";
}

INSTANTIATE_TEST_SUITE_P(Formats, PeaksOfEachFormat,
                         testing::Values(FormatCase{"beeps.wav", 0, false}, FormatCase{"beeps.m4a", 25, false},
                                         FormatCase{"beeps.mp3", 25, false}, FormatCase{"beeps.opus", 25, false},
                                         FormatCase{"beeps.mp4", 25, true}, FormatCase{"beeps.avi", 0, true},
                                         FormatCase{"beeps.webm", 25, true}),
                         [](const auto& param) {
                             std::string name = param.param.file;
                             name[name.find('.')] = '_';
                             return name;
                         });

TEST(PeakScan, UncompressedAudioGivesExactPeaksAtTheBeepEdges) {
    const auto peaks = Scan(BeepMedia::Path("beeps.wav"), Options(1));
    // The left beep starts with a zero sample at 1000 ms and ends with one at
    // 1200 ms; the right one starts at 2500 ms.
    EXPECT_EQ(peaks->At(999), (Peak{0, 0}));
    EXPECT_EQ(peaks->At(1000), (Peak{-26214, 26214}));
    EXPECT_EQ(peaks->At(1199), (Peak{-26214, 26214}));
    EXPECT_EQ(peaks->At(1200), (Peak{0, 0}));
    EXPECT_EQ(peaks->At(2499), (Peak{0, 0}));
    EXPECT_EQ(peaks->At(2500), (Peak{-16384, 16384}));
    // A time before the start has no peak at all, which differs from the silent Peak{0, 0}.
    EXPECT_EQ(peaks->At(-1), std::nullopt);
}

// Pieces cut anywhere, mid-beep included, and taken by several threads
// give what one decoder over the whole file gives.
TEST(PeakScan, PiecesOnSeveralThreadsMatchOneDecoderOverTheWholeFile) {
    for (const char* file : {"beeps.wav", "beeps.m4a", "beeps.mp3", "beeps.opus"}) {
        const std::string path = BeepMedia::Path(file);
        // One piece of 1000000 ms is longer than the medium, so a single decoder runs through it
        // and gives the reference.
        const auto whole = Scan(path, Options(1, 1000000));
        // Pieces of 170 ms are shorter than the 200 ms beep at 1000 ms, so that beep cannot fit
        // within one piece.
        const auto pieces = Scan(path, Options(4, 170));
        ASSERT_EQ(pieces->LengthMs(), whole->LengthMs()) << file;
        int differ = 0;
        for (int ms = 0; ms < whole->LengthMs(); ++ms) {
            const auto a = whole->At(ms);
            const auto b = pieces->At(ms);
            // Once both are known to have a peak or to lack one, testing a alone is enough before
            // b is read.
            ASSERT_EQ(a.has_value(), b.has_value()) << file << " at " << ms;
            // A lossy decoder restarted mid-stream is back to the same
            // samples within its preroll, give or take the last bit.
            if (a && (std::abs(a->low - b->low) > 2 || std::abs(a->high - b->high) > 2)) ++differ;
        }
        EXPECT_EQ(differ, 0) << file;
    }
}

TEST(PeakScan, KeyframesComeFromThePacketFlagsOfTheVideo) {
    for (const char* file : {"beeps.mp4", "beeps.avi", "video-only.mkv"}) {
        const auto peaks = Scan(BeepMedia::Path(file));
        ASSERT_EQ(peaks->State(), PeakState::Done) << file << ": " << peaks->Error();
        EXPECT_TRUE(peaks->HasVideo()) << file;
        EXPECT_EQ(peaks->AllKeyframes(), std::vector<int>(std::begin(test::kKeyframesMs), std::end(test::kKeyframesMs)))
            << file;
        // The window must leave out the keyframes on both sides of it and keep the one at 1000 ms.
        EXPECT_EQ(peaks->Keyframes(500, 2480), std::vector<int>{1000}) << file;
    }
    const auto videoOnly = Scan(BeepMedia::Path("video-only.mkv"));
    EXPECT_FALSE(videoOnly->HasAudio());
    // The scan of this file ends as Done, yet without an audio stream there is no span, rather
    // than a silent one.
    EXPECT_EQ(videoOnly->Span(0, kBeepMediaMs), std::nullopt);
}

TEST(PeakScan, AFileWithoutMediaFails) {
    test::TempDir cache;
    const std::string garbage = BeepMedia::Path("garbage.mp4");
    // The second path names a file that does not exist in the same folder: unreadable content and
    // an absent file must end in the same error.
    for (const std::string& path : {garbage, garbage.substr(0, garbage.rfind('/')) + "/missing.mp4"}) {
        const auto peaks = Scan(path, Options(0, PeakScanOptions{}.chunkMs, cache.path()));
        EXPECT_EQ(peaks->State(), PeakState::Failed) << path;
        EXPECT_EQ(peaks->Error(), "the file could not be read");
        EXPECT_EQ(peaks->Span(0, kBeepMediaMs), std::nullopt);
    }
    EXPECT_TRUE(cache.List().empty());
}

TEST(PeakScan, StoppedAtOnceItEndsWithoutFinishing) {
    // The peaks are declared outside the block below, so they can be examined after the scan has
    // been destroyed without a Wait.
    auto peaks = std::make_shared<AudioPeaks>();
    test::TempDir cache;
    { PeakScan scan(BeepMedia::Path("beeps.mp4"), peaks, Options(0, 50, cache.path())); }
    // Either it was stopped, or it was quicker than the stop; never half done.
    EXPECT_NE(peaks->State(), PeakState::Scanning);
    if (peaks->State() == PeakState::Failed) {
        EXPECT_EQ(peaks->Error(), "stopped");
        EXPECT_TRUE(cache.List().empty()) << "unfinished peaks are not kept";
    }
}

// Any exception on the scan's thread (here from the owner's notice) ends the
// scan as failed; the program goes on.
TEST(PeakScan, AnExceptionOnTheScansThreadFailsTheScanAndNothingElse) {
    PeakScanOptions options;
    int notices = 0;
    options.notify = [&notices] {
        if (++notices == 1) throw std::bad_alloc();
    };
    const auto peaks = Scan(BeepMedia::Path("beeps.mp4"), options);
    EXPECT_EQ(peaks->State(), PeakState::Failed);
    EXPECT_EQ(peaks->Error(), "the peaks could not be worked out");
    EXPECT_EQ(notices, 2) << "the failure is told too";
}

class PeakCacheTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(BeepMedia::Path("beeps.mp4"), media); }
    std::shared_ptr<AudioPeaks> ScanMedia(std::int64_t limitBytes = kPeakCacheLimitBytes) {
        PeakScanOptions options = Options(0, PeakScanOptions{}.chunkMs, cache.path());
        options.cacheLimitBytes = limitBytes;
        return Scan(media, options);
    }
    std::string CacheFile() const { return PeakCachePath(cache.path(), *MediaKeyOf(media)); }
    static void ExpectSame(const AudioPeaks& a, const AudioPeaks& b) {
        ASSERT_EQ(a.LengthMs(), b.LengthMs());
        for (int ms = 0; ms < a.LengthMs(); ++ms) ASSERT_EQ(a.At(ms), b.At(ms)) << ms;
        EXPECT_EQ(a.AllKeyframes(), b.AllKeyframes());
        EXPECT_EQ(a.HasAudio(), b.HasAudio());
        EXPECT_EQ(a.HasVideo(), b.HasVideo());
    }

    test::TempDir dir;
    test::TempDir cache;
    // Built from dir, so it has to be declared after it: members are initialised in declaration
    // order.
    std::string media = dir / "clip.mp4";
};

TEST_F(PeakCacheTest, ASecondScanOfTheSameFileReadsWhatTheFirstSaved) {
    const auto first = ScanMedia();
    ASSERT_EQ(first->State(), PeakState::Done);
    EXPECT_FALSE(first->FromCache());
    const auto key = MediaKeyOf(media);
    ASSERT_TRUE(key);
    EXPECT_EQ(cache.List(),
              std::vector<std::string>{std::filesystem::path(PeakCachePath(cache.path(), *key)).filename()});

    const auto second = ScanMedia();
    EXPECT_EQ(second->State(), PeakState::Done);
    EXPECT_TRUE(second->FromCache());
    ExpectSame(*first, *second);
}

TEST_F(PeakCacheTest, AChangedFileIsScannedAgain) {
    const auto first = ScanMedia();
    // The same bytes, another modification time.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    // UTIME_OMIT leaves the access time alone, and the modification time becomes 1000000 seconds
    // after the epoch.
    ASSERT_EQ(::utimensat(AT_FDCWD, media.c_str(), times, 0), 0);
    const auto second = ScanMedia();
    EXPECT_FALSE(second->FromCache());
    ExpectSame(*first, *second);
    // The changed time leads to a second cache file, and the first one stays beside it.
    EXPECT_EQ(cache.List().size(), 2u);
}

TEST_F(PeakCacheTest, ADamagedOrForeignCacheFileIsNotRead) {
    const auto first = ScanMedia();
    const auto key = MediaKeyOf(media);
    const std::string file = PeakCachePath(cache.path(), *key);

    // Only the path differs, and the file is opened by its real name, so the refusal must come
    // from comparing the key with what the file holds.
    MediaKey other = *key;
    other.path += "x";
    AudioPeaks foreign;
    EXPECT_FALSE(ReadPeakCache(file, other, foreign)) << "another medium whose name shares the hash";
    EXPECT_EQ(foreign.State(), PeakState::Scanning);

    // Losing the last 4 bytes must make the whole read fail, with no length left behind in the
    // peaks.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 4);
    AudioPeaks shortened;
    EXPECT_FALSE(ReadPeakCache(file, *key, shortened));
    EXPECT_EQ(shortened.LengthMs(), 0);
    // The key is unchanged, so this scan meets the shortened file, has to scan the medium instead
    // and writes to the same name.
    const auto again = ScanMedia();
    EXPECT_FALSE(again->FromCache());
    ExpectSame(*first, *again);
    // Saved afresh, whole.
    AudioPeaks reread;
    EXPECT_TRUE(ReadPeakCache(file, *key, reread));
}

TEST(PeakScan, WithoutACacheFolderNothingIsSaved) {
    test::TempDir home;
    // Points the user's cache location at an empty folder, so that anything saved there by default
    // would show up in the list.
    test::EnvOverride cacheHome("XDG_CACHE_HOME", home.path());
    Scan(BeepMedia::Path("beeps.wav"));
    EXPECT_TRUE(home.List().empty());
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Whatever stands at the cache file's path, the scan neither waits on it nor
// reads through it: the peaks are worked out afresh and saved in its place.
TEST_F(PeakCacheTest, AFifoOrALinkAtTheCachePathIsNeitherWaitedOnNorFollowed) {
    const auto first = ScanMedia();
    const std::string file = CacheFile();
    const std::string saved = dir / "saved.peaks";
    std::filesystem::rename(file, saved);
    for (const bool fifo : {true, false}) {
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(saved, file);  // a good file of this medium's
        auto peaks = std::make_shared<AudioPeaks>();
        {
            PeakScan scan(media, peaks, Options(0, PeakScanOptions{}.chunkMs, cache.path()));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (peaks->State() == PeakState::Scanning && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_NE(peaks->State(), PeakState::Scanning) << (fifo ? "waits on the FIFO" : "still scanning");
            // A reader held in open() is let go by a writer, so the test ends.
            for (int i = 0; fifo && peaks->State() == PeakState::Scanning && i < 100; ++i) {
                const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) ::close(writer);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        EXPECT_EQ(peaks->State(), PeakState::Done) << peaks->Error();
        EXPECT_FALSE(peaks->FromCache()) << (fifo ? "FIFO" : "read through the link");
        ExpectSame(*first, *peaks);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        std::filesystem::remove(file);
    }
}

// Cache files that claim more than any real one holds: a count of keyframes
// the size of the file only seems to back (a sparse file, 16 GB long), and a
// million keyframes in reverse order. Each is refused at once, taking no
// memory for what it claims, and the peaks are worked out afresh.
TEST_F(PeakCacheTest, ACacheFileThatClaimsTooMuchIsRefusedQuickly) {
    const auto first = ScanMedia();
    const std::string file = CacheFile();
    const auto key = *MediaKeyOf(media);
    std::string good;
    ASSERT_TRUE(ReadWholeFile(file, good));
    // The header: magic (8 bytes), byte order, flags, length, keyframe count, key length.
    constexpr std::size_t kCountAt = 20;
    std::uint32_t keyframes = 0;
    std::memcpy(&keyframes, good.data() + kCountAt, 4);
    ASSERT_EQ(keyframes, 3u);
    const std::string withoutKeyframes = good.substr(0, good.size() - 12);

    auto writeCount = [&](std::string bytes, std::uint32_t count) {
        std::memcpy(bytes.data() + kCountAt, &count, 4);
        return bytes;
    };
    // Sparse: the header's count of 2^32 - 1 keyframes, and a length to match.
    {
        test::WriteAll(file, writeCount(withoutKeyframes, 0xffffffffu));
        if (::truncate(file.c_str(), static_cast<off_t>(withoutKeyframes.size() + 4ull * 0xffffffffu)) != 0)
            GTEST_SKIP() << "this file system takes no sparse file of 16 GB";
    }
    std::string descending = writeCount(withoutKeyframes, 1'000'000);
    for (std::int32_t ms = 1'000'000; ms > 0; --ms) descending.append(reinterpret_cast<const char*>(&ms), 4);

    for (const std::string* hostile : std::vector<const std::string*>{nullptr, &descending}) {
        if (hostile) test::WriteAll(file, *hostile);
        const auto start = std::chrono::steady_clock::now();
        AudioPeaks refused;
        EXPECT_FALSE(ReadPeakCache(file, key, refused));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(refused.State(), PeakState::Scanning);
        EXPECT_EQ(refused.KeyframeCount(), 0u);
        const auto again = ScanMedia();
        EXPECT_EQ(again->State(), PeakState::Done) << again->Error();
        EXPECT_FALSE(again->FromCache());
        ExpectSame(*first, *again);
    }
    // A million in order is a real list, and is read.
    std::string ascending = writeCount(withoutKeyframes, 1'000'000);
    for (std::int32_t ms = 1; ms <= 1'000'000; ++ms) ascending.append(reinterpret_cast<const char*>(&ms), 4);
    test::WriteAll(file, ascending);
    AudioPeaks read;
    EXPECT_TRUE(ReadPeakCache(file, key, read));
    EXPECT_EQ(read.KeyframeCount(), 1'000'000u);
}

// The folder holds at most its limit: the files used least recently go
// first, a file read from counting as used; other files stay.
TEST_F(PeakCacheTest, TheCacheIsPrunedToItsLimitLeastRecentlyUsedFirst) {
    const std::string other = dir / "other.mp4";
    const std::string third = dir / "third.mp4";
    std::filesystem::copy_file(media, other);
    std::filesystem::copy_file(media, third);
    ScanMedia();
    const std::int64_t one = static_cast<std::int64_t>(std::filesystem::file_size(CacheFile()));
    test::WriteAll(cache / "notes.txt", "not a peak file");
    const auto scan = [&](const std::string& path) {
        PeakScanOptions options = Options(0, PeakScanOptions{}.chunkMs, cache.path());
        options.cacheLimitBytes = 2 * one + 100;
        return Scan(path, options);
    };
    const std::string mediaFile = CacheFile();
    const std::string otherFile = PeakCachePath(cache.path(), *MediaKeyOf(other));
    const std::string thirdFile = PeakCachePath(cache.path(), *MediaKeyOf(third));
    scan(other);
    ASSERT_TRUE(std::filesystem::exists(otherFile));
    // The medium's file is the older; a read makes it the newer.
    const auto age = [](const std::string& path, std::time_t seconds) {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    age(mediaFile, 1000);
    age(otherFile, 2000);
    EXPECT_TRUE(scan(media)->FromCache());
    scan(third);
    EXPECT_TRUE(std::filesystem::exists(mediaFile)) << "read last: used recently";
    EXPECT_FALSE(std::filesystem::exists(otherFile)) << "the least recently used";
    EXPECT_TRUE(std::filesystem::exists(thirdFile)) << "just saved";
    EXPECT_TRUE(std::filesystem::exists(cache / "notes.txt"));

    // Pruned directly: to nothing but the file kept.
    PrunePeakCache(cache.path(), 0, thirdFile);
    EXPECT_EQ(cache.List(), (std::vector<std::string>{std::filesystem::path(thirdFile).filename(), "notes.txt"}));
}

}  // namespace
}  // namespace cw
