#pragma once
// Runs part of a test as a user without privileges even when the tests run
// as root, so that checks of file permissions mean what they say there too.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace cw::test {

// nobody and nogroup on Debian.
constexpr uid_t kUnprivilegedUid = 65534;
constexpr gid_t kUnprivilegedGid = 65534;

// Runs body here when this process has no root rights, else in a child
// process that has dropped them; a failed expectation in the child fails the
// calling test. Files the body needs must be reachable by that user: made by
// the body itself, or put in a folder open to it.
inline void AsUnprivilegedUser(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kUnprivilegedGid, kUnprivilegedGid, kUnprivilegedGid) != 0 ||
            ::setresuid(kUnprivilegedUid, kUnprivilegedUid, kUnprivilegedUid) != 0 || ::geteuid() == 0) {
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

}  // namespace cw::test
