#pragma once
// The commands the application adds to the view's: the file menu and help.
#include <span>

#include "editor/ui/commands/Command.h"

namespace cw {

std::span<const Command> FileCommands();
std::span<const Command> HelpCommands();

}  // namespace cw
