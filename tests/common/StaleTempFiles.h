#pragma once
// Temp files as a save killed halfway leaves them, for the tests of their removal.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace cw::test {

// A process id that no process has any more.
inline pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The name of the temp file that process pid wrote beside target.
inline std::string TempNameOf(const std::string& target, pid_t pid) {
    return "." + target + "." + std::to_string(pid) + ".0.123456.tmp";
}

}  // namespace cw::test
