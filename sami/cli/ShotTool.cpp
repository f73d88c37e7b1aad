/*
 * Gives the shot change times of a video and turns them into lines of text. ShotsOfMedium asks the
 * cache first and runs the detector only on a miss, then stores the result; a failure comes back
 * as text in error, with shots left empty.
 */
#include "sami/cli/ShotTool.h"

#ifdef CUEWRIGHT_HAS_AUDIO
#include <atomic>
#include <optional>

#include "platform/Paths.h"
#include "player/audio/AudioPeaks.h"
#include "player/audio/FFmpegLibrary.h"
#include "player/audio/PeakCache.h"
#include "player/audio/ShotScan.h"
#endif

namespace cw {

ShotsRead ShotsOfMedium(const std::string& path) {
    ShotsRead read;
#ifdef CUEWRIGHT_HAS_AUDIO
    const std::optional<MediaKey> key = MediaKeyOf(path);
    if (!key) {
        read.error = path + " is not a media file";
        return read;
    }
    std::string dir;
    CacheDirectory(dir);  // left empty when the folder cannot be used
    // An empty name switches off both the read and the write below, and detection still runs.
    const std::string file = dir.empty() ? "" : ShotCachePath(dir, *key);
    AudioPeaks kept;
    if (!file.empty() && ReadShotCache(file, *key, kept)) {
        read.shots = {kept.AllShots(), kept.FrameUs()};
        return read;
    }
    // The filter's report of each change is not for a script's output.
    if (const FFmpeg* av = LoadFFmpeg()) av->av_log_set_level(AV_LOG_ERROR);
    ShotChanges shots;
    // Never set, so detection here runs to its end or to an error.
    const std::atomic<bool> stop{false};
    if (const char* error = DetectShots(path, shots, stop)) {
        read.error = path + ": " + error;
        return read;
    }
    kept.SetShots(shots.cuts, shots.frameUs);
    // A failed write is no error: the shots are returned all the same, and nothing is pruned.
    if (!file.empty() && WriteShotCache(file, *key, kept)) PrunePeakCache(dir, kPeakCacheLimitBytes, file);
    read.shots = {std::move(shots.cuts), shots.frameUs};
#else
    read.error = "this cuewright-sami was built without FFmpeg's libraries: " + path + " cannot be read";
#endif
    return read;
}

std::string ListShots(const ShotTimes& shots) {
    std::string out;
    for (const int ms : shots.cuts) out += std::to_string(ms) + "\n";
    return out;
}

}  // namespace cw
