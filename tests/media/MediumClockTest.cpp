// The peaks and keyframes of a medium (worked out with FFmpeg) and the engine
// that plays it (libmpv) count time on one clock, whatever the container: a
// beep's onset and the first keyframe fall on the same millisecond in both,
// for Opus in WebM (whose first time stamp FFmpeg puts at -7 ms), AAC in MP4,
// and an MPEG-TS whose time stamps start at 1.4 s.
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <fstream>
#include <memory>
#include <string>

#include "player/audio/PeakScan.h"
#include "player/mpv/MpvMediaControl.h"
#include "tests/audio/BeepMedia.h"
#include "tests/common/TempDir.h"
#include "tests/media/OwnerLoop.h"

namespace cw::test {
namespace {

// Where the loud beep starts: the first millisecond above a tenth of full scale.
constexpr double kOnsetLevel = 0.1;

struct Times {
    double onsetMs = -1;
    double firstKeyframeMs = -1;
};

Times AsThePeaksHaveThem(const std::string& path) {
    auto peaks = std::make_shared<AudioPeaks>();
    PeakScan(path, peaks).Wait();
    EXPECT_EQ(peaks->State(), PeakState::Done) << peaks->Error();
    Times times;
    for (int ms = 0; ms < peaks->LengthMs() && times.onsetMs < 0; ++ms) {
        const auto peak = peaks->At(ms);
        if (peak && std::max(-int{peak->low}, int{peak->high}) > kOnsetLevel * 32767) times.onsetMs = ms;
    }
    if (const auto keyframes = peaks->AllKeyframes(); !keyframes.empty()) times.firstKeyframeMs = keyframes.front();
    return times;
}

std::string Property(mpv_handle* handle, const char* name) {
    char* value = mpv_get_property_string(handle, name);
    std::string text = value ? value : "";
    mpv_free(value);
    return text;
}

// Where the engine has them: the first frame (a keyframe) is where it stands
// once the file is loaded, and the onset is what a silence detector among its
// audio filters reports, on the clock of the frames it is given.
Times AsTheEngineHasThem(const std::string& path, const TempDir& scratch) {
    OwnerLoop loop;
    MpvMediaControl control(loop.Poster());
    MpvOptions options;
    options.vo = "null";
    options.ao = "null";
    EXPECT_TRUE(control.Create(options)) << control.LoadError();
    mpv_handle* handle = control.Handle();
    const std::string detected = scratch / "detected.txt";
    const std::string filter =
        "lavfi=[silencedetect=n=" + std::to_string(kOnsetLevel) + ":d=0.05,ametadata=mode=print:file=" + detected + "]";
    EXPECT_GE(mpv_set_property_string(handle, "af", filter.c_str()), 0);
    EXPECT_GE(mpv_set_property_string(handle, "options/ao-null-untimed", "yes"), 0);  // as fast as it decodes
    bool ended = false;
    IMediaControl::Events events;
    events.endOfStream = [&ended](int) { ended = true; };
    control.SetEvents(events);

    Times times;
    control.SetFileName(path);
    EXPECT_EQ(control.ReadyState(), kReadyComplete) << control.LoadError();
    const bool shown = loop.RunUntil([&] { return !Property(handle, "video-frame-info/picture-type").empty(); }, 10);
    EXPECT_TRUE(shown) << "no frame shown";
    EXPECT_EQ(Property(handle, "video-frame-info/picture-type"), "I");
    loop.RunFor(0.2);  // the position follows the frame a moment later
    double position = -1;
    if (mpv_get_property(handle, "time-pos", MPV_FORMAT_DOUBLE, &position) >= 0)
        times.firstKeyframeMs = position * 1000;

    // The sound alone, which is then not held to the pace of the frames.
    mpv_set_property_string(handle, "vid", "no");
    control.Play();
    EXPECT_TRUE(loop.RunUntil([&] { return ended; }, 30)) << "did not play to the end";
    control.Destroy();  // the filter's file is complete
    std::ifstream in(detected);
    const std::string key = "lavfi.silence_end=";
    for (std::string line; times.onsetMs < 0 && std::getline(in, line);)
        if (line.rfind(key, 0) == 0) times.onsetMs = std::stod(line.substr(key.size())) * 1000;
    return times;
}

class MediumClock : public testing::TestWithParam<const char*> {};

TEST_P(MediumClock, PeaksKeyframesAndThePlayerAgree) {
    const std::string path = BeepMedia::Path(GetParam());
    ASSERT_FALSE(path.empty()) << "FFmpeg could not make " << GetParam();
    TempDir scratch;
    const Times peaks = AsThePeaksHaveThem(path);
    const Times engine = AsTheEngineHasThem(path, scratch);
    ASSERT_GE(engine.onsetMs, 900) << "the engine's filter found no beep";
    EXPECT_NEAR(peaks.onsetMs, engine.onsetMs, 2.0) << "the beep's onset";
    ASSERT_GE(engine.firstKeyframeMs, 0);
    EXPECT_NEAR(peaks.firstKeyframeMs, engine.firstKeyframeMs, 1.0) << "the first keyframe";
}

INSTANTIATE_TEST_SUITE_P(Containers, MediumClock, testing::Values("beeps.webm", "beeps.mp4", "beeps.ts"),
                         [](const auto& param) {
                             std::string name = param.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

}  // namespace
}  // namespace cw::test
