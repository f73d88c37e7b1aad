/*
 * Passes the arguments after the program's name to RunSamiTool and exits with its status.
 */
#include <string>
#include <vector>

#include "sami/cli/SamiTool.h"

int main(int argc, char** argv) { return cw::RunSamiTool(std::vector<std::string>(argv + 1, argv + argc)); }
