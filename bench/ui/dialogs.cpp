// Shows every dialog of the program in turn and saves a picture of each:
//   bench_ui_dialogs OUTDIR [POINT_SIZE]
// OUTDIR/<dialog>.png, one per settings tab; POINT_SIZE sets the
// application font, to see the dialogs with a bigger face than the default.
// The dialogs speak the locale's language, from the build tree's translation.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QLocale>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/ui/AboutDialog.h"
#include "app/ui/SaveQuestionDialog.h"
#include "app/ui/commands/AppCommands.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/Codec.h"
#include "platform/IniProfile.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtTranslations.h"
#include "sami/ui/BatchCorrectionDialog.h"
#include "sami/ui/ExportDialog.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "settings/EditorSettings.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/SettingsDialog.h"
#include "tests/common/TempDir.h"

// Stays outside the namespace below: Q_INIT_RESOURCE declares a function of the global namespace
// and does not work inside another one.
static void LoadResources() { Q_INIT_RESOURCE(cuewright); }

namespace {

// Runs an event loop for the given time, so that layout, painting and timers go on, which a plain
// sleep would hold up.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Uses show() and not exec(), so control comes back without anyone closing the dialog. The
// optional before step runs once the dialog is visible, ahead of the wait, so that its changes are
// laid out when the picture is taken. Returns whether the picture was written.
bool Shoot(QDialog& dialog, const QDir& out, const QString& name, const std::function<void()>& before = {}) {
    dialog.show();
    if (before) {
        before();
    }
    Wait(300);
    const QString path = out.filePath(name + QStringLiteral(".png"));
    // On a scaled screen the picture has more pixels than the dialog: at a ratio of 2, a 400x300
    // dialog gives 800x600.
    const QPixmap picture = dialog.grab();
    const bool saved = picture.save(path);
    // The dialog's size in pixels of the layout, then the picture's own.
    std::printf("%s %s %dx%d (%dx%d)\n", saved ? "saved" : "FAILED", qPrintable(path), dialog.width(), dialog.height(),
                picture.width(), picture.height());
    dialog.hide();
    return saved;
}

// The shortcut page's labels, as the settings command gives them.
cw::ShortcutLabels Labels() {
    // The result is ordered by kShortcutTable, not by the command lists: slot i gets the label of
    // the command whose name the table has at i. A slot that no command matches keeps its default
    // label, and a command named at several places in the table fills each of them.
    cw::ShortcutLabels labels;
    for (const auto& commands :
         {cw::MediaCommands(), cw::TimingCommands(), cw::MarkupCommands(), cw::DebugCommands(), cw::EditingCommands(),
          cw::SettingsCommands(), cw::FileCommands(), cw::HelpCommands()}) {
        for (const cw::Command& command : commands) {
            for (std::size_t i = 0; i < labels.size(); ++i) {
                if (command.name == cw::kShortcutTable[i].command) {
                    labels[i] = command.shortcutLabel;
                }
            }
        }
    }
    return labels;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LoadResources();
    // Installed before any dialog is built, since dialogs commonly take their texts while being
    // constructed. The directory is found from the executable, not from the working directory.
    cw::InstallTranslations(application, QLocale::system().uiLanguages(),
                            {QCoreApplication::applicationDirPath() + QStringLiteral("/../translations")});
    // QApplication has already removed Qt's own options from argv, so the first argument left is
    // OUTDIR.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [POINT_SIZE]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the directory is there already, so a second run into the same
    // place goes on.
    if (!QDir().mkpath(out.path())) {
        return 1;
    }
    // Set before the first dialog exists, so that each is laid out with this font from the start.
    if (argc > 2) {
        QFont font = QApplication::font();
        font.setPointSize(std::atoi(argv[2]));
        QApplication::setFont(font);
    }

    // Gathers the results with &=, which still evaluates its right side after a failure: one
    // picture that cannot be written does not keep the others from being tried.
    bool ok = true;
    // Shared by the settings, font and layout code dialogs below, with a few values filled in for
    // their fields to show.
    cw::EditorSettings settings;
    settings.editFontFace = "바탕";
    settings.syncGap = 350;
    settings.reservedSentences[0] = "<br>";
    {
        cw::SettingsDialog dialog(settings, Labels());
        // One dialog serves for all the tabs and is shown anew for each; tab index 0 becomes
        // settings-1.png.
        for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
            ok &= Shoot(dialog, out, QStringLiteral("settings-%1").arg(tab + 1),
                        [&dialog, tab] { dialog.tabs()->setCurrentIndex(tab); });
        }
    }
    {
        cw::FontTagDialog dialog;
        dialog.LoadFrom(settings);
        ok &= Shoot(dialog, out, QStringLiteral("font"));
    }
    {
        cw::LayoutCodeDialog dialog;
        ok &= Shoot(dialog, out, QStringLiteral("layout"));
    }
    {
        // A few syncs, so that the preview shows what a frame-rate change moves.
        std::string sample;
        // The times lie far apart because a frame-rate change scales them: at a ratio of 1.04 the
        // sync at 1000 ms moves by 40 ms, the one at an hour by 144,000 ms.
        for (const int ms : {1000, 2500, 4200, 61000, 3600000})
            sample += "<SYNC Start=" + std::to_string(ms) + "><P Class=KRCC>\xC7\xD1\xB1\xDB\r\n";
        cw::BatchCorrectionDialog dialog;
        dialog.SetDocument({sample, cw::Cp949Codec()});
        dialog.kindRadio(cw::CorrectionKind::FrameRate)->setChecked(true);
        // Comes after the document and the kind are set, so that the picture shows the preview for
        // both.
        dialog.UpdatePreview();
        ok &= Shoot(dialog, out, QStringLiteral("batch-correction"));
    }
    {
        AboutDialog dialog;
        ok &= Shoot(dialog, out, QStringLiteral("about"));
    }
    {
        SaveQuestionDialog dialog;
        ok &= Shoot(dialog, out, QStringLiteral("modified"));
    }
    {
        cw::RubyReadingDialog dialog;
        ok &= Shoot(dialog, out, QStringLiteral("ruby"));
    }
    {
        cw::LayoutCodeViewer dialog(cw::LayoutCodeView(settings));
        ok &= Shoot(dialog, out, QStringLiteral("layout-code"));
    }
    // A two-language subtitle with a problem of most kinds.
    const std::string subtitle = cw::Utf8ToCp949(
        "<SAMI><HEAD><STYLE><!--\r\n.KRCC {lang:ko-KR;}\r\n.ENCC {lang:en-US;}\r\n--></STYLE></HEAD><BODY>\r\n"
        "<SYNC Start=1000><P Class=KRCC>안녕하세요<P Class=ENCC>Hello\r\n"
        "<SYNC Start=1200><P Class=KRCC>너무 짧게 지나가는 자막입니다<P Class=ENCC>Too short\r\n"
        "<SYNC Start=5000><P Class=KRCC>&nbsp;\r\n"
        "<SYNC Start=4000><P Class=KRCC>순서가 바뀐 자막\r\n"
        "<SYNC Start=4000><P Class=ENCC>Same time\r\n"
        "<SYNC Start=20000><P Class=KRCC>빈 싱크 없이 오래 남는 자막\r\n"
        "<SYNC Start=-500><P Class=KRCC>음수\r\n"
        "<SYNC Start=31000.5><P Class=KRCC>마지막 자막, 뒤에 빈 싱크가 없습니다\r\n"
        "</BODY></SAMI>\r\n");
    {
        // Declared ahead of the window, as is the profile: locals go in reverse order, so the
        // window is destroyed before the buffer and profile it was given.
        cw::MemoryEditBuffer edit(subtitle);
        const cw::test::TempDir dir;
        cw::IniProfile profile(dir / "profile.ini");  // the default limits
        cw::SyncCheckerWindow dialog(edit, profile);
        // Run before the picture, so that the window is shot with its findings.
        dialog.Recheck();
        ok &= Shoot(dialog, out, QStringLiteral("sync-checker"));
    }
    {
        cw::ExportDialog dialog(cw::ExportClasses(subtitle));
        // Only shown in the dialog; no export is run here, so the path need not exist. The field
        // is written directly, hence the ShowChoice call to bring it to the screen.
        dialog.choice.path = "/home/user/자막/movie.srt";
        dialog.ShowChoice();
        ok &= Shoot(dialog, out, QStringLiteral("export"));
    }
    // The exit status is 0 when all pictures were saved, 1 when one failed or OUTDIR could not be
    // made, and 2 for missing arguments.
    return ok ? 0 : 1;
}
