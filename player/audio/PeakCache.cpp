/*
 * Stores a medium's peaks and shot changes as binary files and reads them back only when they
 * match exactly. Both kinds share one shape: a fixed header, the key text, then four-byte values,
 * under a name made by hashing that same key text. Reading goes from cheap checks to costly ones
 * (header, exact file length, key, data) and hands results to AudioPeaks only after the last byte
 * has passed. Each successful read refreshes the file's modification time, which pruning then uses
 * as its order of removal.
 */
#include "player/audio/PeakCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <tuple>
#include <vector>

#include "player/audio/AudioPeaks.h"

namespace cw {

namespace {

using Word = AudioPeaks::Word;

// Eight characters, filling the header's magic field exactly; no terminating zero is stored.
constexpr std::string_view kMagic = "CWPEAKS1";
// Written in the machine's own order; a file from a machine of the other
// order reads as damaged.
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr std::uint32_t kAudio = 1;
constexpr std::uint32_t kVideo = 2;

// These bytes go to disk as they lie in memory, so field order and sizes are the file format.
// Eight characters and five four-byte fields make 28 bytes with no padding. The key text, one word
// per millisecond and the keyframes follow in that order.
struct Header {
    char magic[8];
    std::uint32_t byteOrder;
    std::uint32_t flags;
    std::int32_t lengthMs;
    std::uint32_t keyframeCount;
    std::uint32_t keyBytes;
};

// The zero bytes keep the fields apart, since a path cannot contain one: without them path "a1"
// with size 2 and path "a" with size 12 would give the same text.
std::string KeyText(const MediaKey& key) {
    return key.path + '\0' + std::to_string(key.size) + '\0' + std::to_string(key.modifiedNs);
}

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended
        // and flip the upper bits too, giving another file name for the same key.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Owns one descriptor for reading a cache file from front to back. Call Read only once Open has
// returned true.
class Reader {
public:
    // Without O_NONBLOCK a FIFO planted at the path would hold open() until
    // some writer came; a link is never followed.
    explicit Reader(const std::string& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)) {
        struct stat st {};
        // Size stays -1 unless the file opened, could be examined and is regular, so this one
        // value also answers Open. An empty regular file has size 0 and counts as open.
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
    }
    ~Reader() {
        if (fd_ >= 0) ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Open, and a regular file.
    bool Open() const { return size_ >= 0; }
    std::int64_t Size() const { return size_; }
    // Delivers all n bytes or fails. A short read continues where it stopped and an interrupted
    // one is retried, while the end of the file before n bytes counts as failure.
    bool Read(void* to, std::size_t n) {
        auto* at = static_cast<char*>(to);
        while (n > 0) {
            const ssize_t got = ::read(fd_, at, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            at += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }
    // The modification time is the time of last use, for pruning.
    void MarkUsed() const { ::futimens(fd_, nullptr); }

private:
    int fd_;
    std::int64_t size_ = -1;
};

// count keyframes, each later than the one before; a run out of order (the
// zeros of a hole, say) ends the reading at the piece it is found in.
bool ReadKeyframes(Reader& in, std::uint32_t count, std::vector<int>& keyframes) {
    // The vector grows only as values arrive and pass the order check, so a large count alone
    // reserves no memory. A count of 20000 is read as 16384 values and then 3616, through a 64 KiB
    // buffer on the stack.
    constexpr std::size_t kPiece = 16384;
    std::int32_t piece[kPiece];
    keyframes.clear();
    for (std::size_t left = count; left > 0;) {
        const std::size_t n = std::min(left, kPiece);
        if (!in.Read(piece, n * sizeof(std::int32_t))) return false;
        for (std::size_t i = 0; i < n; ++i) {
            // Equal neighbours are refused as well, so in a run of zeros the second one ends the
            // reading. The first value has nothing to be compared with and may be any number.
            if (!keyframes.empty() && piece[i] <= keyframes.back()) return false;
            keyframes.push_back(piece[i]);
        }
        left -= n;
    }
    return true;
}

bool IsPeakFileName(std::string_view name) {
    constexpr std::string_view kSuffix = ".peaks";
    constexpr std::string_view kShots = ".shots";
    // Both suffixes are six characters long, so one length test, 22 in all, serves for either.
    // Upper-case digits are refused below because CachePath writes lower case only.
    if (name.size() != 16 + kSuffix.size() || !(name.ends_with(kSuffix) || name.ends_with(kShots))) return false;
    return std::all_of(name.begin(), name.begin() + 16,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

constexpr std::string_view kShotMagic = "CWSHOTS1";
// The cuts of a day of 240 frames a second, at most.
constexpr std::uint32_t kMostShots = 24u * 3600u * 240u;

// The shot file's counterpart of Header, 24 bytes without padding and likewise written as it lies
// in memory.
struct ShotHeader {
    char magic[8];
    std::uint32_t byteOrder;
    std::uint32_t keyBytes;
    std::uint32_t count;
    std::int32_t frameUs;
};

std::string CachePath(const std::string& dir, const MediaKey& key, const char* suffix) {
    char name[40];
    // Zero padding keeps the hash at 16 digits whatever its value, the length IsPeakFileName
    // expects. With the suffix and the terminator that takes 23 of the 40 characters.
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(Hash(KeyText(key))), suffix);
    return dir + "/" + name;
}

// The exact length a peak file must have. With a key of 30 bytes, 1000 ms and 2 keyframes that is
// 28 + 30 + 4000 + 8 = 4066 bytes. The sum is done in 64 bits so that a long medium cannot
// overflow it.
std::int64_t FileBytes(const Header& header, std::size_t keyframes) {
    return static_cast<std::int64_t>(sizeof header) + header.keyBytes + std::int64_t{header.lengthMs} * 4 +
           static_cast<std::int64_t>(keyframes) * 4;
}

}  // namespace

std::optional<MediaKey> MediaKeyOf(const std::string& path) {
    // stat follows links, so a linked medium is keyed by its target's size and time but by the
    // path as it was given.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return MediaKey{path, static_cast<std::int64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string PeakCachePath(const std::string& dir, const MediaKey& key) { return CachePath(dir, key, ".peaks"); }

std::string ShotCachePath(const std::string& dir, const MediaKey& key) { return CachePath(dir, key, ".shots"); }

bool ReadShotCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks) {
    Reader in(file);
    if (!in.Open()) return false;
    ShotHeader header{};
    if (!in.Read(&header, sizeof header)) return false;
    if (std::string_view(header.magic, sizeof header.magic) != kShotMagic || header.byteOrder != kByteOrder)
        return false;
    const std::string keyText = KeyText(key);
    // A count of 0 passes: a video found to have no cuts is stored as such and need not be scanned
    // again.
    if (header.keyBytes != keyText.size() || header.count > kMostShots || header.frameUs < 0) return false;
    if (in.Size() != static_cast<std::int64_t>(sizeof header) + header.keyBytes + std::int64_t{header.count} * 4)
        return false;
    std::string storedKey(keyText.size(), '\0');
    // The name is only a hash, so the full key decides whether the file belongs to this medium.
    if (!in.Read(storedKey.data(), storedKey.size()) || storedKey != keyText) return false;
    std::vector<int> cuts;
    if (!ReadKeyframes(in, header.count, cuts)) return false;
    peaks.SetShots(std::move(cuts), header.frameUs);
    in.MarkUsed();
    return true;
}

FileResult WriteShotCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks) {
    const std::string keyText = KeyText(key);
    const std::vector<int> cuts = peaks.AllShots();
    ShotHeader header{};
    std::memcpy(header.magic, kShotMagic.data(), sizeof header.magic);
    header.byteOrder = kByteOrder;
    header.keyBytes = static_cast<std::uint32_t>(keyText.size());
    // Capped at the most ReadShotCache accepts; cuts beyond that are left out, and the last part
    // below is sized by this count, not by the vector.
    header.count = static_cast<std::uint32_t>(std::min<std::size_t>(cuts.size(), kMostShots));
    header.frameUs = peaks.FrameUs();
    // The parts only point into header, keyText and cuts, which therefore have to outlive the
    // write.
    const std::string_view parts[] = {
        {reinterpret_cast<const char*>(&header), sizeof header},
        keyText,
        {reinterpret_cast<const char*>(cuts.data()), header.count * sizeof(int)},
    };
    return WriteOwnFile(file, parts);
}

bool ReadPeakCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks, std::int64_t limitBytes) {
    Reader in(file);
    if (!in.Open() || in.Size() > limitBytes) return false;
    Header header{};
    if (!in.Read(&header, sizeof header)) return false;
    if (std::string_view(header.magic, sizeof header.magic) != kMagic || header.byteOrder != kByteOrder) return false;
    const std::string keyText = KeyText(key);
    // The length is checked before it is used for the size sum and the page loop; a negative one
    // would make both meaningless.
    if (header.keyBytes != keyText.size() || header.lengthMs < 0 || header.lengthMs > AudioPeaks::kMaxMs) return false;
    // Every count is bounded by the length: nothing is taken for more than
    // the file holds.
    if (in.Size() != FileBytes(header, header.keyframeCount)) return false;
    std::string storedKey(keyText.size(), '\0');
    if (!in.Read(storedKey.data(), storedKey.size()) || storedKey != keyText) return false;

    // Read in full before anything is shown: a short file leaves peaks as they were.
    std::vector<std::unique_ptr<Word[]>> pages;
    for (int from = 0; from < header.lengthMs; from += AudioPeaks::kPageMs) {
        auto page = AudioPeaks::NewPage();
        // The last page may be partly filled: only the milliseconds up to the length are in the
        // file, and the rest keep what NewPage gave them.
        const int count = std::min(AudioPeaks::kPageMs, header.lengthMs - from);
        if (!in.Read(page.get(), static_cast<std::size_t>(count) * sizeof(Word))) return false;
        pages.push_back(std::move(page));
    }
    std::vector<int> keyframes;
    if (!ReadKeyframes(in, header.keyframeCount, keyframes)) return false;

    // From here on nothing can be refused. Finish comes after the streams, length, pages and
    // keyframes so that the peaks are not marked done before their contents are in.
    peaks.SetStreams(header.flags & kAudio, header.flags & kVideo);
    peaks.SetLengthMs(header.lengthMs);
    for (std::size_t i = 0; i < pages.size(); ++i) peaks.AdoptPage(static_cast<int>(i), std::move(pages[i]));
    peaks.AdoptKeyframes(std::move(keyframes));
    peaks.SetFromCache();
    peaks.Finish(PeakState::Done);
    in.MarkUsed();
    return true;
}

FileResult WritePeakCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks,
                          std::int64_t limitBytes) {
    const std::string keyText = KeyText(key);
    const std::vector<int> keyframes = peaks.AllKeyframes();
    Header header{};
    std::memcpy(header.magic, kMagic.data(), sizeof header.magic);
    header.byteOrder = kByteOrder;
    header.flags = (peaks.HasAudio() ? kAudio : 0u) | (peaks.HasVideo() ? kVideo : 0u);
    header.lengthMs = peaks.LengthMs();
    header.keyframeCount = static_cast<std::uint32_t>(keyframes.size());
    header.keyBytes = static_cast<std::uint32_t>(keyText.size());
    // Tested before any part is gathered, with the same sum the reader uses, so a file written
    // under a limit also fits when read under it.
    if (FileBytes(header, keyframes.size()) > limitBytes) return {false, FileErrorMessage(EFBIG, file, FileOp::Save)};

    // Views only: the header, key, keyframes, AudioPeaks pages and the blank page must all stay in
    // place until WriteOwnFile returns.
    std::vector<std::string_view> parts;
    parts.emplace_back(reinterpret_cast<const char*>(&header), sizeof header);
    parts.emplace_back(keyText);
    // A page never reached is written as unknown milliseconds.
    const auto unknown = AudioPeaks::NewPage();
    for (int from = 0; from < header.lengthMs; from += AudioPeaks::kPageMs) {
        std::span<const Word> words = peaks.PageWords(from / AudioPeaks::kPageMs);
        const Word* data = words.empty() ? unknown.get() : words.data();
        const int count = std::min(AudioPeaks::kPageMs, header.lengthMs - from);
        parts.emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count) * sizeof(Word));
    }
    parts.emplace_back(reinterpret_cast<const char*>(keyframes.data()), keyframes.size() * sizeof(int));
    return WriteOwnFile(file, parts);
}

