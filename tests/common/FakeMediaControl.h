#pragma once
// A scripted media control for unit tests. It keeps the libmpv control's
// contract (player/mpv/MpvMediaControl.h), with a manual clock:
// - Open / SetFileName settle the load at once: ReadyState 4 for a path given
//   to AddMedia, else 0 with FileName "" and LoadError "파일이 없습니다".
// - Events are never raised inside a call; they queue until Deliver(), the
//   stand-in for the owner thread's next turn. Open's playback begins there
//   too (PlayStateChange Stopped -> Playing), from a StartPoint written
//   before it (a position written after it wins).
// - FileChange comes on the next Deliver() after a load that changed the file
//   name, before the playback Open begins there.
// - Advance(s) moves a playing position by s x Rate; reaching the duration
//   stops (PlayStateChange Playing -> Stopped) and queues EndOfStream(0).
// - Every call is recorded in `calls`, in order ("SetPositionUnit(frames)",
//   "CurrentPosition", "SetCurrentPosition(101)", ...).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "player/MediaControl.h"

namespace cw::test {

struct FakeMedia {
    double duration = 10.0;
    double fps = 25.0;  // 0: no video, frame positions read 0 and are not written
    bool hasAudio = true;
};

class FakeMediaControl final : public IMediaControl {
public:
    explicit FakeMediaControl(bool exists = true) : exists_(exists) {}

    // --- script ---
    void AddMedia(const std::string& path, FakeMedia media = {}) { media_[path] = media; }
    void SetExists(bool exists) { exists_ = exists; }
    void Advance(double seconds) {
        if (!exists_ || !loaded_ || state_ != PlaybackState::Playing) return;
        position_ += seconds * rate_;
        if (position_ >= current_.duration) ReachEnd();
    }
    // The owner thread's next turn: the pending start, then queued events in
    // order (including those their handlers cause).
    void Deliver() {
        if (beginWanted_) {
            beginWanted_ = false;
            Begin();
        }
        while (!queue_.empty()) {
            auto event = std::move(queue_.front());
            queue_.pop_front();
            event();
        }
    }
    bool HasQueuedEvents() const { return !queue_.empty() || beginWanted_; }
    void ClearCalls() { calls.clear(); }

    // What the engine was told about captions.
    const std::string& captionFile() const { return captionFile_; }
    bool captionsShown() const { return captionsShown_; }

    mutable std::vector<std::string> calls;

    // --- IMediaControl ---
    bool Exists() const override { return exists_; }

