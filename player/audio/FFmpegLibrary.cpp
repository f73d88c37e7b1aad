/*
 * Loads the FFmpeg libraries at run time and fills tables of function pointers, so the program can
 * run without them. Each table is built once, on first request, and handed out only if its library
 * and every listed function were found; otherwise the caller gets null.
 */
#include "player/audio/FFmpegLibrary.h"

#include <dlfcn.h>

namespace cw {

namespace {

#define CW_STRING(x) #x
// CW_STRING is a separate step so that the version macro is expanded before it is quoted: a major
// of 61 gives "libavformat.so.61".
#define CW_SONAME(lib, major) ("lib" lib ".so." CW_STRING(major))

FFmpeg Load(bool& complete) {
    FFmpeg api;
    // The demuxer library's own dependencies are the decoder and utility
    // libraries of the same build; a look-up through its handle finds their
    // functions too.
    void* library = dlopen(CW_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    complete = library != nullptr;
    if (!complete) return api;
    auto find = [&](const char* name) {
        void* symbol = dlsym(library, name);
        if (!symbol) complete = false;
        return symbol;
    };
#define CW_FFMPEG_FIND(name) api.name = reinterpret_cast<decltype(&::name)>(find(#name));
    CW_FFMPEG_FUNCTIONS(CW_FFMPEG_FIND)
#undef CW_FFMPEG_FIND
    return api;
}

FFmpegFilters LoadFilters(bool& complete) {
    FFmpegFilters api;
    void* library = dlopen(CW_SONAME("avfilter", LIBAVFILTER_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    complete = library != nullptr;
    if (!complete) return api;
    auto find = [&](const char* name) {
        void* symbol = dlsym(library, name);
        if (!symbol) complete = false;
        return symbol;
    };
#define CW_FFMPEG_FIND(name) api.name = reinterpret_cast<decltype(&::name)>(find(#name));
    CW_AVFILTER_FUNCTIONS(CW_FFMPEG_FIND)
#undef CW_FFMPEG_FIND
    return api;
}

}  // namespace

const FFmpeg* LoadFFmpeg() {
    // Declared before api, whose initialiser writes to it. Static initialisation runs once even
    // with several threads, and a failure is remembered, not retried.
    static bool complete = false;
    static const FFmpeg api = Load(complete);
    return complete ? &api : nullptr;
}

const FFmpegFilters* LoadFFmpegFilters() {
    static bool complete = false;
    static const FFmpegFilters api = LoadFilters(complete);
    return complete ? &api : nullptr;
}

}  // namespace cw
