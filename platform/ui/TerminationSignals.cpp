#include "platform/ui/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace cw {

namespace {

constexpr int kSignals[3] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's end the handler writes to: a global, all a handler can reach.
volatile sig_atomic_t writeEnd = -1;

void OnSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the byte: the ones already in it end the program.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int fds[2];
    if (writeEnd >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = fds[0];
    writeEnd = fds[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        ::sigaction(kSignals[i], nullptr, &previous[i]);
        // A signal ignored from the start stays so (nohup, a background job).
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    const int write = writeEnd;
    writeEnd = -1;
    ::close(write);
    ::close(readEnd_);
}

void TerminationSignals::Drain() {
    // Signals that came together end the program once.
    int first = 0;
    unsigned char bytes[16];
    for (ssize_t n; (n = ::read(readEnd_, bytes, sizeof bytes)) > 0;) {
        if (first == 0) first = bytes[0];
    }
    if (first != 0) emit received(first);
}

}  // namespace cw
