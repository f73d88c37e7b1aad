#include "player/ui/MpvMedia.h"

#include <QMessageBox>

#include "platform/Paths.h"
#include "player/mpv/MpvMediaControl.h"

CPlayer::Media CreateMpvMedia(CPlayer::PostToUi post) {
    auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
    cw::MpvOptions options;
    options.logFile = cw::EngineLogPath();
    if (!control->Create(options)) {
        // The window still opens; every control call does nothing.
        QMessageBox::warning(nullptr, QStringLiteral("Cuewright"), QString::fromStdString(control->LoadError()));
    }
    CPlayer::Media media;
    media.mpv = control->Handle();
    media.control = std::move(control);
    return media;
}
