#include <QApplication>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CCuewrightApp app;
    if (!app.InitInstance(QApplication::arguments())) {
        return 1;
    }
    // The program ends with its main window, whatever else is still open.
    QObject::connect(app.MainFrame(), &CMainFrame::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}
