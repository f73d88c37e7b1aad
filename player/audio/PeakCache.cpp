/*
 * Saves finished peaks to a file and reads them back, so that a medium need not be decoded again.
 * The file is a raw Header, the key text, one word per millisecond and the keyframe times, in that
 * order, and reader and writer must agree on it. Reading checks the header, the exact file size
 * and the whole key before it takes in the data, and touches the peaks only when everything has
 * been read.
 */
#include "player/audio/PeakCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "player/audio/AudioPeaks.h"

namespace cw {

namespace {

using Word = AudioPeaks::Word;

constexpr std::string_view kMagic = "CWPEAKS1";
// Written in the machine's own order; a file from a machine of the other
// order reads as damaged.
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr std::uint32_t kAudio = 1;
constexpr std::uint32_t kVideo = 2;

// Written and read as raw bytes: 8 + 5 * 4 = 28, with no padding between the fields. A change here
// changes the file format, so kMagic must change with it.
struct Header {
    char magic[8];
    std::uint32_t byteOrder;
    std::uint32_t flags;
    std::int32_t lengthMs;
    std::uint32_t keyframeCount;
    std::uint32_t keyBytes;
};

// A path cannot contain a zero byte, so with it as separator two different keys cannot give the
// same text.
std::string KeyText(const MediaKey& key) {
    return key.path + '\0' + std::to_string(key.size) + '\0' + std::to_string(key.modifiedNs);
}

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        // Through unsigned char, or a byte above 127 would be sign-extended and alter the upper
        // bits where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

class Reader {
public:
    explicit Reader(const std::string& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {}
    ~Reader() {
        if (fd_ >= 0) ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Open() const { return fd_ >= 0; }
    std::int64_t Size() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
    }
    bool Read(void* to, std::size_t n) {
        auto* at = static_cast<char*>(to);
        // One read may return less than asked, so it goes on until n is 0; the end of the file
        // before that counts as failure.
        while (n > 0) {
            const ssize_t got = ::read(fd_, at, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            at += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

}  // namespace

std::optional<MediaKey> MediaKeyOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return MediaKey{path, static_cast<std::int64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string PeakCachePath(const std::string& dir, const MediaKey& key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.peaks", static_cast<unsigned long long>(Hash(KeyText(key))));
    return dir + "/" + name;
}

bool ReadPeakCache(const std::string& file, const MediaKey& key, AudioPeaks& peaks) {
    Reader in(file);
    if (!in.Open()) return false;
    Header header{};
    if (!in.Read(&header, sizeof header)) return false;
    if (std::string_view(header.magic, sizeof header.magic) != kMagic || header.byteOrder != kByteOrder) return false;
    const std::string keyText = KeyText(key);
    if (header.keyBytes != keyText.size() || header.lengthMs < 0 || header.lengthMs > AudioPeaks::kMaxMs) return false;
    // Worked in 64 bits: a 40-byte key, 1000 ms and 5 keyframes give 28 + 40 + 4000 + 20 = 4088.
    // Since the file must really be that long, a damaged count is caught here, before memory is
    // taken for it.
    const std::int64_t expected = static_cast<std::int64_t>(sizeof header) + header.keyBytes +
                                  std::int64_t{header.lengthMs} * 4 + std::int64_t{header.keyframeCount} * 4;
    if (in.Size() != expected) return false;
    std::string storedKey(keyText.size(), '\0');
    if (!in.Read(storedKey.data(), storedKey.size()) || storedKey != keyText) return false;

    // Read in full before anything is shown: a short file leaves peaks as they were.
    std::vector<std::unique_ptr<Word[]>> pages;
    for (int from = 0; from < header.lengthMs; from += AudioPeaks::kPageMs) {
        auto page = AudioPeaks::NewPage();
        // For 70000 ms the second page gets 4464 words; the rest of it stays kUnknown from
        // NewPage.
        const int count = std::min(AudioPeaks::kPageMs, header.lengthMs - from);
        if (!in.Read(page.get(), static_cast<std::size_t>(count) * sizeof(Word))) return false;
        pages.push_back(std::move(page));
    }
    std::vector<std::int32_t> keyframes(header.keyframeCount);
    if (!in.Read(keyframes.data(), keyframes.size() * sizeof(std::int32_t))) return false;

    // No check can fail from here on. Finish comes last, so whoever sees Done sees the pages and
    // keyframes too.
    peaks.SetStreams(header.flags & kAudio, header.flags & kVideo);
    peaks.SetLengthMs(header.lengthMs);
    for (std::size_t i = 0; i < pages.size(); ++i) peaks.AdoptPage(static_cast<int>(i), std::move(pages[i]));
    for (const int ms : keyframes) peaks.AddKeyframe(ms);
    peaks.SetFromCache();
    peaks.Finish(PeakState::Done);
    return true;
}

FileResult WritePeakCache(const std::string& file, const MediaKey& key, const AudioPeaks& peaks) {
    const std::string keyText = KeyText(key);
    const std::vector<int> keyframes = peaks.AllKeyframes();
    Header header{};
    std::memcpy(header.magic, kMagic.data(), sizeof header.magic);
    header.byteOrder = kByteOrder;
    header.flags = (peaks.HasAudio() ? kAudio : 0u) | (peaks.HasVideo() ? kVideo : 0u);
    header.lengthMs = peaks.LengthMs();
    header.keyframeCount = static_cast<std::uint32_t>(keyframes.size());
    header.keyBytes = static_cast<std::uint32_t>(keyText.size());

    std::vector<std::string_view> parts;
    parts.emplace_back(reinterpret_cast<const char*>(&header), sizeof header);
    parts.emplace_back(keyText);
    // A page never reached is written as unknown milliseconds.
    const auto unknown = AudioPeaks::NewPage();
    // The parts only point at the header, the key, the pages and the keyframes, so all must stay
    // alive and unchanged until WriteOwnFile returns; hence the peaks must be finished.
    for (int from = 0; from < header.lengthMs; from += AudioPeaks::kPageMs) {
        std::span<const Word> words = peaks.PageWords(from / AudioPeaks::kPageMs);
        const Word* data = words.empty() ? unknown.get() : words.data();
        const int count = std::min(AudioPeaks::kPageMs, header.lengthMs - from);
        parts.emplace_back(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count) * sizeof(Word));
    }
    parts.emplace_back(reinterpret_cast<const char*>(keyframes.data()), keyframes.size() * sizeof(int));
    return WriteOwnFile(file, parts);
}

}  // namespace cw
