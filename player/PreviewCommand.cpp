#include "platform/FileIO.h"
#include "player/PlaybackCommands.h"

namespace cw {

void OnPlayEditedSubtitle(IPlayerHost& host, std::string_view previewCopy, const std::string& previewPath,
                          double start) {
    std::string mediaPath;
    if (host.WindowExists()) {
        mediaPath = host.Control().FileName();
        host.SavePlacement();
        host.DestroyWindow();
    }
    if (const FileResult written = WriteOwnFile(previewPath, previewCopy); !written) {
        host.ShowFileError(written.message);
        return;
    }
    host.CreateAndShowWindow();
    // Named before the load, so the engine takes the captions in with the file.
    host.Control().SetCaptionFile(previewPath);
    if (!mediaPath.empty()) {
        host.Control().Open(mediaPath);
    } else {
        const auto chosen = OpenMediaDialog(host);
        if (!chosen) return;
        mediaPath = *chosen;
    }
    host.Control().SetCaptionDisplay(true);
    host.Control().SetStartPoint(start);
    // The window stays, empty, when the medium is gone or unplayable.
    if (host.Control().ReadyState() != kReadyComplete) host.ShowLoadFailure(mediaPath);
}

}  // namespace cw
