// The waveform lane of the player window over a real generated medium (the
// peaks are read with FFmpeg) played by a fake control, with the editor view
// giving it the document's syncs.
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cmath>
#include <string>

#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/ui/DialogSupport.h"
#include "player/audio/AudioPeaks.h"
#include "player/ui/WaveformLane.h"
#include "sami/ui/BatchCorrectionDialog.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "tests/audio/BeepMedia.h"
#include "tests/audio/ShotMedia.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/ui/AppTestSupport.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

using cw::test::BeepMedia;
using cw::test::FakeMediaControl;

// Syncs at 1000 and 2500 ms that start captions, a blank one at 3200.
const std::string kDocument =
    "<SAMI>\r\n<BODY>\r\n"
    "<SYNC Start=1000><P Class=KRCC>first\r\n"
    "<SYNC Start=2500><P Class=KRCC>second\r\n"
    "<SYNC Start=3200><P Class=KRCC>&nbsp;\r\n"
    "</BODY>\r\n</SAMI>\r\n";

// Load builds the whole chain for one medium: profile, view, player on a fake control, and the
// lane found in the player window. The peaks come from the real file and the position from the
// fake, so a test sets the moment with SeekTo and then compares marks, pixels or the text. Text
// and marks are joined by a scan that runs a little after an edit, so tests that change the text
// wait for the marks.
class WaveformLaneTest : public ::testing::Test {
protected:
    // The medium played, its peaks finished however they ended.
    void Load(const std::string& file, cw::test::FakeMedia media) {
        // Only cuts.mp4 comes from ShotMedia; other names go to BeepMedia. An empty path means
        // that the file could not be made.
        path = file == "cuts.mp4" ? cw::test::ShotMedia::Path() : BeepMedia::Path(file);
        ASSERT_FALSE(path.empty()) << "FFmpeg could not make " << file;
        profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(
            *profile, nullptr,
            [this, media](CPlayer::PostToUi) {
                // The control moves into the Media and fake keeps a plain pointer. The lambda
                // reads path when it is called, while media was copied when it was written.
                auto control = std::make_unique<FakeMediaControl>();
                control->AddMedia(path, media);
                fake = control.get();
                return CPlayer::Media{std::move(control), nullptr};
            },
            [this](QWidget*, cw::MediaFilter) { return std::optional<std::string>(path); });
        view->OnInitialUpdate();
        view->resize(500, 400);
        view->show();
        view->subtitleEdit.Buffer().SetText(kDocument);
        view->Commands().Run("media/open");
        ASSERT_TRUE(view->player.WindowExists());
        fake->Deliver();
        fake->Pause();
        // Found by its object name, and only after the player window exists. Renaming the object
        // breaks every test here at the assertion below.
        lane = view->player.window()->findChild<WaveformLane*>(QStringLiteral("waveformLane"));
        ASSERT_NE(lane, nullptr);
        lane->Refresh();
        // Waits for any end of the scan, failure included, because one test loads media whose
        // peaks can't be read. Peaks() may still be null at first, hence the check before State().
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return lane->Peaks() && lane->Peaks()->State() != cw::PeakState::Scanning; }));
        lane->Refresh();
    }
    void Open(const std::string& file, cw::test::FakeMedia media) {
        // A failed ASSERT in Load only leaves Load. This wrapper makes Open return too, where it
        // would otherwise go on to use a null lane.
        ASSERT_NO_FATAL_FAILURE(Load(file, media));
        ASSERT_EQ(lane->Peaks()->State(), cw::PeakState::Done) << lane->Peaks()->Error();
        // The text is scanned a moment after it changed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Marks().size() == 3; }));
    }

    // Sets the position on the fake itself, past the player, and so has to refresh the lane by
    // hand. The lane's window moves with the position: an x worked out before this call no longer
    // fits after it.
    void SeekTo(int ms) {
        fake->SetCurrentPosition(ms * 0.001);
        lane->Refresh();
    }
    // Truncates to a whole pixel, so turning the result back into a time may give slightly less
    // than ms.
    int XOf(int ms) const { return static_cast<int>(lane->Window().XOf(ms)); }
    // The last argument is the set of buttons held after the event: the left one for a press or a
    // move, none for a release. The event is handled before sendEvent returns, so results can be
    // checked at once.
    void Mouse(QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, lane->height() / 2);
        QMouseEvent event(type, at, lane->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(lane, &event);
    }
    void Drag(int fromX, int toX) {
        Mouse(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
        // One move for each pixel, as a slow hand gives. The loop stops short of toX and the line
        // after it sends that one, which also covers a drag of no distance.
        for (int x = fromX; x != toX; x += toX > fromX ? 1 : -1) Mouse(QEvent::MouseMove, x, Qt::LeftButton);
        Mouse(QEvent::MouseMove, toX, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, toX, Qt::NoButton);
    }
    int CaretLine() { return view->subtitleEdit.Buffer().LineFromChar(view->subtitleEdit.Buffer().GetCaret()); }
    // Pixels of that colour in one column of the lane as drawn.
    static int Count(const QImage& image, int x, QColor color) {
        int run = 0;
        // Counts matching pixels anywhere in the column, whether or not they touch, so a dashed
        // line is counted by its dashes. The colour must match exactly, so a blended pixel does
        // not count.
        for (int y = 0; y < image.height(); ++y) run += image.pixelColor(x, y) == color;
        return run;
    }
    static int WaveRun(const QImage& image, int x) { return Count(image, x, QColor(80, 200, 120)); }
    // The last seek asked of the control, in ms.
    int LastSeekMs() const {
        // Goes back from the newest call, so earlier seeks don't get in the way. The 19 skips
        // "SetCurrentPosition(", stod stops at the closing bracket, and seconds become whole ms.
        // With no seek recorded the result is -1.
        for (auto call = fake->calls.rbegin(); call != fake->calls.rend(); ++call)
            if (call->rfind("SetCurrentPosition(", 0) == 0)
                return static_cast<int>(std::lround(std::stod(call->substr(19)) * 1000));
        return -1;
    }

    cw::test::FreshUserDirs dirs;
    std::string path;
    std::unique_ptr<cw::IniProfile> profile;
    std::unique_ptr<CCuewrightView> view;
    // This and lane point at objects owned elsewhere. They go stale when the view is destroyed and
    // are good again once Load has run.
    FakeMediaControl* fake = nullptr;
    WaveformLane* lane = nullptr;
};

