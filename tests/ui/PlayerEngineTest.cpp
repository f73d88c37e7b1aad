// The player window on real libmpv (no video surface, no sound output).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "platform/MemoryEditBuffer.h"
#include "player/mpv/MpvMediaControl.h"
#include "player/ui/CPlayer.h"
#include "sami/PreviewStart.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"

namespace {

constexpr const char* kClip = "av://lavfi:testsrc=duration=5:size=320x240:rate=25";

class PlayerEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers every message box and notes its text.
        dismisser = new QTimer;
        QObject::connect(dismisser, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(box->text().toStdString());
                box->accept();
            }
        });
        dismisser->start(20);
    }
    void TearDown() override { delete dismisser; }

    std::unique_ptr<CPlayer> MakePlayer(std::string answer) {
        return std::make_unique<CPlayer>(
            &main, profile,
            [](CPlayer::PostToUi post) {
                auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
                control->Create({"null", "null", 5000, {}});
                return CPlayer::Media{std::move(control), nullptr};
            },
            [answer](QWidget*, cw::MediaFilter) { return std::optional<std::string>(answer); });
    }

    cw::test::TempDir dir;
    cw::test::EnvOverride runtime{"XDG_RUNTIME_DIR", dir.path()};
    QTimer* dismisser = nullptr;
    std::vector<std::string> messages;
    cw::test::MapProfile profile;
    QWidget main;
};

TEST_F(PlayerEngineTest, FilesTheEngineCannotPlay_CloseTheWindowWithAMessageAndNoHang) {
    cw::test::WriteAll(dir / "empty.avi", "");
    cw::test::WriteAll(dir / "garbage.avi", std::string(4096, '\x5a'));
    std::filesystem::create_directory(dir / "folder.avi");
    for (const std::string& bad : {dir / "empty.avi", dir / "garbage.avi", dir / "folder.avi", dir / "missing.avi"}) {
        messages.clear();
        auto player = MakePlayer(bad);
        player->OnOpenMedia();
        EXPECT_FALSE(player->WindowExists()) << bad;
        ASSERT_EQ(messages.size(), 1u) << bad;
        EXPECT_NE(messages[0].find(bad), std::string::npos) << messages[0];
    }
}

TEST_F(PlayerEngineTest, PreviewWithoutSyncStartsAtTheBeginningAndWithSyncOneSecondBefore) {
    auto player = MakePlayer(kClip);
    player->OnOpenMedia();
    ASSERT_TRUE(player->WindowExists());
    QTest::qWait(200);
    EXPECT_EQ(player->PlayState(), cw::kPlayPlaying);

    cw::MemoryEditBuffer edit("<SAMI><BODY>\r\n<SYNC Start=3000><P>A\r\nno sync\r\n</BODY></SAMI>\r\n");
    const int noSyncLine = edit.LineIndex(2);
    edit.SetSel(noSyncLine, noSyncLine);
    player->OnPlayEditedSubtitle(edit, cw::PreviewStartPoint(edit));  // start point -1.0: the engine starts at 0
    QTest::qWait(100);
    EXPECT_EQ(player->PlayState(), cw::kPlayPlaying);
    EXPECT_GE(player->GetPositionMs(), 0);
    EXPECT_LT(player->GetPositionMs(), 600);

    const int syncLine = edit.LineIndex(1);
    edit.SetSel(syncLine, syncLine);
    player->OnPlayEditedSubtitle(edit, cw::PreviewStartPoint(edit));
    QTest::qWait(100);
    EXPECT_GE(player->GetPositionMs(), 2000);
    EXPECT_LT(player->GetPositionMs(), 2600);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
