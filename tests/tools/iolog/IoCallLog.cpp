// Preloaded into the batch tool by the save-order tests: every fsync,
// fdatasync, rename and unlink the process makes is passed on and logged, one
// line each, to the file named by CUEWRIGHT_IO_LOG, the fields split by tabs:
//     fsync <path of the descriptor>
//     rename <from> <to>
// Built without the sanitizers, so that it can sit in front of their runtime.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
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
    const ssize_t written =
        ::write(fd, line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
    (void)written;
    ::close(fd);
}

void LogFd(const char* what, int fd) {
    char link[32];
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    target[n > 0 ? n : 0] = '\0';
    Log(what, n > 0 ? target : "?", nullptr);
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    LogFd("fsync", fd);
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    LogFd("fdatasync", fd);
    return next(fd);
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    const int result = next(from, to);
    if (result == 0) Log("rename", from, to);
    return result;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const int result = next(fromDir, from, toDir, to);
    if (result == 0) Log("renameat", from, to);
    return result;
}

int unlink(const char* path) {
    static const auto next = Next<int (*)(const char*)>("unlink");
    const int result = next(path);
    if (result == 0) Log("unlink", path, nullptr);
    return result;
}

}  // extern "C"
