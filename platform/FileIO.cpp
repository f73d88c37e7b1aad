#include "platform/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Translate.h"
#include "resources/Resources.h"

namespace cw {

namespace {

std::string WithPath(std::string_view format, const std::string& path) {
    std::string out(format);
    const auto at = out.find("%1");
    if (at != std::string::npos) out.replace(at, 2, path);
    return out;
}

FileResult Failure(int errnoValue, const std::string& path, FileOp op) {
    return FileResult{false, FileErrorMessage(errnoValue, path, op)};
}

// Closes on scope exit unless released.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the error close() gives.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

std::string DirName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the file they end in (which may not
// exist yet), so that saving replaces that file and the links survive.
// throughProc tells that a link on the way is in /proc, where a descriptor's
// link names an open file rather than a path.
bool ResolveLinks(const std::string& path, std::string& resolved, bool& throughProc, int& error) {
    resolved = path;
    throughProc = false;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(resolved.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;  // a new file (or a dangling link's target)
            error = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) return true;
        if (resolved.rfind("/proc/", 0) == 0) throughProc = true;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(resolved.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(n));
        resolved = (!target.empty() && target[0] == '/') ? target : DirName(resolved) + "/" + target;
    }
    error = ELOOP;
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Appended piece by piece: GCC 12 at -O3 takes "." + string for an
    // overlapping copy (-Wrestrict).
    std::string suffix(1, '.');
    suffix.append(std::to_string(::getpid())).append(".").append(std::to_string(counter++)).append(".");
    return suffix.append(std::to_string(now % 1000000007ULL)).append(".tmp");
}

// A name's first bytes, short enough that the suffixes added to it keep the
// whole within the file system's limit on one name.
std::string NameStem(const std::string& name) { return name.substr(0, 200); }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id a temp name made by UniqueSuffix carries, or 0 when the
// name is not one: "." stem "." pid "." counter "." stamp ".tmp".
long TempWriter(std::string_view name) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= kEnd.size() || name[0] != '.' || name.substr(name.size() - kEnd.size()) != kEnd) return 0;
    name.remove_suffix(kEnd.size());
    std::string_view fields[3];
    for (int i = 2; i >= 0; --i) {
        const auto dot = name.rfind('.');
        if (dot == std::string_view::npos || dot == 0) return 0;
        fields[i] = name.substr(dot + 1);
        name = name.substr(0, dot);
        if (!AllDigits(fields[i])) return 0;
    }
    long pid = 0;
    const auto res = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), pid);
    if (res.ec != std::errc() || pid <= 0 || pid > INT_MAX) return 0;
    return pid;
}

// The format with %1 and %2 replaced, neither inside the other's path.
std::string WithPaths(std::string_view format, const std::string& first, const std::string& second) {
    std::string out;
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '%' && at + 1 < format.size() && (format[at + 1] == '1' || format[at + 1] == '2')) {
            out += format[++at] == '1' ? first : second;
        } else {
            out += format[at];
        }
    }
    return out;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    const std::string dir = cwd;
    return dir == "/" ? "/" + path : dir + "/" + path;
}

// A writer that may still be at work: a process that exists, even one of
// another user's.
bool WriterMayBeAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// A save in place keeps two files in the state folder while the target may be
// partial: the copy of the new bytes, "<name>.<pid>.<n>.recovery", and its
// record, the copy's name with ".info", which is written first and names the
// writer and the file being written.
constexpr std::string_view kCopyEnd = ".recovery";
constexpr std::string_view kRecordEnd = ".recovery.info";

std::string RecordOf(const std::string& copy) { return copy + ".info"; }

struct CopyRecord {
    long writer = 0;
    unsigned long long device = 0, inode = 0;
    std::string target;  // absolute
    bool Names(const struct stat& st) const {
        return device == static_cast<unsigned long long>(st.st_dev) &&
               inode == static_cast<unsigned long long>(st.st_ino);
    }
};

// "<pid>\n<device> <inode>\n<target>", the target's bytes as they are.
std::string FormatRecord(const std::string& target, const struct stat& st) {
    return std::to_string(::getpid()) + "\n" + std::to_string(static_cast<unsigned long long>(st.st_dev)) + " " +
           std::to_string(static_cast<unsigned long long>(st.st_ino)) + "\n" + target;
}

