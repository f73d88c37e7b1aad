// The speeds of the player menu, through the view's commands, on a fake
// control: the rate set and the window's title showing it.
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "resources/Resources.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FakeMediaControl;
namespace res = cw::res;

// Runs the speed commands on one view and compares, after each step, the rate held by the control
// with the window title. The player takes ownership of the control; fake is a plain pointer taken
// before the move, so it is set once the factory has run and is usable only while the control
// lives. The steps share state and must stay in order: 1.25 after 0.75 switches straight over, and
// 1.25 chosen again returns to 1.0.
TEST(PlayerSpeed, EachMenuSpeedTogglesWithNormalAndShowsInTheTitle) {
    cw::test::FreshUserDirs dirs;
    cw::IniProfile profile(dirs.ProfileFile());
    FakeMediaControl* fake = nullptr;
    CCuewrightView view(
        profile, nullptr,
        [&fake](CPlayer::PostToUi) {
            auto control = std::make_unique<FakeMediaControl>();
            control->AddMedia("/media/clip.avi", {60.0, 25.0, true});
            fake = control.get();
            return CPlayer::Media{std::move(control), nullptr};
        },
        [](QWidget*, cw::MediaFilter) { return std::optional<std::string>("/media/clip.avi"); });
    view.OnInitialUpdate();
    // Without a window the commands do nothing.
    EXPECT_TRUE(view.Commands().Run("media/speed-1.5"));
    // Run returned true, yet a speed command must not bring up the player by itself.
    EXPECT_FALSE(view.player.WindowExists());

    view.Commands().Run("media/open");
    ASSERT_TRUE(view.player.WindowExists());
    const QWidget* window = view.player.window();
    const struct {
        const char* command;
        double rate;
        const char* title;
    } steps[] = {
        {"media/speed-0.75", 0.75, "Lantree (0.75배속)"},
        {"media/speed-1.25", 1.25, "Lantree (1.25배속)"},
        {"media/speed-1.25", 1.0, "Lantree"},
        {"media/speed-1.5", 1.5, "Lantree (1.5배속)"},
        {"media/speed-2", 2.0, "Lantree (2배속)"},
        {"media/half-speed", 0.5, "Lantree (0.5배속)"},
        {"media/half-speed", 1.0, "Lantree"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(view.Commands().Run(step.command));
        EXPECT_EQ(fake->Rate(), step.rate) << step.title;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(step.title));
    }
}

}  // namespace
