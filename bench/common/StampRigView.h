#pragma once
// The editor both stamp benchmarks drive: the real engine (its sound to `ao`),
// the clip opened in a player window at 720,0 whose video area is 384 x 288
// (twice the clip, no borders to guess), the captions in the editor with the
// caret on the body's first line.
#include <memory>
#include <optional>
#include <string>

#include "editor/ui/CCuewrightView.h"
#include "player/mpv/MpvMediaControl.h"
#include "tests/player/MapProfile.h"

namespace cw::bench {

struct StampRigView {
    test::MapProfile profile;
    mpv_handle* mpv = nullptr;
    std::unique_ptr<CCuewrightView> view;
};

// Null view.mpv when the engine did not start.
inline void OpenStampRigView(StampRigView& rig, const std::string& video, const char* ao, const std::string& captions,
                             int syncGap) {
    rig.profile.WriteProfileInt("Player", "x", 720);
    rig.profile.WriteProfileInt("Player", "y", 0);
    rig.profile.WriteProfileInt("Player", "cx", 384);
    rig.profile.WriteProfileInt("Player", "cy", 288 + 40);
    auto engine = [&rig, ao](CPlayer::PostToUi post) {
        auto control = std::make_unique<MpvMediaControl>(std::move(post));
        control->Create({"libmpv", ao, 5000, {}});
        rig.mpv = control->Handle();
        return CPlayer::Media{std::move(control), rig.mpv};
    };
    rig.view = std::make_unique<CCuewrightView>(
        rig.profile, nullptr, engine, [video](QWidget*, MediaFilter) { return std::optional<std::string>(video); });
    CCuewrightView& view = *rig.view;
    view.OnInitialUpdate();
    view.settings.syncGap = syncGap;
    view.subtitleEdit.Buffer().SetLimitText(0);
    view.subtitleEdit.Buffer().SetText(captions);
    const int bodyStart = view.subtitleEdit.Buffer().LineIndex(2);
    view.subtitleEdit.Buffer().SetSel(bodyStart, bodyStart);
    view.setGeometry(0, 0, 700, 500);
    view.show();
    view.Commands().Run("media/open");
}

}  // namespace cw::bench