std::optional<CopyRecord> ParseRecord(std::string_view text) {
    CopyRecord record;
    const auto number = [&text](auto& value, char end) {
        const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
        if (res.ec != std::errc() || res.ptr == text.data() + text.size() || *res.ptr != end) return false;
        text.remove_prefix(static_cast<std::size_t>(res.ptr - text.data()) + 1);
        return true;
    };
    if (!number(record.writer, '\n') || record.writer <= 0 || !number(record.device, ' ') ||
        !number(record.inode, '\n') || text.empty() || text[0] != '/')
        return std::nullopt;
    record.target = std::string(text);
    return record;
}

std::optional<CopyRecord> ReadRecord(const std::string& record) {
    std::string text;
    if (!ReadWholeFile(record, text)) return std::nullopt;
    return ParseRecord(text);
}

void RemoveCopyAndRecord(const std::string& copy) {
    ::unlink(copy.c_str());
    ::unlink(RecordOf(copy).c_str());
}

// The copies in dir, each with its record, of the records that can be read.
template <typename Visit>
void ForEachRecord(const std::string& dir, Visit visit) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) return;
    std::vector<std::string> records;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() > kRecordEnd.size() && name.ends_with(kRecordEnd)) records.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : records) {
        const std::string record = dir + "/" + name;
        if (const std::optional<CopyRecord> parsed = ReadRecord(record))
            visit(record.substr(0, record.size() - (kRecordEnd.size() - kCopyEnd.size())), *parsed);
    }
}

// The copy and its record for a save in place of the file st describes,
// shown as shownPath and recorded as target: the record first, so that a copy
// never goes without one, and the folder synced, so that both outlast a
// crash of the machine.
FileResult SaveRecoveryCopy(const std::string& shownPath, const std::string& target, const struct stat& st,
                            std::string_view bytes, std::string& copy) {
    static std::atomic<unsigned> counter{0};
    std::string dir;
    if (!StateDirectory(dir))
        return FileResult{false, WithPaths(TranslateText("Resources", res::kRecoveryCopyNotWritten),
                                           StateDirectoryPath(), shownPath)};
    copy = dir + "/" + NameStem(BaseName(target)) + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
           std::string(kCopyEnd);
    if (!WriteOwnFile(RecordOf(copy), FormatRecord(target, st)) || !WriteOwnFile(copy, bytes)) {
        RemoveCopyAndRecord(copy);
        return FileResult{false, WithPaths(TranslateText("Resources", res::kRecoveryCopyNotWritten), dir, shownPath)};
    }
    if (Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folder.get() >= 0) ::fsync(folder.get());
    return {};
}

// Once a save in place has completed, the copies of this file that earlier
// saves left (this process's failed ones, those of writers that are gone) hold
// nothing the file needs.
void RemoveCopiesOfSavedFile(const struct stat& saved) {
    std::string dir;
    if (!StateDirectory(dir)) return;
    const long self = ::getpid();
    ForEachRecord(dir, [&](const std::string& copy, const CopyRecord& record) {
        if (record.Names(saved) && (record.writer == self || !WriterMayBeAlive(record.writer)))
            RemoveCopyAndRecord(copy);
    });
}

// A regular file rewritten through its own inode: the copy first, room for
// the new length next (a full disk stops the save before any old byte is
// touched), then the bytes, the new end and fsync; the copy goes only then.
// A write that fails once bytes may have landed keeps the copy and names it.
FileResult WriteRegularInPlace(const std::string& openPath, const std::string& shownPath, const std::string& target,
                               const struct stat& st, std::string_view bytes) {
    std::string copy;
    if (FileResult saved = SaveRecoveryCopy(shownPath, target, st, bytes, copy); !saved) return saved;
    Fd fd(::open(openPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    auto fail = [&](int err, bool keepCopy) {
        FileResult result = Failure(err, shownPath, FileOp::Save);
        if (keepCopy)
            result.message.append("\n").append(WithPath(TranslateText("Resources", res::kRecoveryCopyKept), copy));
        else
            RemoveCopyAndRecord(copy);
        return result;
    };
    if (fd.get() < 0) return fail(errno, false);
    if (::fstat(fd.get(), &opened) != 0) return fail(errno, false);
    // Replaced since it was looked at: the record names the file written.
    if ((opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) &&
        !WriteOwnFile(RecordOf(copy), FormatRecord(target, opened))) {
        RemoveCopyAndRecord(copy);
        return FileResult{
            false, WithPaths(TranslateText("Resources", res::kRecoveryCopyNotWritten), DirName(copy), shownPath)};
    }
    const auto oldSize = static_cast<std::size_t>(opened.st_size > 0 ? opened.st_size : 0);
    if (bytes.size() > oldSize &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldSize),
                    static_cast<off_t>(bytes.size() - oldSize)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return fail(errno, false);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno, true);
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) return fail(errno, true);
    if (::fsync(fd.get()) != 0) return fail(errno, true);
    if (fd.Close() != 0) return fail(errno, true);
    RemoveCopyAndRecord(copy);
    RemoveCopiesOfSavedFile(opened);
    return {};
}