TEST_F(WaveformLaneTest, UnderTheVideo_PeaksAtTheBeepsAndAMarkForEverySync) {
    Open("beeps.mp4", {4.0, 25.0, true});
    EXPECT_EQ(lane->CurrentShape(), WaveformLane::Shape::UnderVideo);
    EXPECT_TRUE(lane->isVisible());
    const QWidget* window = view->player.window();
    const int w = window->width();
    const int h = window->height();
    // From the bottom up: 40 pixels of player controls, then the lane across the full width. The
    // video gets the height that is left.
    EXPECT_EQ(lane->geometry(), QRect(0, h - 40 - WaveformLane::kHeight, w, WaveformLane::kHeight));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("mediaControl"))->geometry(),
              QRect(0, 0, w, h - 40 - WaveformLane::kHeight));
    // The flag marks a blank sync, here the one whose text is &nbsp;.
    EXPECT_EQ(lane->Marks(), (std::vector<cw::LaneMark>{{1000, false}, {2500, false}, {3200, true}}));
    EXPECT_EQ(lane->Peaks()->AllKeyframes(), (std::vector<int>{0, 1000, 2480}));

    // Chosen so that the beeps and the syncs checked below fall inside the lane's window.
    SeekTo(1500);
    const QImage drawn = lane->grab().toImage();
    EXPECT_GT(WaveRun(drawn, XOf(1100)), WaveformLane::kHeight / 2) << "the loud beep";
    EXPECT_GT(WaveRun(drawn, XOf(2550)), WaveformLane::kHeight / 3) << "the quieter beep";
    EXPECT_LE(WaveRun(drawn, XOf(1800)), 2) << "silence between them";
    EXPECT_GT(Count(drawn, XOf(3200), QColor(150, 150, 150)), WaveformLane::kHeight / 3) << "the blank sync, dashed";
    EXPECT_GT(Count(drawn, XOf(2500), QColor(255, 176, 0)), WaveformLane::kHeight / 2) << "a caption's sync";
    // Equality, where the others are lower bounds: the cursor is drawn over everything else in its
    // column, from top to bottom.
    EXPECT_EQ(Count(drawn, XOf(1500), QColor(255, 64, 64)), WaveformLane::kHeight) << "the cursor";
}

