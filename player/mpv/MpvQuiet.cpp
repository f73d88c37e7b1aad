#include "player/mpv/MpvQuiet.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace cw {

namespace {

std::mutex alsaMutex;
std::string alsaLog;  // guarded by alsaMutex

// alsa-lib's error handler type: file, line, function, error code, format.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// Runs on whichever thread probes a device (the engine's audio thread).
void AlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%F %T", std::localtime(&now));
    std::lock_guard lock(alsaMutex);
    if (std::FILE* log = std::fopen(alsaLog.c_str(), "a")) {
        std::fprintf(log, "%s [alsa] error: %s:%d:(%s) %s%s%s\n", stamp, file ? file : "?", line,
                     function ? function : "?", text, err ? ": " : "", err ? std::strerror(-err) : "");
        std::fclose(log);
    }
}

void QuietAlsa(const std::string& logFile) {
    // Only an alsa-lib the engine already brought in: nothing new is loaded.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    using SetHandler = int (*)(AlsaHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        {
            std::lock_guard lock(alsaMutex);
            alsaLog = logFile;
        }
        set(&AlsaMessage);
    }
    dlclose(library);  // drops only the reference taken above
}

void QuietPipewire(const std::string& logFile) {
    // libpipewire reads these once, when the engine's sound output first
    // starts it; a user's own choice stays.
    if (std::getenv("PIPEWIRE_LOG") || std::getenv("PIPEWIRE_DEBUG")) return;
    const std::string path = (std::filesystem::path(logFile).parent_path() / "pipewire.log").string();
    setenv("PIPEWIRE_LOG", path.c_str(), 0);
}

}  // namespace

void QuietSoundLibraries(const std::string& logFile) {
    if (logFile.empty()) return;
    QuietAlsa(logFile);
    QuietPipewire(logFile);
}

}  // namespace cw
