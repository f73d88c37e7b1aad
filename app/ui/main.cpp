#include <QApplication>
#include <QLocale>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/StartupOptions.h"
#include "platform/SessionBus.h"
#include "platform/ui/FileNames.h"
#include "platform/ui/QtTranslations.h"

namespace {

// The arguments with their bytes kept: a file name that is not UTF-8 reaches
// the file system as it came.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << cw::DecodeFileName(QByteArray(argv[i]));
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    cw::KeepSessionBusFromAutolaunching();
    // --help and --version need no display, only the core application the
    // parser reads the program's name and version from.
    {
        QCoreApplication core(argc, argv);
        cw::InstalledTranslations translations = cw::InstallTranslations(core, QLocale::system().uiLanguages());
        const cw::StartupOptions early = cw::ParseStartupOptions(Arguments(argc, argv), true);
        if (early.action != cw::StartupOptions::Action::Run) {
            return cw::PrintStartupText(early);
        }
        cw::RemoveTranslations(translations);
    }
    QApplication application(argc, argv);
    cw::InstallTranslations(application, QLocale::system().uiLanguages());
    // The application has taken its own options out of argv.
    const cw::StartupOptions options = cw::ParseStartupOptions(Arguments(argc, argv));
    if (options.action != cw::StartupOptions::Action::Run) {
        return cw::PrintStartupText(options);
    }
    CCuewrightApp app;
    const bool started = app.InitInstance(options.arguments);
    // A signal during start-up ends the program as one would later.
    if (app.EndedBySignal()) {
        return 0;
    }
    if (!started) {
        return 1;
    }
    // The program ends with its main window, whatever else is still open.
    QObject::connect(app.MainFrame(), &CMainFrame::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}