// 0 when this user may write over the file st describes, else why not. Root
// may write any file, but one without a write permission bit was made
// read-only on purpose and is refused to root as well.
int OverwriteDenied(const std::string& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

// A FIFO, a device or a terminal takes the bytes as a stream.
FileResult WriteStream(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return Failure(errno, path, FileOp::Save);
    if (!WriteAll(fd.get(), bytes)) return Failure(errno, path, FileOp::Save);
    if (fd.Close() != 0) return Failure(errno, path, FileOp::Save);
    return {};
}

enum class Replaced { Done, Failed, Refused };

// A temp file beside target, renamed over it. keep holds the bits, owner and
// group of the file replaced (null for a new file; owner and group are kept
// only when keepOwner). Refused: the folder takes no new file, or the new one
// could not be given the old owner; nothing was changed.
Replaced ReplaceByRename(const std::string& target, const std::string& shownPath,
                         std::span<const std::string_view> parts, const struct stat* keep, bool keepOwner,
                         FileResult& result) {
    const std::string dir = DirName(target);
    RemoveStaleTempFiles(dir);
    // A new file gets the usual 0666 less the umask; a replaced one its own bits.
    const mode_t createMode = keep ? S_IRUSR | S_IWUSR : 0666;
    std::string temp;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temp = dir + "/." + NameStem(BaseName(target)) + UniqueSuffix();
        rawFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (rawFd < 0 && errno != EEXIST) break;
    }
    if (rawFd < 0) {
        const int err = errno;
        result = Failure(err, shownPath, FileOp::Save);
        return keep && (err == EACCES || err == EPERM) ? Replaced::Refused : Replaced::Failed;
    }
    Fd fd(rawFd);
    auto drop = [&](int err) {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temp.c_str());
        result = Failure(err, shownPath, FileOp::Save);
        return Replaced::Failed;
    };
    if (keep && keepOwner) {
        struct stat made {};
        if (::fstat(fd.get(), &made) != 0) return drop(errno);
        if ((made.st_uid != keep->st_uid || made.st_gid != keep->st_gid) &&
            ::fchown(fd.get(), keep->st_uid, keep->st_gid) != 0) {
            drop(errno);
            return Replaced::Refused;
        }
    }
    if (keep && ::fchmod(fd.get(), keep->st_mode & 07777) != 0) return drop(errno);
    for (const std::string_view bytes : parts)
        if (!WriteAll(fd.get(), bytes)) return drop(errno);
    if (::fsync(fd.get()) != 0) return drop(errno);
    if (fd.Close() != 0) return drop(errno);
    // The directory is not synced: after a crash the name holds the old or
    // the new file, both complete, and that sync would cost more than the
    // rest of an autosave tick.
    if (::rename(temp.c_str(), target.c_str()) != 0) return drop(errno);
    result = {};
    return Replaced::Done;
}

}  // namespace

