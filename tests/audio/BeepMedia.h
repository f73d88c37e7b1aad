#pragma once
// Short media made once per test run with the FFmpeg command line: 4 s of
// silence with a 1 kHz beep on the left channel at 1000-1200 ms (0.8 of full
// scale) and a quieter one on the right at 2500-2600 ms (0.5), in several
// containers and codecs, some with video whose keyframes sit at 0, 1000 and
// 2480 ms.
#include <cstdlib>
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
    static const BeepMedia& Get() {
        static const BeepMedia media;
        return media;
    }
    std::string Path(const std::string& name) const { return dir_ / name; }
    bool ok() const { return ok_; }

    BeepMedia(const BeepMedia&) = delete;
    BeepMedia& operator=(const BeepMedia&) = delete;

private:
    BeepMedia() {
        const std::string ffmpeg = "ffmpeg -nostdin -v error -y ";
        auto audio = [](int rate) {
            return "-f lavfi -i \"aevalsrc=0.8*sin(2*PI*1000*t)*between(t\\,1\\,1.2)|"
                   "0.5*sin(2*PI*1000*t)*between(t\\,2.5\\,2.6):s=" +
                   std::to_string(rate) + ":d=4\" ";
        };
        const std::string video = "-f lavfi -i testsrc=duration=4:size=160x120:rate=25 ";
        const std::string keyframes = "-c:v mpeg4 -q:v 8 -g 1000 -force_key_frames 0,1,2.48 ";
        ok_ = Run(ffmpeg + audio(48000) + "-c:a pcm_s16le '" + Path("beeps.wav") + "'") &&
              Run(ffmpeg + audio(44100) + "-c:a aac -b:a 128k '" + Path("beeps.m4a") + "'") &&
              Run(ffmpeg + audio(44100) + "-c:a libmp3lame -b:a 128k '" + Path("beeps.mp3") + "'") &&
              Run(ffmpeg + audio(48000) + "-c:a libopus -b:a 96k '" + Path("beeps.opus") + "'") &&
              Run(ffmpeg + video + audio(48000) + keyframes + "-c:a aac '" + Path("beeps.mp4") + "'") &&
              Run(ffmpeg + video + audio(48000) + keyframes + "-c:a pcm_s16le '" + Path("beeps.avi") + "'") &&
              Run(ffmpeg + video + keyframes + "'" + Path("video-only.mkv") + "'");
        std::FILE* garbage = std::fopen(Path("garbage.mp4").c_str(), "wb");
        for (int i = 0; garbage && i < 4096; ++i) std::fputc((i * 7919 + 13) & 0xff, garbage);
        if (garbage) std::fclose(garbage);
    }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    TempDir dir_;
    bool ok_ = false;
};

}  // namespace cw::test
