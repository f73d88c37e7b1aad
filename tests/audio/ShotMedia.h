#pragma once
// A 720p clip of 12 shots made with the FFmpeg command line, each a source
// of its own with motion in it, joined at 11 hard cuts and encoded by x264
// with a fixed picture group (a keyframe every 48 frames, none at a scene
// change), so that hardly a cut has a keyframe of its own. The random
// sources have their seeds fixed: the clip is the same at every run. 24 frames a
// second, with a tone.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/TempDir.h"

namespace cw::test {

class ShotMedia {
public:
    static constexpr int kFrameNum = 24;
    // The frames of each shot.
    static constexpr int kShotFrames[] = {41, 57, 33, 70, 45, 62, 38, 51, 66, 29, 48, 55};

    // The clip's path; empty when FFmpeg failed. Made once per run.
    static const std::string& Path() {
        static const ShotMedia media;
        return media.path_;
    }
    // The first frame after each cut, in ms rounded down.
    static std::vector<int> CutsMs() {
        std::vector<int> cuts;
        int frames = 0;
        for (int k = 0; k + 1 < static_cast<int>(std::size(kShotFrames)); ++k) {
            frames += kShotFrames[k];
            cuts.push_back(frames * 1000 / kFrameNum);
        }
        return cuts;
    }
    // One frame, in ms rounded down.
    static constexpr int kFrameMs = 1000 / kFrameNum;

private:
    ShotMedia() {
        static const char* const sources[] = {
            "testsrc2",
            "sierpinski=seed=1",
            "life=mold=10:ratio=0.1:death_color=#C83232:life_color=#00ff00:seed=1",
            "smptehdbars,scroll=h=0.01",
            "cellauto=rule=110:seed=1",
            "gradients=speed=0.05:seed=1",
            "testsrc",
            "rgbtestsrc,scroll=v=0.02",
            "yuvtestsrc,scroll=h=-0.02",
            "color=c=navy,noise=alls=30:allf=t:all_seed=1",
            "pal100bars,scroll=h=0.03,hue=H=t",
            "mptestsrc,scale=1280:720",
        };
        std::string graph, joined;
        for (std::size_t k = 0; k < std::size(sources); ++k) {
            std::string source = sources[k];
            // The size and rate go on the source itself, before its filters.
            const std::size_t comma = source.find(',');
            const std::string head = source.substr(0, comma),
                              tail = comma == std::string::npos ? "" : source.substr(comma);
            const std::string sep = head.find('=') == std::string::npos ? "=" : ":";
            const std::string size = head.rfind("mptestsrc", 0) == 0 ? "" : "s=1280x720:";
            graph += head + sep + size + "r=24" + tail + ",trim=end_frame=" + std::to_string(kShotFrames[k]) +
                     ",setpts=PTS-STARTPTS,format=yuv420p,setsar=1[v" + std::to_string(k) + "];";
            joined += "[v" + std::to_string(k) + "]";
        }
        graph += joined + "concat=n=12:v=1:a=0[out]";
        const std::string path = dir_ / "cuts.mp4";
        // A quiet tone under it, so that the lane has a sound to show.
        const std::string command =
            "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=300:duration=25 "
            "-filter_complex '" +
            graph +
            "' -map '[out]' -map 0:a -c:v libx264 -preset ultrafast -g 48 -keyint_min 48 "
            "-sc_threshold 0 -pix_fmt yuv420p -c:a aac -shortest '" +
            path + "'";
        if (std::system(command.c_str()) == 0) path_ = path;
    }

    TempDir dir_;
    std::string path_;
};

}  // namespace cw::test