    int ReadyState() const override {
        calls.push_back("ReadyState");
        return exists_ && loaded_ ? kReadyComplete : kReadyUninitialized;
    }
    PlaybackState PlayState() const override {
        calls.push_back("PlayState");
        return exists_ ? state_ : PlaybackState::Stopped;
    }
    double CurrentPosition() const override {
        calls.push_back("CurrentPosition");
        if (!exists_ || !loaded_) return 0.0;
        if (unit_ == PositionUnit::Seconds) return position_;
        // The frame on screen.
        return current_.fps > 0 ? std::floor(position_ * current_.fps + 1e-6) : 0.0;
    }
    void SetCurrentPosition(double value) override {
        calls.push_back("SetCurrentPosition(" + Num(value) + ")");
        if (!exists_ || !loaded_) return;
        if (unit_ == PositionUnit::Frames) {
            if (!(current_.fps > 0)) return;
            value /= current_.fps;
        }
        startPointSet_ = false;  // a seek before the first playback wins
        Seek(value);
    }
    double Rate() const override {
        calls.push_back("Rate");
        return exists_ ? rate_ : 0.0;
    }
    void SetRate(double rate) override {
        calls.push_back("SetRate(" + Num(rate) + ")");
        if (!exists_ || !std::isfinite(rate) || rate <= 0.0) return;
        rate_ = rate;
    }
    std::string FileName() const override {
        calls.push_back("FileName");
        return exists_ ? fileName_ : std::string();
    }
    void SetFileName(const std::string& path) override {
        calls.push_back("SetFileName(" + path + ")");
        Load(path, false);
    }
    void Open(const std::string& path) override {
        calls.push_back("Open(" + path + ")");
        Load(path, true);
    }
    std::string LoadError() const override {
        calls.push_back("LoadError");
        return exists_ ? loadError_ : std::string();
    }
    void Play() override {
        calls.push_back("Play");
        if (!exists_ || !loaded_) return;
        if (startPending_) {
            Begin();
            return;
        }
        if (atEnd_) Seek(0.0);
        ChangeState(PlaybackState::Playing);
    }
    void Pause() override {
        calls.push_back("Pause");
        Halt(PlaybackState::Paused);
    }
    void Stop() override {
        calls.push_back("Stop");
        Halt(PlaybackState::Stopped);
    }
    void SetStartPoint(double seconds) override {
        calls.push_back("SetStartPoint(" + Num(seconds) + ")");
        if (!exists_) return;
        startPoint_ = std::isfinite(seconds) ? seconds : 0.0;
        startPointSet_ = true;
    }
    void SetPositionUnit(PositionUnit unit) override {
        calls.push_back(unit == PositionUnit::Frames ? "SetPositionUnit(frames)" : "SetPositionUnit(seconds)");
        if (exists_) unit_ = unit;
    }
    void SetCaptionFile(const std::string& path) override {
        calls.push_back("SetCaptionFile(" + path + ")");
        if (exists_) captionFile_ = path;
    }
    void SetCaptionDisplay(bool show) override {
        calls.push_back(std::string("SetCaptionDisplay(") + (show ? "1" : "0") + ")");
        if (exists_) captionsShown_ = show;
    }
    void SetEvents(Events events) override {
        calls.push_back("SetEvents");
        if (exists_) events_ = std::move(events);
    }

private:
    static std::string Num(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    void Load(const std::string& path, bool play) {
        if (!exists_) return;
        ChangeState(PlaybackState::Stopped);
        loaded_ = false;
        fileName_.clear();
        position_ = 0.0;
        startPoint_ = 0.0;
        startPointSet_ = false;
        startPending_ = false;
        beginWanted_ = false;
        atEnd_ = false;
        loadError_.clear();
        const auto found = media_.find(path);
        if (found == media_.end()) {
            loadError_ = "파일이 없습니다";
            return NoteFileName();
        }
        loaded_ = true;
        current_ = found->second;
        fileName_ = path;
        startPending_ = true;
        beginWanted_ = play;
        NoteFileName();
    }

    void NoteFileName() {
        if (fileName_ == raisedFileName_) return;
        raisedFileName_ = fileName_;
        Queue([this, path = fileName_] {
            if (events_.fileChange) events_.fileChange(path);
        });
    }

    void Begin() {
        if (!loaded_ || !startPending_) return;
        startPending_ = false;
        beginWanted_ = false;
        const double start = std::max(0.0, startPoint_);
        if (startPointSet_ && start != position_) Seek(start);
        ChangeState(PlaybackState::Playing);
    }

    void Halt(PlaybackState state) {
        if (!exists_ || !loaded_) return;
        beginWanted_ = false;
        ChangeState(state);
    }

    void Seek(double seconds) {
        const double from = position_;
        position_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
        atEnd_ = false;
        Queue([this, from, to = position_] {
            if (events_.positionChange) events_.positionChange(from, to);
        });
        if (position_ >= current_.duration) ReachEnd();
    }

    void ReachEnd() {
        position_ = current_.duration;
        if (atEnd_) return;
        atEnd_ = true;
        ChangeState(PlaybackState::Stopped);
        Queue([this] {
            if (events_.endOfStream) events_.endOfStream(0);
        });
    }

    void ChangeState(PlaybackState state) {
        const PlaybackState from = state_;
        if (from == state) return;
        state_ = state;
        Queue([this, from, state] {
            if (events_.playStateChange) events_.playStateChange(from, state);
        });
    }

    void Queue(std::function<void()> event) { queue_.push_back(std::move(event)); }

    bool exists_;
    std::map<std::string, FakeMedia> media_;
    FakeMedia current_;
    bool loaded_ = false;
    std::string fileName_;
    std::string raisedFileName_;  // as the last FileChange gave it
    std::string loadError_;
    double position_ = 0.0;
    double rate_ = 1.0;
    PlaybackState state_ = PlaybackState::Stopped;
    PositionUnit unit_ = PositionUnit::Seconds;
    double startPoint_ = 0.0;
    bool startPointSet_ = false;
    bool startPending_ = false;
    bool beginWanted_ = false;
    bool atEnd_ = false;
    std::string captionFile_;
    bool captionsShown_ = false;
    Events events_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace cw::test
