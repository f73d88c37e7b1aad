// Saves in place cut off by a kill: what the next start finds to offer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Recovery.h"
#include "platform/FileIO.h"
#include "tests/common/InterruptedSave.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

using test::EnvOverride;
using test::ReadAll;
using test::StateFilesEndingIn;
using test::TempDir;

// A SAMI text of about `bytes` bytes whose lines carry `fill`.
std::string Subtitle(char fill, std::size_t bytes) {
    std::string text = "<SAMI>\r\n<BODY>\r\n";
    for (int ms = 1000; text.size() < bytes; ms += 1000)
        text += "<SYNC Start=" + std::to_string(ms) + "><P>" + std::string(60, fill) + "\r\n";
    return text;
}

// Rewrites the file through its own inode, so that its other name stays.
void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Whether the child has ended, leaving it to be waited for.
bool Ended(pid_t child) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

bool Changed(const struct stat& before, const struct stat& now) {
    return now.st_size != before.st_size || now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

class InterruptedSaveTest : public ::testing::Test {
public:  // the case table's steps reach in
    void SetUp() override {
        Reset();
        Overwrite(input, next);
    }
    // The film's old text under two names, so that saves write it in place.
    void Reset() {
        std::remove(film.c_str());
        std::remove(link.c_str());
        Overwrite(film, old);
        ASSERT_EQ(::link(film.c_str(), link.c_str()), 0);
    }

    TempDir dir;
    EnvOverride state{"XDG_STATE_HOME", dir.MakeDir("state")};
    EnvOverride config{"XDG_CONFIG_HOME", dir.MakeDir("config")};
    const std::string film = dir / "film.smi";
    const std::string link = dir / "film-link.smi";
    const std::string input = dir / "input.smi";
    const std::string old = Subtitle('o', 1500000);
    const std::string next = Subtitle('n', 2000000);
};

// The save is killed at a random moment, again and again: whenever the file is
// left without the new bytes, the next start offers them in full.
TEST_F(InterruptedSaveTest, KillLoop_NoFileIsLeftPartialWithoutItsFullCopyOffered) {
    constexpr int kRuns = 240;
    // The child writes at once when told; the parent kills it after a delay.
    const auto save = [&](const std::function<void(pid_t)>& killer) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[0]);
            [[maybe_unused]] const ssize_t told = ::write(go[1], "g", 1);
            ::_exit(WriteFileAtomic(film, next) ? 0 : 1);
        }
        ::close(go[1]);
        char byte = 0;
        ASSERT_EQ(::read(go[0], &byte, 1), 1);
        ::close(go[0]);
        killer(child);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    };
    // Once uninterrupted, for the time the whole save takes and the time from
    // the copy's arrival to its end, where the file itself is written.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Clock::time_point copied;
    save([&](pid_t child) {
        while (StateFilesEndingIn(".recovery").empty() && !Ended(child)) {
        }
        copied = Clock::now();
        while (!Ended(child)) {
        }
    });
    const auto micros = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    };
    const long whole = micros(Clock::now() - start);
    const long writing = micros(Clock::now() - copied);
    ASSERT_EQ(ReadAll(film), next);
    ASSERT_TRUE(FindInterruptedSaves().empty());

    std::mt19937 random(20240518);
    int partial = 0, untouched = 0, complete = 0, offered = 0;
    int partialWithoutCopy = 0, offeredWrongly = 0, offeredNeedlessly = 0, leftBehind = 0;
    const std::string stateFolder = dir / "state/Cuewright/";
    for (int run = 0; run < kRuns; ++run) {
        Overwrite(film, old);
        const struct stat before = StatOf(film);
        // A third of the kills anywhere in the save, a third once the copy is
        // there, a third within a millisecond of the file's first change.
        const int phase = run % 3;
        std::uniform_int_distribution<long> delay(0, phase == 0 ? whole * 6 / 5 : phase == 1 ? writing : 1000);
        save([&](pid_t child) {
            if (phase == 1)
                while (StateFilesEndingIn(".recovery").empty() && !Ended(child)) {
                }
            if (phase == 2)
                while (!Changed(before, StatOf(film)) && !Ended(child)) {
                }
            const long us = delay(random);
            const timespec pause{us / 1000000, (us % 1000000) * 1000};
            ::nanosleep(&pause, nullptr);
            ::kill(child, SIGKILL);
        });

        const std::string left = ReadAll(film);
        const std::vector<Recovery> found = FindInterruptedSaves();
        const bool fullCopy =
            found.size() == 1 && found[0].file == film && found[0].text == next && ReadAll(found[0].copy) == next;
        if (left == next) {
            ++complete;
            if (!found.empty()) ++offeredNeedlessly;
        } else {
            ++(left == old ? untouched : partial);
            // Untouched, the file may be so because the kill came before the
            // copy was complete: then there is nothing to offer.
            if (left != old && !fullCopy) ++partialWithoutCopy;
            if (!found.empty() && !fullCopy) ++offeredWrongly;
        }
        offered += static_cast<int>(found.size());
        for (const Recovery& recovery : found) RemoveRecoveryCopy(recovery.copy);
        // What is not offered is not kept either.
        if (!StateFilesEndingIn(".recovery").empty() || !StateFilesEndingIn(".info").empty()) ++leftBehind;
        for (const std::string& name : dir.List("state/Cuewright")) std::remove((stateFolder + name).c_str());
    }
    std::printf("save: %ld us, %ld us of them after the copy\n", whole, writing);
    std::printf(
        "kill loop: %d runs: %d files left partial, %d untouched, %d complete; %d copies offered; %d partial files "
        "without their copy offered\n",
        kRuns, partial, untouched, complete, offered, partialWithoutCopy);
    RecordProperty("partial", partial);
    RecordProperty("offered", offered);
    EXPECT_EQ(partialWithoutCopy, 0);
    EXPECT_EQ(offeredWrongly, 0) << "a copy offered is the whole save";
    EXPECT_EQ(offeredNeedlessly, 0) << "a complete save offers nothing";
    EXPECT_EQ(leftBehind, 0) << "copies neither offered nor removed";
    EXPECT_GT(partial, 0) << "no kill landed while the file was written";
}

