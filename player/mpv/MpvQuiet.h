#pragma once
// Keeps the sound libraries under the engine off the terminal. They write to
// stderr themselves, past the engine's log: alsa-lib reports every failed
// device probe (about twenty lines on a machine without a sound server), and
// libpipewire its missing client configuration. Their messages go to the
// engine log's folder instead: alsa-lib's through its error handler into the
// engine log, libpipewire's into pipewire.log beside it (libpipewire starts
// its log file afresh, so it cannot share the engine's).
//
// Call after the engine library is loaded (mpv_create) and before the first
// file opens; alsa-lib and libpipewire are then loaded, or never will be.
// Does nothing with an empty log path, and leaves libpipewire alone when the
// user has chosen its log (PIPEWIRE_LOG or PIPEWIRE_DEBUG set).
#include <string>

namespace cw {

void QuietSoundLibraries(const std::string& logFile);

}  // namespace cw