TEST_F(WaveformLaneTest, AClickOnAMarkPutsTheCaretOnItsLineAndAClickElsewhereSeeks) {
    Open("beeps.mp4", {4.0, 25.0, true});
    SeekTo(2000);
    view->subtitleEdit.Buffer().SetSel(0, 0);
    // Two pixels beside the mark still count as on it, since a line this thin is hard to hit
    // exactly.
    Mouse(QEvent::MouseButtonPress, XOf(2500) + 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, XOf(2500) + 2, Qt::NoButton);
    EXPECT_EQ(CaretLine(), 3);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetCaret(), view->subtitleEdit.Buffer().LineIndex(3));
    EXPECT_EQ(view->player.GetPositionMs(), 2000) << "a mark is no place to seek to";
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), kDocument);

    const int x = XOf(1800);
    // Taken from the pixel and not from 1800, as the pixel has been truncated, and read before the
    // click, because the seek moves the window.
    const int expected = lane->Window().MsAt(x);
    Mouse(QEvent::MouseButtonPress, x, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, x, Qt::NoButton);
    EXPECT_EQ(view->player.GetPositionMs(), expected);
    EXPECT_EQ(CaretLine(), 3);
}

TEST_F(WaveformLaneTest, DraggingAMarkRewritesThatNumberOnlyAsOneUndoableEdit) {
    Open("beeps.mp4", {4.0, 25.0, true});
    SeekTo(2000);
    const int to = XOf(2500) + 20;
    // Copied before the drag, so the expected time rests on the scale the drag started with. At 10
    // ms a pixel, 20 pixels would turn 2500 into 2700.
    const cw::LaneWindow w = lane->Window();
    const int expected = 2500 + static_cast<int>(std::lround(20.0 * w.spanMs / w.width));
    // If the window were so narrow in time that 20 pixels rounded to nothing, the comparisons
    // below would pass without a drag having done anything.
    ASSERT_NE(expected, 2500);
    Drag(XOf(2500), to);

    std::string moved = kDocument;
    moved.replace(moved.find("2500"), 4, std::to_string(expected));
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), moved);
    EXPECT_TRUE(view->subtitleEdit.Buffer().GetModify());
    EXPECT_EQ(CaretLine(), 3);
    // Checked without waiting: the mark has its new time as soon as the drag ends, ahead of the
    // delayed scan of the text.
    EXPECT_EQ(lane->Marks()[1], (cw::LaneMark{expected, false}));
    EXPECT_EQ(view->player.GetPositionMs(), 2000);

    // A single undo takes back a drag made of more than twenty mouse moves.
    view->subtitleEdit.Buffer().Undo();
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), kDocument);
}

