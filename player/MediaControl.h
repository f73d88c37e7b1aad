#pragma once
// The media player control as the program drives it. Positions are seconds
// (frame numbers while the position unit is Frames). Every operation does
// nothing, and every read returns 0 / empty, while no control exists
// (Exists() false).
//
// Calls are made on the thread that owns the control. Open and SetFileName
// return once the load has an outcome (a bounded wait, a few seconds at most),
// so ReadyState right after them is 4 (loaded) or 0 (nothing loaded); Open's
// playback then begins on the owner thread's next turn, from a StartPoint
// written before it. Every other call takes effect at once: PlayState,
// CurrentPosition and Rate read back the new values on return.
//
// Events come on the owner thread on a later turn, never from inside a call
// the program is making, in the order their causes happened:
// PlayStateChange(old, new) for each change of PlayState, PositionChange(old,
// new) once a position write (or the start point) has taken effect,
// EndOfStream(0) at the end of the media, after PlayStateChange(x, Stopped),
// FileChange(path) once FileName() reads other than at the last FileChange:
// the path of a file that loaded (before Open's PlayStateChange(Stopped,
// Playing)), or "" once none is (a load that failed, a file the engine let
// go). Loading the file already loaded raises nothing.
#include <functional>
#include <string>

namespace cw {

enum class PlaybackState { Stopped, Paused, Playing };
enum class PositionUnit { Seconds, Frames };
enum ReadyStateValue { kReadyUninitialized = 0, kReadyComplete = 4 };

class IMediaControl {
public:
    virtual ~IMediaControl() = default;

    virtual bool Exists() const = 0;

    virtual int ReadyState() const = 0;
    virtual PlaybackState PlayState() const = 0;
    virtual double CurrentPosition() const = 0;
    virtual void SetCurrentPosition(double value) = 0;
    virtual double Rate() const = 0;
    virtual void SetRate(double rate) = 0;
    virtual std::string FileName() const = 0;  // UTF-8 path, empty when none
    virtual void SetFileName(const std::string& path) = 0;
    virtual void Open(const std::string& path) = 0;  // loads and plays
    // Why the last Open or SetFileName loaded nothing, in a few words; "" after
    // a good load. A control that could not be created says why here too.
    virtual std::string LoadError() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;  // halts, keeps the file loaded
    virtual void SetStartPoint(double seconds) = 0;
    virtual void SetPositionUnit(PositionUnit unit) = 0;
    // Shows the captions of the given SAMI file, UTF-8, over the media (the
    // file the preview wrote). No caption file is looked for beside the media.
    virtual void SetCaptionFile(const std::string& path) = 0;
    virtual void SetCaptionDisplay(bool show) = 0;

    struct Events {
        std::function<void(PlaybackState oldState, PlaybackState newState)> playStateChange;
        std::function<void(double oldPos, double newPos)> positionChange;
        std::function<void(int result)> endOfStream;
        std::function<void(const std::string& path)> fileChange;
    };
    virtual void SetEvents(Events events) = 0;
};

}  // namespace cw
