// A whole session on the real engine and video surface, on whichever
// platform the test runs on: start with a subtitle, open a clip through the
// media dialog, let it play, time a line with F1. scripts/check-wayland.sh
// runs it on a Wayland compositor.
#include <QFileDialog>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "resources/Resources.h"
#include "tests/common/StderrCapture.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;

// Every warning Qt or the program reports while alive (the terminal stays
// quiet in normal use, on every platform).
class WarningCatcher {
public:
    WarningCatcher() {
        Seen().clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg) Seen() << text;
        });
    }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    static QStringList& Seen() {
        static QStringList seen;
        return seen;
    }

private:
    QtMessageHandler previous;
};

bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; !done() && waited < ms; waited += 10) QTest::qWait(10);
    return done();
}

TEST(Session, StartOpenPlayAndF1_WorkAndStayQuiet) {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        GTEST_SKIP() << "the offscreen platform has no OpenGL for the video surface";
    FreshUserDirs dirs;
    const std::string clip = dirs.Path(QStringLiteral("clip.avi"));
    // Silent sound: the sound output is opened as for any clip, and nothing is heard.
    ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=5:size=160x120:rate=25 "
                           "-f lavfi -i anullsrc=sample_rate=48000 -c:v mpeg4 -q:v 8 -c:a pcm_s16le -shortest '" +
                           clip + "'")
                              .c_str()),
              0);
    const std::string subtitle = dirs.Path(QStringLiteral("session.smi"));
    cw::test::WriteAll(
        subtitle,
        "<SAMI>\r\n<BODY>\r\n<SYNC Start=1000><P Class=KRCC>\r\nfirst line\r\nsecond line\r\n</BODY>\r\n</SAMI>\r\n");

    WarningCatcher warnings;
    CCuewrightApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(subtitle)}));
    CCuewrightView* view = app.MainFrame()->GetActiveView();
    ASSERT_EQ(view->subtitleEdit.Buffer().LineFromChar(
                  static_cast<int>(view->subtitleEdit.Buffer().GetText().find("second"))),
              4);

    // What the libraries under the engine would print (the GPU interop probe,
    // the sound outputs' probes) goes to the logs instead.
    cw::test::StderrCapture stderrText;
    cw::test::ModalDriver<QFileDialog> pick([&](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(clip));
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    app.MainFrame()->RunCommand("media/open");
    EXPECT_TRUE(pick.driven);
    CPlayer& player = view->player;
    ASSERT_TRUE(player.WindowExists());
    if (player.PlayState() != cw::PlaybackState::Playing) cw::OnPlayPause(player.Host());
    ASSERT_TRUE(WaitFor([&] { return player.GetPositionMs() >= 1500; }, 10000)) << player.GetPositionMs();
    EXPECT_EQ(stderrText.Stop(), "");

    // F1 on the second text line: a sync at the position less the correction.
    const int line = view->subtitleEdit.Buffer().LineIndex(4);
    view->subtitleEdit.Buffer().SetSel(line, line);
    const int before = player.GetPositionMs();
    QTest::keyClick(&view->subtitleEdit, Qt::Key_F1);
    const int after = player.GetPositionMs();
    const QRegularExpressionMatch sync =
        QRegularExpression(QStringLiteral("<SYNC Start=(\\d+)><P Class=KRCC>\r\nsecond"),
                           QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromStdString(view->subtitleEdit.Buffer().GetText()));
    ASSERT_TRUE(sync.hasMatch()) << view->subtitleEdit.Buffer().GetText();
    const int gap = view->settings.syncGap;
    EXPECT_GE(sync.captured(1).toInt(), before - gap);
    EXPECT_LE(sync.captured(1).toInt(), after - gap);

    // The video surface shows the clip: across its middle, the test picture's
    // bars in many colours (an empty surface is one colour).
    QWidget* surface = player.window()->findChild<QWidget*>(QStringLiteral("mediaControl"));
    ASSERT_NE(surface, nullptr);
    const QImage frame = surface->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < frame.width(); ++x) colours << frame.pixel(x, frame.height() / 2);
    EXPECT_GE(colours.size(), 6) << QGuiApplication::platformName().toStdString() << " " << frame.width() << "x"
                                 << frame.height();

    EXPECT_TRUE(WarningCatcher::Seen().isEmpty()) << WarningCatcher::Seen().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
