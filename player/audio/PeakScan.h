#pragma once
// Works out a medium's peaks and keyframes in the background.
//
//     auto peaks = std::make_shared<cw::AudioPeaks>();
//     cw::PeakScan scan(path, peaks, {.cacheDir = dir});   // returns at once
//
// Times are milliseconds from the medium's start, as the player counts them.
// One thread reads the audio packets in order and hands them out in pieces
// of chunkMs to decoding threads, each piece with a few packets of the one
// before it so that the decoder has settled by the piece's first
// millisecond; the pieces are taken in order, so the peaks fill in from the
// start. Another thread reads the video packets alone and keeps the times
// of those the demuxer flags as keyframes (nothing is decoded). The threads
// run at a low priority, beside playback.
//
// With findShots, the same thread then finds the video's shot changes.
//
// With a cache folder, peaks saved for the same path, size and modification
// time are read instead, and finished peaks are saved; the folder is then
// pruned to its limit, the files used least recently first.
//
// Nothing thrown on the scan's threads leaves them: the peaks end failed
// ("the peaks could not be worked out") and the rest of the program goes on.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "player/audio/AudioPeaks.h"
#include "player/audio/PeakCache.h"

namespace cw {

struct PeakScanOptions {
    // Decoding threads; 0: one less than the machine has, at most 4.
    int threads = 0;
    int chunkMs = 20000;
    // Empty: nothing is read from or saved to a cache.
    std::string cacheDir;
    std::int64_t cacheLimitBytes = kPeakCacheLimitBytes;
    // Called on the scan's thread once the streams are known, once the
    // peaks are finished (done, failed or stopped) and once the shot changes
    // are known.
    std::function<void()> notify;
    // After the peaks, the shot changes of the video (player/audio/ShotScan.h),
    // from the cache folder or worked out and saved there.
    bool findShots = false;
};

class PeakScan {
public:
    PeakScan(std::string path, std::shared_ptr<AudioPeaks> peaks, PeakScanOptions options = {});
    // Stops the work where it is and waits for the threads.
    ~PeakScan();
    PeakScan(const PeakScan&) = delete;
    PeakScan& operator=(const PeakScan&) = delete;

    // Until the peaks are done or failed, and the shots known where asked
    // for (benchmarks, tests).
    void Wait();

private:
    void Run();
    void Scan();
    void Finish(PeakState state, const char* error = "");
    void ScanShots(const std::string& cacheFile, const MediaKey& key);
    void Notify() const;

    std::string path_;
    std::shared_ptr<AudioPeaks> peaks_;
    PeakScanOptions options_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace cw
