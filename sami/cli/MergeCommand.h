#pragma once
// cuewright-sami merge: another language's subtitle merged into a SAMI file.
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The usage and help lines of the command, for the tool's own.
extern const std::string_view kMergeUsage;
extern const std::string_view kMergeHelp;

// args as the tool got them, "merge" first: the exit status, 0 merged, 1 a
// file that cannot be read or written or a merge refused, 2 a usage error.
int RunMergeCommand(const std::vector<std::string>& args);

}  // namespace cw
