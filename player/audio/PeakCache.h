#pragma once
// The peaks of a medium kept between runs, one file per medium in the cache
// folder, named by a hash of the medium's path, size and modification time
// and holding all three, so a file changed since (or another one that
// happens to share the hash) is never read as this one's.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileIO.h"

namespace cw {

class AudioPeaks;

struct MediaKey {
    std::string path;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const MediaKey&) const = default;
};
// Nothing when the path names no regular file that can be examined.
std::optional<MediaKey> MediaKeyOf(const std::string& path);

// dir/<hash>.peaks
std::string PeakCachePath(const std::string& dir, const MediaKey& key);

// What the cache folder may hold in all; the files least recently used go
// first beyond it. No single file larger is read.
inline constexpr std::int64_t kPeakCacheLimitBytes = 500'000'000;

// Fills peaks, still empty, with what the file holds for key and marks them
// done, and marks the file used now; false, leaving peaks as they were, when
// the file is missing, no regular file (a link, a FIFO), larger than
// limitBytes, belongs to another key or is damaged. Never waits on the file
// and never takes more memory than its real length calls for.
bool ReadPeakCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks,
                   std::int64_t limitBytes = kPeakCacheLimitBytes);
// Peaks that are done, written as one of the program's own files; not when
// the file would be larger than limitBytes, since it would never be read.
FileResult WritePeakCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks,
                          std::int64_t limitBytes = kPeakCacheLimitBytes);
// The shot changes beside the peaks: dir/<hash>.shots, under the same key and
// the same care (never a link or a FIFO, never more than the file's length).
std::string ShotCachePath(const std::string& dir, const MediaKey& key);
// Puts the stored cuts into peaks (SetShots); false, leaving them unknown,
// when the file is missing, foreign or damaged.
bool ReadShotCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks);
// Peaks whose shots are known.
FileResult WriteShotCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks);
// Removes the peak and shot files of dir used least recently (by modification time)
// until those left hold at most limitBytes; keep stays whatever its age.
// Other files of the folder are left alone.
void PrunePeakCache(const std::string& dir, std::int64_t limitBytes, const std::string& keep = {});

}  // namespace cw