// The batch correction before it is applied: the new times as ghost marks
// over the old ones, gone when the dialog closes; applied, one step of undo.
TEST_F(WaveformLaneTest, ABatchCorrectionShowsItsTimesAsGhostsUntilItClosesAndCtrlZTakesItBack) {
    Open("beeps.mp4", {4.0, 25.0, true});
    SeekTo(1500);
    const QColor ghost(90, 210, 255);
    // Runs the command once and closes the dialog with OK or Escape. Whatever can be seen only
    // while it is open is copied out inside the callback and compared after the dialog has gone.
    const auto drive = [&](bool ok) {
        std::vector<cw::LaneMark> shown;
        QImage drawn;
        QString summary;
        QStringList rows;
        // Made before the command is run, since the command does not return until the modal dialog
        // is closed and the callback is what closes it.
        cw::test::ModalDriver<cw::BatchCorrectionDialog> driver([&](cw::BatchCorrectionDialog* dialog) {
            // Timed on a 25 fps master, played at 24: every time 25/24 as late.
            cw::WriteCombo(dialog->fpsFromCombo(), "25");
            cw::WriteCombo(dialog->fpsToCombo(), "24");
            EXPECT_TRUE(dialog->kindRadio(cw::CorrectionKind::FrameRate)->isChecked());
            // Called directly, so that ghosts, summary and rows already match the rates just
            // chosen when they are read on the next lines.
            dialog->UpdatePreview();
            shown = lane->GhostMarks();
            drawn = lane->grab().toImage();
            summary = dialog->previewSummary()->text();
            for (int k = 0; k < dialog->previewRows()->count(); ++k)
                rows.append(dialog->previewRows()->item(k)->text());
            if (ok)
                dialog->findChild<QPushButton*>("ok")->click();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        view->Commands().Run("timing/batch-correction");
        EXPECT_TRUE(driver.driven);
        // Each time is multiplied by 25/24 and rounded: 1041.67 to 1042, 2604.17 to 2604 and
        // 3333.33 to 3333. The blank flag stays with its sync.
        EXPECT_EQ(shown, (std::vector<cw::LaneMark>{{1042, false}, {2604, false}, {3333, true}}));
        EXPECT_GT(Count(drawn, XOf(1042), ghost), WaveformLane::kHeight / 3);
        // The ghost stands at the new time only; at 1000 the old mark keeps its own colour.
        EXPECT_EQ(Count(drawn, XOf(1000), ghost), 0);
        EXPECT_GT(Count(drawn, XOf(1000), QColor(255, 176, 0)), WaveformLane::kHeight / 2) << "the mark under it";
        EXPECT_EQ(summary,
                  QStringLiteral("범위 안의 싱크 3개 중 3개가 바뀝니다. 가장 큰 변화 +133 ms, 중간값 +104 ms"));
        EXPECT_EQ(rows, (QStringList{QStringLiteral("1000 → 1042  (+42)"), QStringLiteral("2500 → 2604  (+104)"),
                                     QStringLiteral("3200 → 3333  (+133)")}));
        EXPECT_TRUE(lane->GhostMarks().empty());
        // The list is empty already, but the picture has to be drawn again to show that no trace
        // of the ghost stays on screen.
        lane->Refresh();
        EXPECT_EQ(Count(lane->grab().toImage(), XOf(1042), ghost), 0);
    };

    // Cancelled first: the second run expects the same numbers, so this one must leave the text as
    // it was.
    drive(false);
    cw::IEditBuffer& text = view->subtitleEdit.Buffer();
    EXPECT_EQ(text.GetText(), kDocument);
    EXPECT_FALSE(text.GetModify());

    drive(true);
    std::string moved = kDocument;
    moved.replace(moved.find("1000"), 4, "1042");
    moved.replace(moved.find("2500"), 4, "2604");
    moved.replace(moved.find("3200"), 4, "3333");
    EXPECT_EQ(text.GetText(), moved);
    // The marks come from the delayed scan of the text. The size alone would be met by the old
    // marks, so the first time is compared too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Marks().size() == 3 && lane->Marks()[0].ms == 1042; }));

    view->subtitleEdit.setFocus();
    QTest::keyClick(&view->subtitleEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text.GetText(), kDocument);
}

// With every class chosen for the timing keys a mark moves its moment: the
// other class's sync of the same time, written apart, goes with it.
TEST_F(WaveformLaneTest, WithEveryClassChosenADraggedMarkMovesItsWholeMoment) {
    Open("beeps.mp4", {4.0, 25.0, true});
    const std::string runs =
        "<SAMI>\r\n<BODY>\r\n"
        "<SYNC Start=1000><P Class=KRCC>first\r\n<SYNC Start=2500><P Class=KRCC>second\r\n"
        "<SYNC Start=1000><P Class=ENCC>one\r\n<SYNC Start=2500><P Class=ENCC>two\r\n"
        "</BODY>\r\n</SAMI>\r\n";
    cw::IEditBuffer& text = view->subtitleEdit.Buffer();
    text.SetText(runs);
    // Reads the classes at once, so that the choice on the next line is made among the two classes
    // of this text.
    view->ReadClassesNow();
    // With two classes in the text, choice 2 takes both together, as the assertion below confirms.
    view->ChooseClass(2);
    ASSERT_TRUE(view->TimingClasses().All());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Marks().size() == 4; }));
    SeekTo(2000);
    const int to = XOf(2500) + 20;
    const cw::LaneWindow w = lane->Window();
    const int expected = 2500 + static_cast<int>(std::lround(20.0 * w.spanMs / w.width));
    Drag(XOf(2500), to);

    std::string moved = runs;
    // Replaces the time in both classes. The loop ends because the new time no longer reads 2500.
    for (std::size_t at; (at = moved.find("2500")) != std::string::npos;)
        moved.replace(at, 4, std::to_string(expected));
    EXPECT_EQ(text.GetText(), moved);
    // One undo brings back both syncs, so the moment was moved as a single edit.
    text.Undo();
    EXPECT_EQ(text.GetText(), runs);
}

