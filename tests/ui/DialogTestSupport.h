#pragma once
// Helpers for driving modal dialogs and message boxes in the offscreen tests
// without ever blocking: message boxes are recorded and closed with their OK
// button as soon as they show; a modal dialog is driven from a timer.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace cw::test {

inline void EnsureApplication() {
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

struct SeenMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// While alive, every message box that shows is recorded and closed with OK.
class MessageCatcher {
public:
    MessageCatcher() {
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
    }

    std::vector<SeenMessage> seen;

    QStringList Texts() const {
        QStringList texts;
        for (const SeenMessage& message : seen) {
            texts.append(message.text);
        }
        return texts;
    }

private:
    void Poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) {
                continue;
            }
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->reject();
            }
        }
    }

    QTimer timer;
};

// Calls `drive` with the modal dialog of type T once it is open (the dialog
// that a Run call is about to exec). A dialog left open is rejected after a
// few seconds, so a broken drive fails the test instead of hanging it.
template <class T>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> driveDialog) : drive(std::move(driveDialog)) {
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timedOut = true;
                dialog->reject();
            }
        });
        watchdog.start(5000);
    }

    bool driven = false;
    bool timedOut = false;

private:
    void Poll() {
        if (driven) {
            return;
        }
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            driven = true;
            timer.stop();
            drive(dialog);
        }
    }

    std::function<void(T*)> drive;
    QTimer timer;
    QTimer watchdog;
};

}  // namespace cw::test
