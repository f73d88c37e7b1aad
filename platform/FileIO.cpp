#include "platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>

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
bool ResolveLinks(const std::string& path, std::string& resolved, int& error) {
    resolved = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(resolved.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;  // a new file (or a dangling link's target)
            error = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) return true;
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
    return "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + "." +
           std::to_string(now % 1000000007ULL) + ".tmp";
}

}  // namespace

std::string FileErrorMessage(int errnoValue, const std::string& path, FileOp op) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            return WithPath("%1 was not found.", path);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:  // what the framework reported for a folder given as a file
            return WithPath("Access to %1 was denied.", path);
        case EBUSY:
        case ETXTBSY:
            return WithPath("A sharing violation occurred while accessing %1.", path);
        default:
            return op == FileOp::Open ? "Failed to open document." : "Failed to save document.";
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
    std::string target;
    int error = 0;
    if (!ResolveLinks(path, target, error)) return Failure(error, path, FileOp::Save);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failure(errno, path, FileOp::Save);
    if (exists && S_ISDIR(st.st_mode)) return Failure(EISDIR, path, FileOp::Save);

    // A new file gets the usual 0666 less the umask; a replaced one its own bits.
    const std::string dir = DirName(target);
    const mode_t createMode = exists ? S_IRUSR | S_IWUSR : 0666;
    std::string temp;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temp = dir + "/." + BaseName(target) + UniqueSuffix();
        rawFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (rawFd < 0 && errno != EEXIST) break;
    }
    if (rawFd < 0) return Failure(errno, path, FileOp::Save);
    Fd fd(rawFd);

    auto fail = [&](int err) {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temp.c_str());
        return Failure(err, path, FileOp::Save);
    };
    if (exists && ::fchmod(fd.get(), st.st_mode & 07777) != 0) return fail(errno);
    if (!WriteAll(fd.get(), bytes)) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    // The directory is not synced: after a crash the name holds the old or
    // the new file, both complete, and that sync would cost more than the
    // rest of an autosave tick.
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    return {};
}

FileResult RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno, path, FileOp::Save);
    return {};
}

}  // namespace cw
