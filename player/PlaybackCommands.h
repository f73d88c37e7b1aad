#pragma once
// The eight playback commands of the editor view, over an abstract player
// window so that they run without a display.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/MediaControl.h"

namespace cw {

class IEditBuffer;

// The two lists of the media file dialog: A for opening, B for play-or-open.
enum class MediaFilter { Open, Play };

// As description|patterns|...||, the way the filters were always written.
extern const char* const kMediaFilterOpen;
extern const char* const kMediaFilterPlay;
const char* MediaFilterText(MediaFilter filter);
extern const char* const kMediaDefaultExtension;  // "avi"

struct MediaFilterEntry {
    std::string description;            // exactly as written, blanks included
    std::vector<std::string> patterns;  // "*.avi", ...
    bool operator==(const MediaFilterEntry&) const = default;
};
// Splits a bar-separated list; stops at the empty field that ends it.
std::vector<MediaFilterEntry> ParseMediaFilter(std::string_view bars);

// The player window as the commands see it.
class IPlayerHost {
public:
    virtual ~IPlayerHost() = default;
    virtual bool WindowExists() const = 0;
    // Creates the window at its saved placement and shows it; a fresh control
    // with nothing loaded.
    virtual void CreateAndShowWindow() = 0;
    // Without saving the placement.
    virtual void DestroyWindow() = 0;
    virtual void SavePlacement() = 0;
    // Inert (does nothing) while no window exists.
    virtual IMediaControl& Control() = 0;
    // Modal; the chosen path, or nothing on Cancel.
    virtual std::optional<std::string> RunMediaFileDialog(MediaFilter filter) = 0;
    // The warning box of a file error.
    virtual void ShowFileError(const std::string& message) = 0;
    // A chosen file the engine could not load; called while the window still
    // exists, so the engine's reason can be shown.
    virtual void ShowLoadFailure(const std::string& path) = 0;
};

// With a file loaded, toggles play and pause; else asks for one (list B),
// sets it and plays it. Cancel destroys the window.
void PlayPauseOrOpen(IPlayerHost& host);
// Asks for a file (list A) and opens it, which starts playback. Cancel
// destroys the window. The chosen path, or nothing on Cancel.
std::optional<std::string> OpenMediaDialog(IPlayerHost& host);

// Asks for a file (list A) and opens it, creating the window first when
// there is none. Cancel closes only a window it created.
void OnOpenMedia(IPlayerHost& host);
void OnPlayPause(IPlayerHost& host);
void OnReplay(IPlayerHost& host, int jumpStep);
void OnSkip(IPlayerHost& host, int jumpStep);
void OnHalfSpeed(IPlayerHost& host);
// The other speeds of the player menu (0.75, 1.25, 1.5, 2), each a toggle
// with normal speed as half speed is.
void OnPlaybackSpeed(IPlayerHost& host, double rate);
void OnFrameForward(IPlayerHost& host);
void OnFrameBack(IPlayerHost& host);
// Writes the preview's copy of the editor text (UTF-8, as the engine reads it)
// to previewPath and plays the media again from `start` seconds (the caller's
// preview start point) with that file as captions.
void OnPlayEditedSubtitle(IPlayerHost& host, std::string_view previewCopy, const std::string& previewPath,
                          double start);

}  // namespace cw
