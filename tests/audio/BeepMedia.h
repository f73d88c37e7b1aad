#pragma once
// Short media made with the FFmpeg command line, each the first time a test
// of the run asks for it: 4 s of silence with a 1 kHz beep on the left
// channel at 1000-1200 ms (0.8 of full scale) and a quieter one on the right
// at 2500-2600 ms (0.5), in several containers and codecs, some with video
// whose keyframes sit at 0, 1000 and 2480 ms.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/common/TempDir.h"

namespace cw::test {

struct Beep {
    int beginMs;
    int endMs;
    double level;
};
inline constexpr Beep kBeeps[] = {{1000, 1200, 0.8}, {2500, 2600, 0.5}};
inline constexpr int kBeepMediaMs = 4000;
inline constexpr int kKeyframesMs[] = {0, 1000, 2480};

class BeepMedia {
public:
    // beeps.wav (48 kHz), beeps.m4a (AAC, 44.1 kHz), beeps.mp3 (44.1 kHz),
    // beeps.opus, beeps.mp4 (MPEG-4 video, AAC), beeps.avi (MPEG-4 video,
    // PCM), beeps.webm (VP8 video, Opus, whose delay makes FFmpeg's first
    // time stamp -7 ms), beeps.ts (MPEG-4 video, AAC, in an MPEG-TS whose
    // time stamps start at 1.4 s), video-only.mkv, garbage.mp4 (no media at
    // all), no-decoder.wav (1 s of a sound format no decoder knows). Empty
    // when FFmpeg failed.
    static std::string Path(const std::string& name) { return Get().Make(name); }

private:
    static BeepMedia& Get() {
        static BeepMedia media;
        return media;
    }

    std::string Make(const std::string& name) {
        const std::string path = dir_ / name;
        if (auto made = made_.find(name); made != made_.end()) return made->second ? path : std::string();
        bool ok = true;
        if (name == "garbage.mp4") {
            std::FILE* garbage = std::fopen(path.c_str(), "wb");
            for (int i = 0; garbage && i < 4096; ++i) std::fputc((i * 7919 + 13) & 0xff, garbage);
            ok = garbage && std::fclose(garbage) == 0;
        } else if (name == "no-decoder.wav") {
            ok = WriteUnknownWav(path);
        } else {
            ok = std::system(("ffmpeg -nostdin -v error -y " + Inputs(name) + "'" + path + "'").c_str()) == 0;
        }
        made_[name] = ok;
        return ok ? path : std::string();
    }

    // RIFF WAVE with format tag 0x1234, 8 kHz mono, 8 bits.
    static bool WriteUnknownWav(const std::string& path) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return false;
        auto word = [out](unsigned v, int bytes) {
            for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), out);
        };
        constexpr unsigned kData = 8000;
        std::fputs("RIFF", out);
        word(4 + 8 + 16 + 8 + kData, 4);
        std::fputs("WAVEfmt ", out);
        word(16, 4);
        word(0x1234, 2);  // format
        word(1, 2);       // channels
        word(8000, 4);    // rate
        word(8000, 4);    // bytes a second
        word(1, 2);       // block
        word(8, 2);       // bits
        std::fputs("data", out);
        word(kData, 4);
        for (unsigned i = 0; i < kData; ++i) std::fputc(0x80, out);
        return std::fclose(out) == 0;
    }

    static std::string Inputs(const std::string& name) {
        auto audio = [](int rate) {
            return "-f lavfi -i \"aevalsrc=0.8*sin(2*PI*1000*t)*between(t\\,1\\,1.2)|"
                   "0.5*sin(2*PI*1000*t)*between(t\\,2.5\\,2.6):s=" +
                   std::to_string(rate) + ":d=4\" ";
        };
        const std::string video = "-f lavfi -i testsrc=duration=4:size=160x120:rate=25 ";
        const std::string keyframes = "-c:v mpeg4 -q:v 8 -g 1000 -force_key_frames 0,1,2.48 ";
        if (name == "beeps.wav") return audio(48000) + "-c:a pcm_s16le ";
        if (name == "beeps.m4a") return audio(44100) + "-c:a aac -b:a 128k ";
        if (name == "beeps.mp3") return audio(44100) + "-c:a libmp3lame -b:a 128k ";
        if (name == "beeps.opus") return audio(48000) + "-c:a libopus -b:a 96k ";
        if (name == "beeps.mp4") return video + audio(48000) + keyframes + "-c:a aac ";
        if (name == "beeps.avi") return video + audio(48000) + keyframes + "-c:a pcm_s16le ";
        if (name == "beeps.webm")
            return video + audio(48000) + "-c:v libvpx -b:v 200k -g 1000 -force_key_frames 0,1,2.48 -c:a libopus ";
        if (name == "beeps.ts") return video + audio(48000) + keyframes + "-c:a aac ";
        if (name == "video-only.mkv") return video + keyframes;
        return "-bad-name ";
    }

    TempDir dir_;
    std::map<std::string, bool> made_;
};

}  // namespace cw::test