// 자동 맞추기 reads the speech of the medium's own peaks, once they are read.
TEST_F(WaveformLaneTest, TheBatchCorrectionAlignsToTheSpeechOfTheOpenMedium) {
    Open("beeps.mp4", {4.0, 25.0, true});
    bool offered = false;
    QString summary;
    cw::test::ModalDriver<cw::BatchCorrectionDialog> driver([&](cw::BatchCorrectionDialog* dialog) {
        // Read inside the callback, as the dialog is gone later. Open has waited for the peaks to
        // be done, which this kind of correction needs.
        offered = dialog->kindRadio(cw::CorrectionKind::Aligned)->isEnabled();
        dialog->kindRadio(cw::CorrectionKind::Aligned)->click();
        dialog->UpdatePreview();
        summary = dialog->previewSummary()->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    view->Commands().Run("timing/batch-correction");
    EXPECT_TRUE(driver.driven);
    EXPECT_TRUE(offered);
    // Only the start of the summary is compared: how many syncs change depends on what the
    // alignment finds in the beeps.
    EXPECT_TRUE(summary.startsWith(QStringLiteral("범위 안의 싱크 3개 중"))) << summary.toStdString();
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), kDocument);
}

TEST_F(WaveformLaneTest, AMarkDraggedMovesByTheDragNotToTheTruncatedPixel) {
    Open("beeps.mp4", {4.0, 25.0, true});
    SeekTo(2000);
    const cw::LaneWindow w = lane->Window();
    const double msPerPixel = static_cast<double>(w.spanMs) / w.width;
    // Out and back to the pixel it was pressed at: the number it had.
    const int at = XOf(2500);
    // Ten pixels out and ten back. A time taken from the pixel itself would come out early by
    // whatever XOf cut off: at 20 ms a pixel, half a pixel lost is 10 ms. Measured as a distance
    // from the press, the sum is 0 and 2500 stays.
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int x = at; x <= at + 10; ++x) Mouse(QEvent::MouseMove, x, Qt::LeftButton);
    for (int x = at + 10; x >= at; --x) Mouse(QEvent::MouseMove, x, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), kDocument);
    EXPECT_EQ(lane->Marks()[1], (cw::LaneMark{2500, false}));

    // 40 pixels on: 40 pixels' worth of time, rounded.
    Drag(XOf(1000), XOf(1000) + 40);
    // Rounded once over the whole distance. At 12.4 ms a pixel, 40 pixels are 496 ms, where
    // rounding at each pixel would give 480.
    const int moved = 1000 + static_cast<int>(std::lround(40 * msPerPixel));
    std::string expected = kDocument;
    expected.replace(expected.find("1000"), 4, std::to_string(moved));
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText(), expected) << msPerPixel << " ms per pixel";
}

TEST_F(WaveformLaneTest, TheMarksFollowTheTextAsItIsEdited) {
    Open("beeps.mp4", {4.0, 25.0, true});
    const int end = view->subtitleEdit.Buffer().LineIndex(5);
    view->subtitleEdit.Buffer().SetSel(end, end);
    view->subtitleEdit.Buffer().ReplaceSel("<SYNC Start=3600><P Class=KRCC>third\r\n", true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lane->Marks().size() == 4; }));
    EXPECT_EQ(lane->Marks().back(), (cw::LaneMark{3600, false}));
    view->subtitleEdit.Buffer().SetText("");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lane->Marks().empty(); }));
}

