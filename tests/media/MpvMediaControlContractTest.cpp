#include <chrono>
#include <memory>

#include "player/mpv/MpvMediaControl.h"
#include "tests/common/MediaControlContract.h"
#include "tests/media/GeneratedMedia.h"
#include "tests/media/OwnerLoop.h"

namespace cw::test {
namespace {

// Real libmpv without display or sound, on a loop that stands in for the UI
// thread; time is the wall clock.
class MpvDriver {
public:
    MpvDriver() : control_(loop_.Poster()) {
        if (!GeneratedMedia::Get().ok()) ADD_FAILURE() << "ffmpeg could not make the test media";
        MpvOptions options;
        options.vo = "null";
        options.ao = "null";
        if (!control_.Create(options)) ADD_FAILURE() << "libmpv: " << control_.LoadError();
    }

    IMediaControl& Control() { return control_; }
    std::unique_ptr<IMediaControl> MakeInert() { return std::make_unique<MpvMediaControl>(loop_.Poster()); }
    std::string Media(ContractMedia kind) const { return GeneratedMedia::Get().Path(kind); }
    bool RunUntil(const std::function<bool()>& done, double seconds) { return loop_.RunUntil(done, seconds); }
    void Run(double seconds) { loop_.RunFor(seconds); }
    double Now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

private:
    OwnerLoop loop_;  // outlives the control: posted drains find it gone
    MpvMediaControl control_;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Mpv, MediaControlContract, MpvDriver);

}  // namespace cw::test