std::string FileErrorMessage(int errnoValue, const std::string& path, FileOp op) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            return WithPath(Translate("FileIO", "%1 파일을 찾을 수 없습니다."), path);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:  // a folder given as a file is refused like a locked one
            return WithPath(Translate("FileIO", "%1에 접근할 수 없습니다."), path);
        case EBUSY:
        case ETXTBSY:
            return WithPath(Translate("FileIO", "%1 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다."), path);
        default:
            return op == FileOp::Open ? Translate("FileIO", "문서를 열지 못했습니다.")
                                      : Translate("FileIO", "문서를 저장하지 못했습니다.");
    }
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Failure(errno, path, FileOp::Open);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Failure(errno, path, FileOp::Open);
    if (S_ISDIR(st.st_mode)) return Failure(EISDIR, path, FileOp::Open);

    // The size is only a hint: files that report 0 (or grow) are read to EOF.
    std::size_t used = 0;
    bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return Failure(error, path, FileOp::Open);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return {};
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return Failure(ENOENT, path, FileOp::Save);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failure(errno, path, FileOp::Save);
    if (exists && S_ISDIR(st.st_mode)) return Failure(EISDIR, path, FileOp::Save);
    // Renaming over a FIFO or a device would put a plain file in its place.
    if (exists && !S_ISREG(st.st_mode)) return WriteStream(path, bytes);

    std::string target;
    bool throughProc = false;
    int error = 0;
    if (!ResolveLinks(path, target, throughProc, error)) return Failure(error, path, FileOp::Save);
    if (throughProc) {
        // A descriptor's link (/dev/stdout to a file) names an open file,
        // not a path to rename over: the file is written through it.
        if (!exists) return Failure(ENOENT, path, FileOp::Save);
        if (const int denied = OverwriteDenied(path, st); denied != 0) return Failure(denied, path, FileOp::Save);
        char real[PATH_MAX];
        return WriteRegularInPlace(path, path, ::realpath(path.c_str(), real) != nullptr ? real : path, st, bytes);
    }
    FileResult result;
    if (!exists) {
        ReplaceByRename(target, path, {&bytes, 1}, nullptr, false, result);
        return result;
    }
    // Renaming over the file would have needed only the folder's permission.
    if (const int denied = OverwriteDenied(target, st); denied != 0) return Failure(denied, path, FileOp::Save);
    // Replacing one name of several would split the file in two.
    if (st.st_nlink > 1 || ReplaceByRename(target, path, {&bytes, 1}, &st, true, result) == Replaced::Refused)
        return WriteRegularInPlace(target, path, AbsolutePath(path), st, bytes);
    return result;
}

FileResult WriteOwnFile(const std::string& path, std::string_view bytes) { return WriteOwnFile(path, {&bytes, 1}); }

FileResult WriteOwnFile(const std::string& path, std::span<const std::string_view> parts) {
    if (path.empty()) return Failure(ENOENT, path, FileOp::Save);
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Failure(EISDIR, path, FileOp::Save);
    FileResult result;
    ReplaceByRename(path, path, parts, exists && S_ISREG(st.st_mode) ? &st : nullptr, false, result);
    return result;
}

void RemoveStaleTempFiles(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) return;
    const pid_t self = ::getpid();
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(folder)) {
        const long writer = TempWriter(entry->d_name);
        if (writer == 0 || writer == self) continue;
        // A process that exists (even one of another user's) may still be writing.
        if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != user) continue;
        ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

bool MayWriteOver(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && OverwriteDenied(path, st) == 0;
}

std::vector<RecoveryCopy> FindRecoveryCopies() {
    std::vector<RecoveryCopy> found;
    std::string dir;
    if (!StateDirectory(dir)) return found;
    ForEachRecord(dir, [&](const std::string& copy, const CopyRecord& record) {
        if (WriterMayBeAlive(record.writer)) return;
        struct stat copied {};
        if (::stat(copy.c_str(), &copied) != 0) {
            // Killed before the copy was complete: the file was not touched.
            if (errno == ENOENT) ::unlink(RecordOf(copy).c_str());
            return;
        }
        std::string bytes;
        if (!ReadWholeFile(copy, bytes)) return;
        struct stat now {};
        if (::stat(record.target.c_str(), &now) == 0) {
            std::string held;
            // Saved over since by a new file, or holding the copy's bytes:
            // the save the copy was for is not needed any more.
            if (!record.Names(now) || (ReadWholeFile(record.target, held) && held == bytes)) {
                RemoveCopyAndRecord(copy);
                return;
            }
        }
        found.push_back({copy, record.target, static_cast<std::int64_t>(copied.st_mtime)});
    });
    std::sort(found.begin(), found.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.savedAt < b.savedAt; });
    return found;
}

void RemoveRecoveryCopy(const std::string& copy) { RemoveCopyAndRecord(copy); }

FileResult RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno, path, FileOp::Save);
    return {};
}

}  // namespace cw
