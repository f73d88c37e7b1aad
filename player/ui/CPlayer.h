#pragma once
// The player window and the playback commands, as the editor view uses them.
//
// The view owns one CPlayer (its member `player`), built without a window:
//
//     CPlayer player{this, profile};          // parent widget, settings store
//
// The playback commands (player/PlaybackCommands.h) run over Host(); they
// return when done, and file dialogs are modal. The jumps do nothing while the
// window does not exist. A speed other than normal shows in the window's
// title ("Lantree (1.5배속)") once ShowRate() is told.
//
// For the sync commands and the external-subtitle insertion:
//     bool WindowExists() const;               // IPositionSource
//     int GetPositionMs() const;               // IPositionSource; 0 without window
//     cw::PositionReading ReadPosition() const; // IPositionSource: ms, rate, playing
//     cw::PlaybackState PlayState() const;
//     void PlayPauseOrOpen();                  // pauses a playing medium
//     void Pause();                            // does nothing without window
//     cw::IMediaControl& mediaControl();       // inert (Exists() false) without window
//
// The preview writes the editor text to cw::PreviewPath(); RemovePreviewFile()
// takes it away at the program's end.
//
// The window is a modeless dialog over the parent's window. Its close box (and
// Escape) store its placement in "Player" and destroy it; destroying the
// CPlayer destroys the window without storing anything.
//
// The keys stay with the parent: once a new window is shown, and again when
// its media file dialog closes, the parent's window is activated and the
// parent focused (the view passes that focus on to its editor).
//
// Under the video (or in its place, for audio) the window shows the waveform
// lane (player/ui/WaveformLane.h) with the document's syncs as marks:
//     void SetSyncMarks(std::vector<cw::LaneMark> marks);   // the view's list, in text order
//     signal syncMarkClicked(int index);                   // index into that list
//     signal syncMarkMoved(int index, int ms);             // dragged to ms
// After a click on the lane the keys go back to the parent, as above.
//
// While the player window is active its keys, Escape aside, are offered to
// the view first (SetKeyHandler), which runs the editor's command keys.
//
// The engine (libmpv) is created only when the window is first created, and
// afresh with every new window. Tests pass a factory that returns a fake
// control (no video surface) and a file-dialog stand-in.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileIO.h"
#include "player/KeyframeSnap.h"
#include "player/LaneLogic.h"
#include "player/MediaControl.h"
#include "player/PlaybackCommands.h"
#include "player/PositionSource.h"

class QKeyEvent;
class QWidget;
struct mpv_handle;

namespace cw {
class AudioPeaks;
class IEditBuffer;
class IProfile;
}  // namespace cw

class CPlayerWindow;

class CPlayer : public QObject, public cw::IPositionSource, private cw::IPlayerHost {
    Q_OBJECT
public:
    // What a new window plays through: the control and, for the real engine,
    // the handle the video surface renders from (null: no video surface).
    struct Media {
        std::unique_ptr<cw::IMediaControl> control;
        mpv_handle* mpv = nullptr;
    };
    // Runs a function later on the UI thread (safe to call from any thread).
    using PostToUi = std::function<void(std::function<void()>)>;
    using MediaFactory = std::function<Media(PostToUi post)>;
    // The chosen path, or nothing on Cancel.
    using FileDialog = std::function<std::optional<std::string>(QWidget* owner, cw::MediaFilter filter)>;

    // factory empty: libmpv. fileDialog empty: QFileDialog.
    CPlayer(QWidget* parent, cw::IProfile& profile, MediaFactory factory = {}, FileDialog fileDialog = {});
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // In place of those given at construction, for the windows made from
    // now on (tests of the whole application).
    void SetMedia(MediaFactory factory, FileDialog fileDialog) {
        factory_ = std::move(factory);
        fileDialog_ = std::move(fileDialog);
    }

    // What the playback commands work on.
    cw::IPlayerHost& Host() { return *this; }
    // The window's title after the rate changed.
    void ShowRate();
    // The length of the 5-second jumps; set back at every New and Open.
    static constexpr int kJumpStep = 5000;
    int jumpStep = kJumpStep;
    // Plays the media again from `start` seconds with copy (the editor text as
    // the engine reads it, sami/PreviewCopy.h) as captions.
    void PlayEditedSubtitle(std::string_view copy, double start);
    // The preview's file, at the program's end.
    cw::FileResult RemovePreviewFile() const;

    bool WindowExists() const override;
    int GetPositionMs() const override;
    cw::PositionReading ReadPosition() const override;
    cw::PlaybackState PlayState() const;
    void PlayPauseOrOpen();
    void Pause();
    cw::IMediaControl& mediaControl();
    const cw::IMediaControl& mediaControl() const;

    // The window while it exists, else null (tests, screenshots).
    QWidget* window() const;

    // Asked about every key pressed or released in the window but Escape,
    // which closes it; true when it took the key.
    using KeyHandler = std::function<bool(const QKeyEvent&)>;
    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

    // The document's syncs for the lane; kept for windows made later.
    void SetSyncMarks(std::vector<cw::LaneMark> marks);
    // Where a correction not yet applied would put them; none to clear.
    void SetGhostMarks(std::vector<cw::LaneMark> marks);
    // The peaks and keyframes of the window's medium; null without one.
    std::shared_ptr<const cw::AudioPeaks> Peaks() const;
    // The position for one stamp of the sync commands, moved so that the
    // stamp (position less correctionMs) lands on a shot change of the
    // medium within reachMs, a keyframe while the shot changes are not known;
    // reach 0 is the plain position.
    cw::SnappedPosition StampPosition(int reachMs, int correctionMs) const;

signals:
    void syncMarkClicked(int index);
    void syncMarkMoved(int index, int ms);

public:
    // Runs the media file dialog of the given filter over the owner.
    static std::optional<std::string> RunMediaFileDialog(QWidget* owner, cw::MediaFilter filter);

private:
    friend class CPlayerWindow;

    // IPlayerHost
    void CreateAndShowWindow() override;
    void DestroyWindow() override;
    void SavePlacement() override;
    cw::IMediaControl& Control() override { return mediaControl(); }
    std::optional<std::string> RunMediaFileDialog(cw::MediaFilter filter) override;
    void ShowFileError(const std::string& message) override;
    void ShowLoadFailure(const std::string& path) override;

    void OnWindowClose(CPlayerWindow* window);
    // Activates the parent's window and focuses the parent.
    void ReturnKeysToEditor();

    QWidget* parent_;
    cw::IProfile& profile_;
    MediaFactory factory_;
    FileDialog fileDialog_;
    QPointer<CPlayerWindow> window_;
    std::vector<cw::LaneMark> syncMarks_;
    std::vector<cw::LaneMark> ghostMarks_;
    KeyHandler keyHandler_;
};
