#pragma once
// Which lock keys are on, for the status-bar indicators.
namespace cw {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Asks the X server's keyboard extension; all off where there is no X
// display (the offscreen platform, Wayland).
LockKeyState QueryLockKeys();

}  // namespace cw
