#pragma once
// Where the program keeps its files, from the platform's own variables.
#include <string>

namespace cw {

// $XDG_CONFIG_HOME/Lantree/Cuewright.ini (default ~/.config/...).
// The directory is created on demand.
std::string ProfilePath();
// $XDG_STATE_HOME/Cuewright/AutoSave.smi (default ~/.local/state/...).
// The directory is created on demand.
std::string AutoSavePath();
// $XDG_STATE_HOME/Cuewright/mpv.log, the playback engine's warnings and errors.
// The directory is created on demand.
std::string EngineLogPath();
// $XDG_RUNTIME_DIR/Cuewright/temp.smi, else a mode-0700 directory of this user
// under the temp directory. The directory is created on demand; an existing
// one owned by someone else or open to others is never used (a fresh private
// one is made instead). Empty when no private directory can be had.
std::string PreviewPath();

}  // namespace cw