TEST_F(InterruptedSaveTest, CopyIsOfferedUntilItsFileIsSavedAgain) {
    struct Case {
        const char* what;
        std::function<void(InterruptedSaveTest&)> after;
        bool offered;
    };
    const Case cases[] = {
        {"nothing happened since", [](InterruptedSaveTest&) {}, true},
        {"the file is gone", [](InterruptedSaveTest& t) { std::remove(t.film.c_str()); }, true},
        {"the file holds the copy's bytes", [](InterruptedSaveTest& t) { Overwrite(t.film, t.next); }, false},
        {"the file was saved in place", [](InterruptedSaveTest& t) { ASSERT_TRUE(WriteFileAtomic(t.film, t.old)); },
         false},
        {"a new file was saved in its place",
         [](InterruptedSaveTest& t) {
             std::remove(t.link.c_str());
             ASSERT_TRUE(WriteFileAtomic(t.film, t.old + "saved by rename"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Not while its writer may still be at it.
        test::LeaveInterruptedSave(film, input, [] { EXPECT_TRUE(FindInterruptedSaves().empty()); });
        ASSERT_EQ(ReadAll(film), old);
        c.after(*this);
        const std::vector<Recovery> found = FindInterruptedSaves();
        ASSERT_EQ(found.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(found[0].file, film);
            EXPECT_EQ(found[0].text, next);
            EXPECT_LE(std::abs(found[0].savedAt - static_cast<std::int64_t>(std::time(nullptr))), 5);
            RemoveRecoveryCopy(found[0].copy);
        }
        EXPECT_TRUE(StateFilesEndingIn(".recovery").empty() && StateFilesEndingIn(".info").empty());
    }
}

}  // namespace
}  // namespace cw
