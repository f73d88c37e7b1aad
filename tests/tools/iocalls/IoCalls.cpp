// Preloaded into the batch tool by the save tests; it watches the calls that
// make a save: write, pwrite, fsync, fdatasync, rename and unlink.
//
// CUEWRIGHT_IO_LOG names a file that gets one line for each such call (but
// the writes), the fields split by tabs:
//     fsync <path of the descriptor>
//     rename <from> <to>
// CUEWRIGHT_IO_STOP=<call>:<end of a path> stops the process (SIGSTOP) at the
// first such call on a path that ends so, for its parent to kill it there: a
// write has passed on half its bytes then, any other call none of its work.
//
// Built without the sanitizers, so that it can sit in front of their runtime.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

ssize_t RealWrite(int fd, const void* bytes, size_t count) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, bytes, count);
}

void Log(const char* what, const char* first, const char* second) {
    const char* path = ::getenv("CUEWRIGHT_IO_LOG");
    if (path == nullptr) return;
    char line[3 * PATH_MAX + 16];
    const int n = second ? ::snprintf(line, sizeof line, "%s\t%s\t%s\n", what, first, second)
                         : ::snprintf(line, sizeof line, "%s\t%s\n", what, first);
    if (n <= 0) return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // One write per line: O_APPEND keeps lines whole.
    const size_t length = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    const ssize_t written = RealWrite(fd, line, length);
    (void)written;
    ::close(fd);
}

// The path a descriptor is open on, or "?".
const char* PathOf(int fd, char (&target)[PATH_MAX]) {
    char link[32];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return "?";
    target[n] = '\0';
    return target;
}

bool EndsWith(const char* text, const char* end) {
    const size_t t = ::strlen(text);
    const size_t e = ::strlen(end);
    return t >= e && ::strcmp(text + t - e, end) == 0;
}

// Whether the stop asked for is this call; true once at most.
bool StopHere(const char* call, const char* path, const char* otherPath = nullptr) {
    static bool stopped = false;
    const char* stop = ::getenv("CUEWRIGHT_IO_STOP");
    if (stopped || stop == nullptr) return false;
    const char* colon = ::strchr(stop, ':');
    if (colon == nullptr || static_cast<size_t>(colon - stop) != ::strlen(call) ||
        ::strncmp(stop, call, ::strlen(call)) != 0)
        return false;
    if (!EndsWith(path, colon + 1) && !(otherPath && EndsWith(otherPath, colon + 1))) return false;
    stopped = true;
    return true;
}

void Stop() { ::raise(SIGSTOP); }

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
    char target[PATH_MAX];
    if (count > 1 && ::getenv("CUEWRIGHT_IO_STOP") && StopHere("write", PathOf(fd, target))) {
        const ssize_t half = RealWrite(fd, bytes, count / 2);
        Stop();
        return half;
    }
    return RealWrite(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    char target[PATH_MAX];
    if (count > 1 && ::getenv("CUEWRIGHT_IO_STOP") && StopHere("pwrite", PathOf(fd, target))) {
        const ssize_t half = next(fd, bytes, count / 2, offset);
        Stop();
        return half;
    }
    return next(fd, bytes, count, offset);
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    char target[PATH_MAX];
    const char* path = PathOf(fd, target);
    if (StopHere("fsync", path)) Stop();
    Log("fsync", path, nullptr);
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    char target[PATH_MAX];
    const char* path = PathOf(fd, target);
    if (StopHere("fdatasync", path)) Stop();
    Log("fdatasync", path, nullptr);
    return next(fd);
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (StopHere("rename", from, to)) Stop();
    const int result = next(from, to);
    if (result == 0) Log("rename", from, to);
    return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (StopHere("renameat", from, to)) Stop();
    const int result = next(fromDir, from, toDir, to);
    if (result == 0) Log("renameat", from, to);
    return result;
}

int unlink(const char* path) {
    static const auto next = Next<int (*)(const char*)>("unlink");
    if (StopHere("unlink", path)) Stop();
    const int result = next(path);
    if (result == 0) Log("unlink", path, nullptr);
    return result;
}

}  // extern "C"
