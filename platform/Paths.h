#pragma once
// Where the program keeps its files, from the platform's own variables.
#include <string>

#include "platform/FileIO.h"

namespace cw {

// $XDG_CONFIG_HOME/Lantree/Cuewright.ini (default ~/.config/...).
// The directory is created on demand.
std::string ProfilePath();
// Beside it, Cuewright.words: the words the user added to the dictionary,
// one UTF-8 word a line. The directory is not created.
std::string UserWordListPath();
// $XDG_STATE_HOME/Cuewright (default ~/.local/state/...): the autosave copy
// and the recovery copies of saves written in place. Created on demand; like
// the preview's folder, an existing one is used only when it is a real folder
// of this user with no access for others. When it cannot be used, dir is
// empty and the result names the folder ("Access to %1 was denied.").
FileResult StateDirectory(std::string& dir);
// The folder StateDirectory() gives, whether or not it can be used now.
std::string StateDirectoryPath();
// $XDG_CACHE_HOME/Cuewright (default ~/.cache/...): what the program can
// compute again from the user's files, such as the peaks of a medium's audio.
// Created and checked like the state folder.
FileResult CacheDirectory(std::string& dir);
// StateDirectory()/AutoSave.smi; empty when the state folder cannot be used.
std::string AutoSavePath();
// $XDG_STATE_HOME/Cuewright/mpv.log, the playback engine's warnings and errors.
// The directory is created on demand.
std::string EngineLogPath();
// $XDG_RUNTIME_DIR/Cuewright/temp.smi, else a mode-0700 directory of this user
// under the temp directory. The directory is created on demand; an existing
// one owned by someone else or open to others is never used (a fresh private
// one is made instead). Empty when no private directory can be had.
std::string PreviewPath();

// Clears the temp files of interrupted saves out of the profile's, the state
// and the preview's folders.
void RemoveStaleTempFilesOfOwnFolders();

}  // namespace cw
