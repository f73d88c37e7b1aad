/*
 * Builds the libmpv control for a new player window and hands it over with its handle, even when
 * creating the engine failed.
 */
#include "player/ui/MpvMedia.h"

#include "platform/Paths.h"
#include "platform/ui/AppMessage.h"
#include "player/mpv/MpvMediaControl.h"

CPlayer::Media CreateMpvMedia(CPlayer::PostToUi post) {
    auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
    cw::MpvOptions options;
    options.logFile = cw::EngineLogPath();
    if (!control->Create(options)) {
        // The window still opens; every control call does nothing.
        cw::ShowWarning(nullptr, control->LoadError());
    }
    CPlayer::Media media;
    // Read the handle before the move empties control.
    media.mpv = control->Handle();
    media.control = std::move(control);
    return media;
}
