#include "platform/EditBuffer.h"
#include "platform/FileIO.h"
#include "player/PlaybackCommands.h"
#include "sami/PreviewStart.h"

namespace cw {

namespace {
void ShowCaptionsFrom(IMediaControl& control, const std::string& previewPath, double start) {
    control.SetCaptionFile(previewPath);
    control.SetCaptionDisplay(true);
    control.SetStartPoint(start);
}
}  // namespace

void OnPlayEditedSubtitle(IPlayerHost& host, IEditBuffer& edit, const std::string& previewPath) {
    std::string mediaPath;
    if (host.WindowExists()) {
        mediaPath = host.Control().FileName();
        host.SavePlacement();
        host.DestroyWindow();
    }
    const double start = PreviewStartPoint(edit);
    if (const FileResult written = WriteFileAtomic(previewPath, edit.GetText()); !written) {
        host.ShowFileError(written.message);
        return;
    }
    host.CreateAndShowWindow();
    if (!mediaPath.empty()) {
        host.Control().Open(mediaPath);
    } else {
        const auto chosen = OpenMediaDialog(host);
        if (!chosen) return;
        mediaPath = *chosen;
    }
    ShowCaptionsFrom(host.Control(), previewPath, start);
    // The window stays, empty, when the medium is gone or unplayable.
    if (host.Control().ReadyState() != kReadyComplete) host.ShowLoadFailure(mediaPath);
}

}  // namespace cw