TEST_F(WaveformLaneTest, TheWheelZoomsTheWindowAroundThePosition) {
    Open("beeps.mp4", {4.0, 25.0, true});
    SeekTo(2000);
    const QPointF at(10, 10);
    // An angle delta of 120 is one notch of a usual wheel. The pointer is at x 10, far from the
    // position, to show that the zoom does not centre on the pointer.
    QWheelEvent in(at, lane->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lane, &in);
    EXPECT_EQ(lane->Window().spanMs, 8000);
    EXPECT_NEAR(lane->Window().XOf(2000), lane->width() / 3.0, 1.0) << "the position stays a third of the way in";
    QWheelEvent out(at, lane->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lane, &out);
    // Two notches back from 8000 give 8000 x 1.25 x 1.25 = 12500, so a delta of several notches
    // counts in full.
    EXPECT_EQ(lane->Window().spanMs, 12500);
}

// The stamp of a key as the text shows it after the command at that position.
std::string StampAt(CCuewrightView& view, FakeMediaControl& fake, WaveformLane& lane, int positionMs,
                    std::string_view command) {
    // A fresh text for each call, so the new stamp is at the very start and earlier ones can't be
    // mistaken for it.
    view.subtitleEdit.Buffer().SetText("caption\r\n");
    fake.SetCurrentPosition(positionMs * 0.001);
    lane.Refresh();
    view.Commands().Run(command);
    const std::string text = view.subtitleEdit.Buffer().GetText();
    // Up to and including the first bracket. If the command wrote no tag, find gives npos, the sum
    // wraps to 0 and the result is empty.
    return text.substr(0, text.find('>') + 1);
}

TEST_F(WaveformLaneTest, WithSnappingChosenTheSyncKeysStampOnAShotChangeNearby) {
    Open("cuts.mp4", {24.8, 24.0, true});
    // The shot changes become known separately from the peaks Open waited for, and may take longer
    // than the usual five seconds of qWaitFor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Peaks()->ShotsKnown(); }, 30000));
    view->settings.syncGap = 500;
    const auto stampAt = [&](int positionMs, std::string_view command) {
        return StampAt(*view, *fake, *lane, positionMs, command);
    };
    // A cut at 4083, keyframes every 2000 ms; the stamp is the position less
    // the correction for the sync key, the position itself for the blank one.
    EXPECT_EQ(stampAt(4650, "timing/insert-sync"), "<SYNC START=4150>") << "off unless chosen";
    view->settings.snapToKeyframes = 1;
    // 4650 less 500 is 4150, 67 ms after the cut at 4083, so the cut wins.
    EXPECT_EQ(stampAt(4650, "timing/insert-sync"), "<SYNC START=4083>");
    // The blank sync has no 500 taken off: 5400 goes forward 58 ms to 5458, so snapping works in
    // both directions.
    EXPECT_EQ(stampAt(5400, "timing/insert-blank-sync"), "<SYNC START=5458>");
    EXPECT_EQ(stampAt(2550, "timing/insert-sync"), "<SYNC START=2050>")
        << "the keyframe at 2000 is no shot change, and no cut is within reach";

    // Drawn as bright lines with a notch, apart from the keyframes.
    SeekTo(3000);
    const QImage drawn = lane->grab().toImage();
    EXPECT_GT(Count(drawn, XOf(4083), QColor(230, 230, 230)), WaveformLane::kHeight / 3) << "the cut";
    EXPECT_EQ(Count(drawn, XOf(6000), QColor(230, 230, 230)), 0) << "a keyframe";
    EXPECT_GT(Count(drawn, XOf(6000), QColor(70, 110, 170)), 0) << "a keyframe";
}

// Syncs near the clip's cuts at 1708 (a start 2 frames early), 4083 (a blank
// 3 frames before it) and 8375 (a start 4 frames early).
const std::string kNearCuts =
    "<SAMI>\r\n<BODY>\r\n"
    "<SYNC Start=1650><P Class=KRCC>one\r\n"
    "<SYNC Start=3960><P Class=KRCC>&nbsp;\r\n"
    "<SYNC Start=8200><P Class=KRCC>two\r\n"
    "<SYNC Start=11000><P Class=KRCC>&nbsp;\r\n"
    "</BODY>\r\n</SAMI>\r\n";