void PrunePeakCache(const std::string& dir, std::int64_t limitBytes, const std::string& keep) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    // When keep has no slash, rfind gives npos and adding 1 wraps to 0, so the whole string is
    // taken; an empty keep matches no file.
    const std::string keepName = keep.substr(keep.rfind('/') + 1);
    struct Entry {
        std::string name;
        std::int64_t bytes;
        struct timespec used;
    };
    std::vector<Entry> entries;
    std::int64_t total = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsPeakFileName(entry->d_name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        total += st.st_size;
        // The kept file counts towards the total but is never listed for removal, so the others
        // make room for it. If it alone exceeds the limit, all the others are tried and the total
        // stays above.
        if (entry->d_name != keepName) entries.push_back({entry->d_name, st.st_size, st.st_mtim});
    }
    // Oldest first, down to the nanosecond; the name settles ties so that the order does not
    // depend on how the folder is listed.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.used.tv_sec, a.used.tv_nsec, a.name) < std::tie(b.used.tv_sec, b.used.tv_nsec, b.name);
    });
    for (const Entry& entry : entries) {
        if (total <= limitBytes) break;
        // Only a removal that succeeded lowers the total; after a failure the loop goes on to the
        // next oldest. With a limit of 500 and files of 300, 200 and 100 bytes, oldest first,
        // removing the first brings 600 down to 300 and the loop stops.
        if (::unlinkat(::dirfd(folder), entry.name.c_str(), 0) == 0) total -= entry.bytes;
    }
    ::closedir(folder);
}

}  // namespace cw
