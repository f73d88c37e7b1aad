#pragma once
// SIGTERM, SIGHUP and SIGINT turned into a Qt signal on the GUI thread: the
// handler only writes the signal's number to a pipe, whose other end a
// socket notifier reads in the event loop. A signal ignored when the object is
// made (nohup) stays ignored. One object at a time; the previous handlers come
// back when it goes.
#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace cw {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (a pipe could be had).
    bool Active() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void Drain();

    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous[3] = {};
};

}  // namespace cw
