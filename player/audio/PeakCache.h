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

// Fills peaks, still empty, with what the file holds for key and marks them
// done; false, leaving peaks as they were, when the file is missing, belongs
// to another key or is damaged.
bool ReadPeakCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks);
// Peaks that are done, written as one of the program's own files.
FileResult WritePeakCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks);

}  // namespace cw
