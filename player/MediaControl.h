#pragma once
// The media player control as the program drives it. Positions are seconds
// (frames while PositionUnitMode is 1). Every operation does nothing, and every
// read returns 0 / empty, while no control exists (Exists() false).
//
// Calls return at once. Open and put_FileName start an asynchronous load; the
// outcome shows in ReadyState (4 loaded, 0 nothing loaded) once the control has
// processed it (see the implementation's notes on how long that takes). Events
// are delivered on the thread that owns the control, never from inside a call
// that the program is making.
#include <functional>
#include <string>

namespace cw {

enum PlayStateValue { kPlayStopped = 0, kPlayPaused = 1, kPlayPlaying = 2 };
enum ReadyStateValue { kReadyUninitialized = 0, kReadyComplete = 4 };

class IMediaControl {
public:
    virtual ~IMediaControl() = default;

    virtual bool Exists() const = 0;

    virtual int ReadyState() const = 0;
    virtual int PlayState() const = 0;
    virtual double CurrentPosition() const = 0;
    virtual void SetCurrentPosition(double value) = 0;
    virtual double Rate() const = 0;
    virtual void SetRate(double rate) = 0;
    virtual std::string FileName() const = 0;  // UTF-8 path, empty when none
    virtual void SetFileName(const std::string& path) = 0;
    virtual void Open(const std::string& path) = 0;  // loads and plays
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;  // halts, keeps the file loaded
    virtual void SetStartPoint(double seconds) = 0;
    virtual void SetPositionUnitMode(int mode) = 0;  // 1 frames, 0 seconds
    // Shows the captions of the given SAMI file over the media (the file the
    // preview wrote); the original component found it on its own.
    virtual void SetCaptionFile(const std::string& path) = 0;
    virtual void SetCaptionDisplay(bool show) = 0;

    struct Events {
        std::function<void(int oldState, int newState)> playStateChange;
        std::function<void(double oldPos, double newPos)> positionChange;
        std::function<void(int result)> endOfStream;
    };
    virtual void SetEvents(Events events) = 0;
};

}  // namespace cw