TEST_F(WaveformLaneTest, TheShotRulesAreShownThenWrittenAsOneEditAndTheCheckerReportsThem) {
    Open("cuts.mp4", {24.8, 24.0, true});
    cw::IEditBuffer& edit = view->subtitleEdit.Buffer();
    edit.SetText(kNearCuts);
    {
        cw::test::MessageCatcher messages;
        view->Commands().Run("timing/snap-to-shots");
        ASSERT_EQ(messages.Texts(), QStringList{"열린 동영상의 장면 전환을 아직 모릅니다."}) << "before they are known";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Peaks()->ShotsKnown(); }, 30000));
    // Without known shots the command gives its message and leaves the text alone.
    EXPECT_EQ(edit.GetText(), kNearCuts);

    cw::SyncCheckerWindow& checker = view->SyncCheckWindow();
    // Checks again by hand, as the shots have become known since the text was set.
    checker.Recheck();
    QStringList rows;
    for (int row = 0; row < checker.findingList()->topLevelItemCount(); ++row)
        rows << checker.findingList()->topLevelItem(row)->text(1);
    // Three of the four syncs are near a cut; the one at 11000 is not reported.
    EXPECT_EQ(rows.filter(QStringLiteral("장면 전환 근처")).size(), 3) << rows.join('\n').toStdString();

    // A selection: only its syncs.
    const int second = static_cast<int>(kNearCuts.find("<SYNC Start=8200"));
    // Twenty characters inside the line of the sync at 8200 are enough to choose it, and the other
    // two near a cut stay as they are.
    edit.SetSel(second, second + 20);
    {
        cw::test::MessageCatcher messages;
        view->Commands().Run("timing/snap-to-shots");
        ASSERT_EQ(messages.seen.size(), 1u);
        EXPECT_EQ(messages.seen[0].text, "싱크 1개를 장면 전환에 맞춥니다.\n5행: 8200 → 8375");
    }
    std::string once = kNearCuts;
    once.replace(once.find("8200"), 4, "8375");
    EXPECT_EQ(edit.GetText(), once);
    edit.Undo();
    EXPECT_EQ(edit.GetText(), kNearCuts);

    // The whole text, one edit.
    edit.SetSel(0, 0);
    {
        cw::test::MessageCatcher messages;
        view->Commands().Run("timing/snap-to-shots");
        ASSERT_EQ(messages.seen.size(), 1u);
        // The blank at 3960 goes not to the cut at 4083 but two frames before it: at 24 frames a
        // second that is 83 ms, which gives 4000. The two starts land on their cuts.
        EXPECT_EQ(messages.seen[0].text,
                  "싱크 3개를 장면 전환에 맞춥니다.\n3행: 1650 → 1708\n4행: 3960 → 4000\n5행: 8200 → 8375");
    }
    std::string all = kNearCuts;
    for (const auto& [from, to] : {std::pair{"1650", "1708"}, {"3960", "4000"}, {"8200", "8375"}})
        all.replace(all.find(from), 4, to);
    EXPECT_EQ(edit.GetText(), all);
    // The three changes go back with one undo.
    edit.Undo();
    EXPECT_EQ(edit.GetText(), kNearCuts);
}

// A clip without cuts: once that is known, the keyframes are no targets.
TEST_F(WaveformLaneTest, AVideoWithoutCutsHasNothingToSnapToOnceItsShotsAreKnown) {
    Open("beeps.mp4", {4.0, 25.0, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->Peaks()->ShotsKnown(); }));
    // Known and empty is a different answer from not yet known, so the wait above has to come
    // first.
    EXPECT_TRUE(lane->Peaks()->AllShots().empty());
    view->settings.syncGap = 500;
    view->settings.snapToKeyframes = 1;
    // 1540 less 500 is 1040, just 40 ms from the keyframe, and it is still left as it is.
    EXPECT_EQ(StampAt(*view, *fake, *lane, 1540, "timing/insert-sync"), "<SYNC START=1040>")
        << "the keyframe at 1000 is in reach";
}

