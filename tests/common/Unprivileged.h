#pragma once
// Runs part of a test as a user without privileges even when the tests run
// as root, so that checks of file permissions mean what they say there too.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace cw::test {

// nobody and nogroup on Debian.
constexpr uid_t kUnprivilegedUid = 65534;
constexpr gid_t kUnprivilegedGid = 65534;

// The threads of this process, the calling one included.
inline int ThreadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

// In a child just forked: only calls that are safe there.
inline bool DropRootRights() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kUnprivilegedGid, kUnprivilegedGid, kUnprivilegedGid) == 0 &&
           ::setresuid(kUnprivilegedUid, kUnprivilegedUid, kUnprivilegedUid) == 0 && ::geteuid() != 0;
}

// Runs body here when this process has no root rights, else in a child
// process that has dropped them; a failed expectation in the child fails the
// calling test. Files the body needs must be reachable by that user: made by
// the body itself, or put in a folder open to it. Only for a process of one
// thread: the child of a fork has the calling thread alone, and what the
// others held (a thread pool's workers, a lock) never comes back there.
inline void AsUnprivilegedUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    ASSERT_EQ(ThreadCount(), 1) << "a process with threads cannot fork safely; use RerunAsUnprivilegedUser";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!DropRootRights()) {
            std::fputs("could not drop root rights\n", stderr);
            ::_exit(2);
        }
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as uid " << kUnprivilegedUid << " failed (wait status " << status << ")";
}

// The variable that tells a rerun which descriptor to report on.
constexpr std::string_view kRerunReportVariable = "CUEWRIGHT_TEST_RERUN_FD";

// For a test of a process with threads (every Qt one): when this process has
// root rights, runs the current test again in a new process of this test
// binary that has dropped them, and returns true; the caller returns, and its
// result is the new process's. Otherwise returns false: the test goes on here.
//     if (cw::test::RerunAsUnprivilegedUser()) return;
inline bool RerunAsUnprivilegedUser() {
    if (::geteuid() != 0) {
        // A rerun says it reached the test: a filter that matched nothing
        // would pass as well.
        if (const char* fd = std::getenv(std::string(kRerunReportVariable).c_str())) {
            const int report = std::atoi(fd);
            [[maybe_unused]] const ssize_t written = ::write(report, "1", 1);
            ::close(report);
        }
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[4096] = {};
    const ssize_t selfLength = ::readlink("/proc/self/exe", self, sizeof self - 1);
    int report[2] = {-1, -1};
    EXPECT_TRUE(test != nullptr && selfLength > 0 && ::pipe(report) == 0);
    if (::testing::Test::HasFailure()) return true;

    // Everything the child needs is made before the fork.
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string reportVariable = std::string(kRerunReportVariable) + "=" + std::to_string(report[1]);
    std::vector<char*> argv{self, filter.data(), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view variable = *e;
        // The rerun writes no report of its own over the caller's.
        if (!variable.starts_with("GTEST_OUTPUT=") && !variable.starts_with(kRerunReportVariable)) envp.push_back(*e);
    }
    envp.push_back(reportVariable.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (!DropRootRights()) ::_exit(2);
        ::execve(self, argv.data(), envp.data());
        ::_exit(3);
    }
    ::close(report[1]);
    EXPECT_GE(child, 0);
    char reached = 0;
    int status = 0;
    if (child > 0) {
        while (::read(report[0], &reached, 1) < 0 && errno == EINTR) {
        }
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(reached, '1') << "the test did not run in the process of uid " << kUnprivilegedUid << " (wait status "
                                << status << ")";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the test run as uid " << kUnprivilegedUid << " failed (wait status " << status << ")";
    }
    ::close(report[0]);
    return true;
}

}  // namespace cw::test
