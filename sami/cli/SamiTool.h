#pragma once
// cuewright-sami: the SAMI text commands over whole files, for scripts.
#include <string>
#include <vector>

namespace cw {

// The tool run with args (the command line after the program's name): the
// exit status, 0 done, 1 a failure or findings, 2 a usage error. Results go
// to the files named and to standard output, messages to standard error;
// nothing is thrown.
int RunSamiTool(const std::vector<std::string>& args);

}  // namespace cw
