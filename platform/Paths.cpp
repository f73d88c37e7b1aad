#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

namespace cw {

namespace {

// A variable the platform defines, used only when it holds an absolute path
// (relative values are to be ignored).
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string HomeDirectory() {
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
}

std::string BaseDirectory(const char* variable, const char* fallbackUnderHome) {
    std::string base = AbsoluteVariable(variable);
    if (base.empty()) base = HomeDirectory() + "/" + fallbackUnderHome;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

// mkdir -p: every missing component is created with mode 0700.
bool MakeDirectories(const std::string& dir) {
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory only this user can reach: created 0700 if missing, and an
// existing one is used only when it is a real directory (not a link) owned by
// this user with no group or other access. errno tells why not (0: the
// directory is there but not private).
bool MakePrivateDirectory(const std::string& dir) {
    if (::mkdir(dir.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return false;
    errno = 0;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string TempDirectory() {
    std::string tmp = AbsoluteVariable("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    return tmp;
}

}  // namespace

std::string ProfilePath() {
    const std::string dir = BaseDirectory("XDG_CONFIG_HOME", ".config") + "/Lantree";
    MakeDirectories(dir);
    return dir + "/Cuewright.ini";
}

std::string UserWordListPath() { return BaseDirectory("XDG_CONFIG_HOME", ".config") + "/Lantree/Cuewright.words"; }

namespace {

std::string OwnDirectoryPath(const char* variable, const char* fallbackUnderHome) {
    return BaseDirectory(variable, fallbackUnderHome) + "/Cuewright";
}

// base/Cuewright, private to this user, under the base folder the variable
// names (or its default under home).
FileResult OwnDirectory(const char* variable, const char* fallbackUnderHome, std::string& dir) {
    const std::string base = BaseDirectory(variable, fallbackUnderHome);
    const std::string wanted = OwnDirectoryPath(variable, fallbackUnderHome);
    dir.clear();
    MakeDirectories(base);
    if (!MakePrivateDirectory(wanted)) {
        const int error = errno == 0 ? EACCES : errno;
        return FileResult{false, FileErrorMessage(error, wanted, FileOp::Save)};
    }
    dir = wanted;
    return {};
}

}  // namespace

FileResult StateDirectory(std::string& dir) { return OwnDirectory("XDG_STATE_HOME", ".local/state", dir); }

std::string StateDirectoryPath() { return OwnDirectoryPath("XDG_STATE_HOME", ".local/state"); }

FileResult CacheDirectory(std::string& dir) { return OwnDirectory("XDG_CACHE_HOME", ".cache", dir); }

std::string AutoSavePath() {
    std::string dir;
    return StateDirectory(dir) ? dir + "/AutoSave.smi" : std::string();
}

std::string EngineLogPath() {
    std::string dir;
    return StateDirectory(dir) ? dir + "/mpv.log" : std::string();
}

namespace {

std::string FindPreviewPath() {
    const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        const std::string dir = runtime + "/Cuewright";
        if (MakePrivateDirectory(dir)) return dir + "/temp.smi";
    }
    const std::string tmp = TempDirectory();
    const std::string dir = tmp + "/cuewright-" + std::to_string(::geteuid());
    if (MakePrivateDirectory(dir)) return dir + "/temp.smi";

    // Someone else holds the per-user name: use a fresh private directory.
    std::string name = tmp + "/cuewright-" + std::to_string(::geteuid()) + "-XXXXXX";
    if (::mkdtemp(name.data()) != nullptr) return name + "/temp.smi";
    // Never fall back to a directory another user controls.
    return {};
}

}  // namespace

std::string PreviewPath() {
    // One location for the run: the file the preview writes is the one removed
    // at exit, even if a better directory becomes usable in between. Only a
    // change of the variables, or the directory turning unusable, moves it.
    static std::mutex mutex;
    static std::string inputs;
    static std::string path;
    const std::lock_guard<std::mutex> lock(mutex);
    const std::string now = AbsoluteVariable("XDG_RUNTIME_DIR") + '\n' + TempDirectory();
    if (path.empty() || now != inputs || !MakePrivateDirectory(path.substr(0, path.rfind('/')))) {
        inputs = now;
        path = FindPreviewPath();
    }
    return path;
}

void RemoveStaleTempFilesOfOwnFolders() {
    const std::string profile = ProfilePath();
    RemoveStaleTempFiles(profile.substr(0, profile.rfind('/')));
    std::string state;
    if (StateDirectory(state)) RemoveStaleTempFiles(state);
    const std::string preview = PreviewPath();
    if (!preview.empty()) RemoveStaleTempFiles(preview.substr(0, preview.rfind('/')));
}

}  // namespace cw
