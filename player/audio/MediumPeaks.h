#pragma once
// The peaks of the medium the player has open, for the waveform lane.
//
//     cw::MediumPeaks peaks(notify);   // notify: a scan's news, on its thread
//     peaks.Open(path);                // "" for none; returns at once
//     peaks.Peaks();                   // null while nothing is open
//
// A medium opened is scanned in the background (player/audio/PeakScan.h):
// its peaks are read from the cache folder when they were saved there for
// the same path, size and modification time, else worked out and saved once
// finished. Only files are scanned: a stream or a device is not read a
// second time. Opening another medium, or none, stops the scan before.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cw {

class AudioPeaks;
class PeakScan;

class MediumPeaks {
public:
    // notify runs on a scan's thread once the streams of the medium are known
    // and once its peaks are finished. Peaks are kept in the user's cache
    // folder, or nowhere when it cannot be used.
    explicit MediumPeaks(std::function<void()> notify = {});
    // Peaks kept in cacheDir; empty: nowhere.
    MediumPeaks(std::function<void()> notify, std::string cacheDir);
    ~MediumPeaks();
    MediumPeaks(const MediumPeaks&) = delete;
    MediumPeaks& operator=(const MediumPeaks&) = delete;

    // The next opens find the video's shot changes too, after the peaks.
    void SetFindShots(bool on) { findShots_ = on; }
    void Open(const std::string& path);
    std::shared_ptr<const AudioPeaks> Peaks() const { return peaks_; }
    // Until the current scan ends (tests).
    void Wait();

private:
    std::function<void()> notify_;
    // Nothing: the user's cache folder, looked up (and made) at each open.
    std::optional<std::string> cacheDir_;
    bool findShots_ = false;
    std::shared_ptr<AudioPeaks> peaks_;
    std::unique_ptr<PeakScan> scan_;
};

}  // namespace cw
