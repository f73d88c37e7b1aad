#include <QApplication>

#include "app/ui/CCuewrightApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CCuewrightApp app;
    if (!app.InitInstance(QApplication::arguments())) {
        return 1;
    }
    return QApplication::exec();
}
