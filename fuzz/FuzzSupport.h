#pragma once
// What every fuzz target shares: a failed check that names itself and stops
// the run (libFuzzer keeps the input), and a scratch folder for the targets
// that read and write files.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include "tests/common/TempDir.h"

// The report goes through the sanitizers' own output: the runs close the
// targets' standard output and error.
#define FUZZ_CHECK(condition)                                                                                 \
    do {                                                                                                      \
        if (!(condition)) {                                                                                   \
            __sanitizer_report_error_summary(__FILE__ ":" FUZZ_LINE(__LINE__) ": check failed: " #condition); \
            std::abort();                                                                                     \
        }                                                                                                     \
    } while (false)
#define FUZZ_LINE(line) FUZZ_TEXT(line)
#define FUZZ_TEXT(text) #text

namespace cw::fuzz {

// One folder for the whole run, removed at exit. It is made in memory when
// the machine has /dev/shm and TMPDIR names no other place: the targets
// write and fsync a file or more per input. The state folder points into it
// too, so that no recovery copy lands among the user's files.
inline const cw::test::TempDir& Scratch() {
    static const bool inMemory = [] {
        return std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0 &&
               ::setenv("TMPDIR", "/dev/shm", 0) == 0;
    }();
    static const cw::test::TempDir dir;
    static const bool stateSet = ::setenv("XDG_STATE_HOME", dir.MakeDir("state").c_str(), 1) == 0;
    (void)inMemory;
    (void)stateSet;
    return dir;
}

}  // namespace cw::fuzz
