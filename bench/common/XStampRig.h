#pragma once
// What the stamp benchmarks share: a watcher that reads the frame number off
// the screen and a sender of real key presses, each on a core and an X
// connection of its own. The clip shows its frame number as 12 black or white
// stripes, bit k in stripe k from the left.
//
// Include after the Qt headers: Xlib's macros (Bool, Status, KeyPress ...)
// would break them.
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#undef KeyPress

namespace cw::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline void PinThisThread(int cpu) {
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Frame numbers as the screen shows them.
class Watcher {
public:
    static constexpr int kBits = 12;
    struct Change {
        Clock::time_point at;
        int frame;
    };

    explicit Watcher(int cpu) : cpu_(cpu) {}
    // Where the picture is on screen; the player's layout may move it.
    void SetVideo(Rect video) {
        std::lock_guard lock(mutex_);
        video_ = video;
    }
    void Start() {
        thread_ = std::thread([this] { Run(); });
    }
    void Stop() {
        stop_ = true;
        thread_.join();
    }
    // The frame on screen at t (-1: none seen yet).
    int FrameAt(Clock::time_point t) const {
        std::lock_guard lock(mutex_);
        int frame = -1;
        for (const Change& c : changes_) {
            if (c.at > t) break;
            frame = c.frame;
        }
        return frame;
    }
    int Latest() const {
        std::lock_guard lock(mutex_);
        return changes_.empty() ? -1 : changes_.back().frame;
    }

private:
    void Run() {
        PinThisThread(cpu_);
        Display* display = XOpenDisplay(nullptr);
        const Window root = DefaultRootWindow(display);
        int last = -1;
        while (!stop_) {
            Rect video;
            {
                std::lock_guard lock(mutex_);
                video = video_;
            }
            XImage* image = video.w > 0 ? XGetImage(display, root, video.x, video.y + video.h / 2,
                                                    static_cast<unsigned>(video.w), 1, AllPlanes, ZPixmap)
                                        : nullptr;
            const auto now = Clock::now();
            if (!image) continue;
            int frame = 0;
            bool clean = true;
            for (int k = 0; k < kBits; ++k) {
                const int x = static_cast<int>((k + 0.5) * video.w / kBits);
                const unsigned long pixel = XGetPixel(image, x, 0);
                const int green = static_cast<int>((pixel >> 8) & 0xff);
                if (green > 170)
                    frame |= 1 << k;
                else if (green > 80)
                    clean = false;  // between two frames
            }
            XDestroyImage(image);
            if (clean && frame != last) {
                last = frame;
                std::lock_guard lock(mutex_);
                changes_.push_back({now, frame});
            }
        }
        XCloseDisplay(display);
    }

    Rect video_;  // under mutex_
    int cpu_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Change> changes_;
};

// Real key presses through the XTEST extension (opened at run time, like the
// engine, so that building needs no extra package).
class Sender {
public:
    explicit Sender(int cpu) : cpu_(cpu) {}
    bool Open() {
        PinThisThread(cpu_);
        display_ = XOpenDisplay(nullptr);
        void* lib = dlopen("libXtst.so.6", RTLD_NOW);
        if (!display_ || !lib) return false;
        fake_ = reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent"));
        return fake_ != nullptr;
    }
    // Presses and releases the key; the moment the press left.
    Clock::time_point Tap(KeySym symbol, bool ctrl, double* sendMs) {
        const unsigned ctrlCode = XKeysymToKeycode(display_, XK_Control_L);
        if (ctrl) {
            fake_(display_, ctrlCode, True, 0);
            XFlush(display_);
        }
        const unsigned code = XKeysymToKeycode(display_, symbol);
        const auto before = Clock::now();
        fake_(display_, code, True, 0);
        XFlush(display_);
        const auto after = Clock::now();
        if (sendMs) *sendMs = Ms(after - before);
        fake_(display_, code, False, 0);
        if (ctrl) fake_(display_, ctrlCode, False, 0);
        XFlush(display_);
        return before;
    }
    void Close() { XCloseDisplay(display_); }

private:
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    int cpu_;
    Display* display_ = nullptr;
    FakeKey fake_ = nullptr;
};

}  // namespace cw::bench
