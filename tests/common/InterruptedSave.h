#pragma once
// A save in place cut off at a known point: the built cuewright-sami writes a
// file of several names over one of them, and is killed once its recovery
// copy is complete and before it opens the file, which a read lease held here
// keeps it from doing. Safe in a process with threads (it forks only to exec).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Paths.h"

extern char** environ;

namespace cw::test {

inline const std::string kSamiTool = CUEWRIGHT_BINARY_DIR "/cuewright-sami";

// Names in the state folder that end in end.
inline std::vector<std::string> StateFilesEndingIn(std::string_view end) {
    std::vector<std::string> names;
    if (DIR* folder = ::opendir(cw::StateDirectoryPath().c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string_view name = entry->d_name;
            if (name.ends_with(end)) names.emplace_back(name);
        }
        ::closedir(folder);
    }
    return names;
}

// Runs `cuewright-sami shift 0 -o target input` (input holds a SAMI text,
// which the tool writes unchanged) until the copy of the new bytes is in the
// state folder, then kills it: target keeps its old bytes, and the copy and
// its record stay. whileWriting runs while the tool is still alive.
inline void LeaveInterruptedSave(const std::string& target, const std::string& input,
                                 const std::function<void()>& whileWriting = {}) {
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGIO, &ignore, &before);  // the lease's break is told by SIGIO
    const int lease = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lease, 0) << target;
    ASSERT_EQ(::fcntl(lease, F_SETLEASE, F_RDLCK), 0) << "a read lease on " << target;

    std::vector<std::string> args{kSamiTool, "shift", "0", "-o", target, input};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t tool = -1;
    ASSERT_EQ(::posix_spawn(&tool, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (StateFilesEndingIn(".recovery").empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(StateFilesEndingIn(".recovery").size(), 1u) << "the copy of the save in place";
    EXPECT_EQ(::waitpid(tool, nullptr, WNOHANG), 0) << "the tool waits to open the file";
    if (whileWriting) whileWriting();
    ::kill(tool, SIGKILL);
    int status = 0;
    ::waitpid(tool, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    ::fcntl(lease, F_SETLEASE, F_UNLCK);
    ::close(lease);
    ::sigaction(SIGIO, &before, nullptr);
}

}  // namespace cw::test
