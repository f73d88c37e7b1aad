#pragma once
// The shot changes of a medium's video: every frame decoded, scaled down
// and handed to FFmpeg's scene-change filter (scdet), which scores how much
// each picture differs from the one before beyond the usual change between
// frames. A keyframe is no cut: an encoder with a fixed picture group puts
// them where the count says, not where the picture changes.
//
//     cw::ShotChanges shots;
//     if (const char* error = cw::DetectShots(path, shots, stop)) ...
#include <atomic>
#include <string>
#include <vector>

namespace cw {

struct ShotChanges {
    // The time of the first frame after each cut, in ms from the medium's
    // start as the player counts it (rounded down, as the keyframes are), in
    // order.
    std::vector<int> cuts;
    // One frame in microseconds; 0 when the stream gives no frame rate.
    int frameUs = 0;
};

struct ShotScanOptions {
    // The picture the filter sees, in pixels across (the height keeps the
    // aspect); the cuts of a 720p video come out the same at a quarter.
    int width = 320;
    // scdet's score, 0 to 100, from which a change is a cut (its default).
    double threshold = 10;
    // Decoding threads; at a low priority beside playback.
    int threads = 2;
};

// Fills shots; null when done, else why not. Stops soon after stop is set
// (then "stopped"). Runs on the caller's thread.
const char* DetectShots(const std::string& path, ShotChanges& shots, const std::atomic<bool>& stop,
                        const ShotScanOptions& options = {});

}  // namespace cw
