/*
 * Runs the autosave copy from a coarse one-second timer, which Qt may let drift by about five
 * percent, and shows the failure text a tick returns.
 */
#include "editor/ui/AutoSaveDriver.h"

#include "platform/ui/AppMessage.h"

namespace cw {

AutoSaveDriver::AutoSaveDriver(const IEditBuffer& edit, QWidget* owner) : edit_(edit), owner_(owner) {
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &AutoSaveDriver::Tick);
}

void AutoSaveDriver::Start() { timer_.start(1000); }

void AutoSaveDriver::Stop() { timer_.stop(); }

void AutoSaveDriver::Tick() {
    const std::string failure = copy_.Tick(edit_);
    if (!failure.empty()) {
        ShowWarning(owner_, failure);
    }
}

}  // namespace cw
