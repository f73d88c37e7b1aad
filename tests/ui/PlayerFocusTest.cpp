// Who holds the keys once the player window has come up: the editor, so the
// next sync key reaches it. The offscreen platform activates every window it
// shows, which is what a window manager may do too.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FakeMediaControl;

class PlayerFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(
            *profile, nullptr,
            [this](CPlayer::PostToUi) {
                auto control = std::make_unique<FakeMediaControl>();
                control->AddMedia("/media/clip.avi", {7200.0, 25.0, true});
                fake = control.get();
                return CPlayer::Media{std::move(control), nullptr};
            },
            [this](QWidget* owner, cw::MediaFilter) {
                // A real modal window over the player, taking the activation
                // and leaving it to its owner as it closes.
                dialogOwner = owner;
                QDialog dialog(owner);
                dialog.setModal(true);
                dialog.show();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                dialog.hide();
                QCoreApplication::processEvents();
                return std::optional<std::string>("/media/clip.avi");
            });
        view->OnInitialUpdate();
        view->resize(600, 400);
        view->show();
        view->activateWindow();
        view->subtitleEdit.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        ASSERT_EQ(QApplication::focusWidget(), &view->subtitleEdit);
    }

    // The player is up, yet the editor window is active with the caret in it.
    void ExpectKeysWithTheEditor() {
        ASSERT_TRUE(view->player.WindowExists());
        EXPECT_TRUE(view->player.window()->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), view.get());
        EXPECT_EQ(QApplication::focusWidget(), &view->subtitleEdit);
    }

    cw::test::FreshUserDirs dirs;
    std::unique_ptr<cw::IniProfile> profile;
    FakeMediaControl* fake = nullptr;
    QWidget* dialogOwner = nullptr;
    std::unique_ptr<CCuewrightView> view;
};

TEST_F(PlayerFocusTest, OpenMedia_AfterTheFileIsChosen_TheEditorHasTheKeys) {
    view->Commands().Run("media/open");
    EXPECT_EQ(dialogOwner, view->player.window());  // the dialog still sits over the player
    ExpectKeysWithTheEditor();
}

TEST_F(PlayerFocusTest, PlayPauseWithoutMedia_AfterTheFileIsChosen_TheEditorHasTheKeys) {
    view->Commands().Run("media/play-pause");
    ExpectKeysWithTheEditor();
    EXPECT_EQ(view->player.PlayState(), cw::PlaybackState::Playing);
}

// The preview selects the caret line's number; the next sync key may replace
// it, as one more step the user can undo, so the editor has the keys.
TEST_F(PlayerFocusTest, Preview_TheEditorKeepsTheKeysWithTheNumberSelected) {
    view->Commands().Run("media/open");
    view->subtitleEdit.Buffer().SetText("<SYNC Start=3000><P Class=KRCC>\r\nA\r\n");
    view->Commands().Run("media/play-edited");
    ExpectKeysWithTheEditor();
    int start = 0, end = 0;
    view->subtitleEdit.Buffer().GetSel(start, end);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetRange(start, end), "3000");
    EXPECT_EQ(fake->captionFile(), cw::PreviewPath());
}

// Without a medium the preview asks for one first; the keys still come back.
TEST_F(PlayerFocusTest, PreviewWithoutMedia_AfterTheFileIsChosen_TheEditorHasTheKeys) {
    view->subtitleEdit.Buffer().SetText("<SYNC Start=3000><P Class=KRCC>\r\nA\r\n");
    view->Commands().Run("media/play-edited");
    ExpectKeysWithTheEditor();
    EXPECT_EQ(fake->captionFile(), cw::PreviewPath());
}

}  // namespace
