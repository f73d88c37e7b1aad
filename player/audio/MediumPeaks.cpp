/*
 * Holds at most one background scan and the peaks it fills. Open replaces both, handing the scan
 * shared ownership of the peaks, while Wait joins the current scan.
 */
#include "player/audio/MediumPeaks.h"

#include "platform/Paths.h"
#include "player/audio/AudioPeaks.h"
#include "player/audio/PeakCache.h"
#include "player/audio/PeakScan.h"

namespace cw {

MediumPeaks::MediumPeaks(std::function<void()> notify) : notify_(std::move(notify)) {}

MediumPeaks::MediumPeaks(std::function<void()> notify, std::string cacheDir)
    : notify_(std::move(notify)), cacheDir_(std::move(cacheDir)) {}

MediumPeaks::~MediumPeaks() = default;

void MediumPeaks::Open(const std::string& path) {
    // The scan goes first: destroying it sets its stop flag and joins its thread, so nothing still
    // fills the old peaks when they are dropped.
    scan_.reset();
    peaks_.reset();
    if (path.empty() || !MediaKeyOf(path)) return;
    PeakScanOptions options;
    if (cacheDir_)
        options.cacheDir = *cacheDir_;
    else
        CacheDirectory(options.cacheDir);  // left empty when the folder cannot be used
    options.notify = notify_;
    options.findShots = findShots_;
    peaks_ = std::make_shared<AudioPeaks>();
    scan_ = std::make_unique<PeakScan>(path, peaks_, std::move(options));
}

void MediumPeaks::Wait() {
    if (scan_) scan_->Wait();
}

}  // namespace cw