// Where there is no audio the lane shows only its background, and a click
// past the end seeks to the end rather than beyond it.
TEST_F(WaveformLaneTest, NothingIsDrawnWhereThereIsNoAudioAndAClickPastTheEndGoesToTheEnd) {
    Open("beeps.mp4", {4.0, 25.0, true});
    const QColor background(24, 24, 24);
    const int length = lane->Peaks()->LengthMs();
    // The generated file need not last 4000 ms exactly, so the checks below go by the length
    // measured from it.
    ASSERT_NEAR(length, 4000, 20);
    SeekTo(0);
    QImage drawn = lane->grab().toImage();
    // At position 0 the cursor stands a third of the way in, which leaves a stretch of lane before
    // the start of the medium.
    ASSERT_GT(XOf(0), 100);
    // Stops just short of the start, where the cursor and the first of the wave are drawn.
    for (int x = 0; x < XOf(0) - 1; ++x)
        ASSERT_EQ(Count(drawn, x, background), drawn.height()) << "before 0:00, x " << x;
    EXPECT_GT(WaveRun(drawn, XOf(0) + 2), 0) << "the audio from its start";

    SeekTo(3900);
    drawn = lane->grab().toImage();
    // Makes sure that the loop below has a good stretch past the end to look at.
    ASSERT_LT(XOf(length) + 2, lane->width() - 100);
    // Above the time ruler, which runs on.
    const QImage above = drawn.copy(0, 0, drawn.width(), drawn.height() - 12);
    for (int x = XOf(length) + 2; x < lane->width(); ++x)
        ASSERT_EQ(Count(above, x, background), above.height()) << "past the end, x " << x;

    // The x is worked out anew for each time, because the seek from the first click has moved the
    // window.
    for (const int ms : {length + 500, length + 3000}) {
        Mouse(QEvent::MouseButtonPress, XOf(ms), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, XOf(ms), Qt::NoButton);
        EXPECT_EQ(LastSeekMs(), length) << "a click at " << ms;
    }
    Mouse(QEvent::MouseButtonPress, XOf(3000), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, XOf(3000), Qt::NoButton);
    // The 10 ms allow for the pixel being truncated and for the rounding of the time.
    EXPECT_NEAR(LastSeekMs(), 3000, 10) << "inside, where it was clicked";
}

// Peaks that could not be worked out (no decoder for the sound) leave the
// lane in place saying so; a file with nothing in it shows no lane.
TEST_F(WaveformLaneTest, PeaksThatCannotBeWorkedOutAreSaidSoInTheLane) {
    // Load and not Open, since Open insists that the peaks were read.
    Load("no-decoder.wav", {100.0, 0.0, true});
    ASSERT_EQ(lane->Peaks()->State(), cw::PeakState::Failed);
    // The news of the failure is posted from the scan's thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lane->CurrentShape() == WaveformLane::Shape::Alone; }));
    EXPECT_TRUE(lane->isVisible());
    EXPECT_EQ(lane->Notice(), QStringLiteral("파형을 읽을 수 없습니다"));
    SeekTo(50000);  // no mark in view
    const QImage drawn = lane->grab().toImage();
    int text = 0;
    // A band of 20 rows around the middle, where the words are written. Grey means three equal
    // parts; the bound of 60 leaves out the background, which is grey as well but only 24.
    for (int y = drawn.height() / 2 - 10; y < drawn.height() / 2 + 10; ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            text += c.red() == c.green() && c.green() == c.blue() && c.red() > 60;
        }
    }
    EXPECT_GT(text, 20) << "the words, in grey in the middle of the lane";

    // The old view has to go before Load runs again, because Load replaces the profile first and
    // the old view was built on that one.
    view.reset();
    Load("garbage.mp4", {1.0, 0.0, true});
    // Nothing is expected to appear, so there is no condition to wait for. The pause gives late
    // news from the scan a chance to arrive and show the lane wrongly.
    QTest::qWait(100);
    EXPECT_EQ(lane->CurrentShape(), WaveformLane::Shape::None);
    EXPECT_FALSE(lane->isVisible());
    EXPECT_EQ(lane->Notice(), QString());
}

TEST_F(WaveformLaneTest, ForAudioAloneTheLaneTakesTheVideosPlace) {
    Open("beeps.m4a", {4.0, 0.0, true});
    EXPECT_EQ(lane->CurrentShape(), WaveformLane::Shape::Alone);
    const QWidget* window = view->player.window();
    // With no video to show, the lane takes the window from the top down to the 40 pixels of
    // controls, in place of the strip of kHeight it has under a video.
    EXPECT_EQ(lane->geometry(), QRect(0, 0, window->width(), window->height() - 40));
}

}  // namespace
