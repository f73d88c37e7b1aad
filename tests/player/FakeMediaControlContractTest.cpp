/*
 * Runs the shared MediaControlContract suite against FakeMediaControl, then checks the fake's log
 * of calls. FakeDriver gives the suite a control, a path for each kind of media and a clock that
 * moves just when RunUntil steps it, so a test waits without real time passing.
 */
#include <memory>

#include "tests/common/FakeMediaControl.h"
#include "tests/common/MediaControlContract.h"

namespace cw::test {
namespace {

// The fake on its manual clock: 10 ms steps, each followed by a turn.
class FakeDriver {
public:
    FakeDriver() {
        // Both clips last 5 s at 25 fps, and the flag tells whether there is sound. The other
        // kinds return paths that are not added here.
        control_.AddMedia(Media(ContractMedia::VideoWithAudio), {5.0, 25.0, true});
        control_.AddMedia(Media(ContractMedia::VideoOnly), {5.0, 25.0, false});
    }

    IMediaControl& Control() { return control_; }
    std::unique_ptr<IMediaControl> MakeInert() { return std::make_unique<FakeMediaControl>(false); }

    std::string Media(ContractMedia kind) const {
        switch (kind) {
            case ContractMedia::VideoWithAudio:
                return "/media/with-audio.avi";
            case ContractMedia::VideoOnly:
                return "/media/video-only.avi";
            case ContractMedia::Missing:
                return "/media/missing.avi";
            case ContractMedia::Empty:
                return "/media/empty.avi";
            case ContractMedia::Directory:
                return "/media";
            case ContractMedia::Garbage:
                return "/media/garbage.avi";
        }
        return {};
    }

    // Events are delivered before the first check, so a condition already met returns without
    // moving the clock. With seconds at 0.02, done is checked at 0, 10 and 20 ms, then the result
    // is false.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        control_.Deliver();
        for (int step = 0;; ++step) {
            if (done && done()) return true;
            // The elapsed time comes from the step count, not from a running sum, so rounding
            // errors do not pile up in the limit.
            if (step * 0.01 >= seconds) return false;
            now_ += 0.01;
            control_.Advance(0.01);
            control_.Deliver();
        }
    }
    // An empty function tests as false, so this runs for the whole time.
    void Run(double seconds) { RunUntil({}, seconds); }
    double Now() const { return now_; }

private:
    FakeMediaControl control_;
    double now_ = 0.0;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, MediaControlContract, FakeDriver);

// What the player logic relies on beyond the contract: the calls arrive in
// the order they were made, reads included.
TEST(FakeMediaControl, RecordsReadsAndWritesInOrder) {
    FakeMediaControl fake;
    fake.AddMedia("/m.avi", {5.0, 25.0, false});
    fake.SetFileName("/m.avi");
    fake.ClearCalls();
    fake.SetPositionUnit(PositionUnit::Frames);
    // The read is an argument of the write, so it is logged first; frame 0 plus 1 gives the 1 in
    // the log.
    fake.SetCurrentPosition(fake.CurrentPosition() + 1);
    fake.SetPositionUnit(PositionUnit::Seconds);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetPositionUnit(frames)", "CurrentPosition",
                                                    "SetCurrentPosition(1)", "SetPositionUnit(seconds)"}));
    fake.SetCaptionFile("/run/temp.smi");
    fake.SetCaptionDisplay(true);
    EXPECT_EQ(fake.captionFile(), "/run/temp.smi");
    EXPECT_TRUE(fake.captionsShown());
}

}  // namespace cw::test
