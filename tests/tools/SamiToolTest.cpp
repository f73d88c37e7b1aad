// Runs the built cuewright-sami on small fixture files in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sami/SamiFormat.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::kAddressSanitizer;
using cw::test::kTool;
using cw::test::Quote;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

// Drives the built command line tool as a separate process and checks its exit status, its streams
// and the files it leaves, down to single bytes. Most tests write an input with the fixture, call
// Run and compare the Result with text from Captions or cw::FillHeader. The later ones set up
// conditions a plain run does not meet: closed folders, pipes, huge inputs, little memory and
// kills in the middle of a save. Shell reuses the same .stdin, .stdout and .stderr files for each
// run, so a test must look at them on disk before it starts the next one.
const std::string kHan = "\xC7\xD1\xB1\xDB";  // 한글

// The number starts 12 bytes into a caption, after "<SYNC START=", which is where the offsets
// expected from syncs come from. Input and expected output share this layout, so a comparison
// fails if anything but the times changed.
std::string Captions(const std::vector<std::string>& times) {
    std::string text;
    for (const std::string& t : times) text += "<SYNC START=" + t + "><P CLASS=KRCC>\r\n" + kHan + "\r\n";
    return text;
}

// The tests' folders follow TMPDIR, as the sandbox a run is given.
TEST(SamiToolScratch, FolderIsMadeUnderTmpdir) {
    // Declared before the override, so the folder is destroyed after it, at the end of the test.
    // This is a plain TEST without the fixture's TearDown, which is why the made folder is removed
    // by hand.
    const cw::test::TempDir sandbox;
    const cw::test::EnvOverride tmpdir("TMPDIR", sandbox.path());
    const fs::path made = cw::test::MakeScratchFolder();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.parent_path(), fs::path(sandbox.path()));
    fs::remove_all(made);
}

// The amount starts with a dash yet must be read as a number, not as an option. Times may fall
// below zero and are not clamped: 300 - 500 gives -200.
TEST_F(SamiTool, ShiftNegativeAmountOverEverySync) {
    const std::string file = Write("a.smi", Captions({"300", "1000"}));
    const Result r = Run({"shift", "-500", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"-200", "500"}));
    EXPECT_EQ(r.err, "");
}

TEST_F(SamiTool, ShiftRangeBothEndsInclusiveAndToZeroOpen) {
    const std::string file = Write("a.smi", Captions({"500", "1000", "1500", "2000", "2500"}));
    Result r = Run({"shift", "100", "--from", "1000", "--to", "2000", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"500", "1100", "1600", "2100", "2500"}));
    // Without -o the result goes to standard output and the file keeps its times, so this run
    // starts from 1000 again and yields 1100, not 1200. With --to=0 the range has no upper end,
    // and 2500 moves too.
    r = Run({"shift", "100", "--from=1000", "--to=0", file});
    EXPECT_EQ(r.out, Captions({"500", "1100", "1600", "2100", "2600"}));
}

TEST_F(SamiTool, InsertMovesFirstSyncToTheAnchor) {
    // The length 5 is needed because a string built from the bare literal would stop at its
    // leading zero byte. The expected shift is 63000 - 1000 = 62000, added to each time, so 2500
    // becomes 64500.
    const std::string file = Write("a.smi", Captions({"1000", "2500", "4000"}) + std::string("\0tail", 5));
    const Result r = Run({"insert", "--at", "63000", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Captions({"63000", "64500", "66000"}));  // the zero byte ends the text
}

TEST_F(SamiTool, LayoutWritesUtf8OptionsAsCp949) {
    const std::string file = Write("a.smi", Captions({"1000"}));
    const Result r = Run(
        {"layout", "--title", "제목", "--face", "바탕", "--size", "7", "--color", " blue", "--style", "BOLD", file});
    EXPECT_EQ(r.code, 0) << r.err;
    // FillHeader takes the size before the face, unlike the order of the options above. The
    // leading space in " blue" has to survive.
    EXPECT_EQ(r.out, cw::FillHeader("\xC1\xA6\xB8\xF1", "7", "\xB9\xD9\xC5\xC1", "BOLD", " blue") + Captions({"1000"}) +
                         std::string(cw::kFooter));
    // Left out, the options are the dialog's opening values.
    const Result d = Run({"layout", "-"}, "");
    // Empty standard input is accepted: the result is just the header and the footer with nothing
    // between them.
    EXPECT_EQ(d.out, cw::FillHeader("", "09", "\xB1\xBC\xB8\xB2", "normal", "white") + std::string(cw::kFooter));
}

TEST_F(SamiTool, EditCommandsWriteInTheFilesEncoding) {
    const std::string utf8 = "<SYNC START=1000><P CLASS=KRCC>\r\n한글\r\n";
    // The same options as in the CP949 test must come out as UTF-8 here, because the text on
    // standard input is UTF-8.
    const Result layout = Run({"layout", "--title", "제목", "-"}, utf8);
    EXPECT_EQ(layout.code, 0) << layout.err;
    EXPECT_EQ(layout.out, cw::FillHeader("제목", "09", "굴림", "normal", "white") + utf8 + std::string(cw::kFooter));

    std::string utf16 = "\xFE\xFF";
    // Builds big-endian UTF-16 by writing the high byte of each unit first, to match the FE FF
    // mark in front.
    for (const char16_t unit : std::u16string(u"<SYNC START=1000>한")) {
        utf16 += static_cast<char>(unit >> 8);
        utf16 += static_cast<char>(unit & 0xFF);
    }
    const Result insert = Run({"insert", "--at", "5", Write("u16.smi", utf16)});
    EXPECT_EQ(insert.code, 0) << insert.err;
    // Only the number shrinks, from 1000 to 5. The first 4 bytes are the mark and "<"; the next 22
    // are the 11 units of "SYNC START=", copied from the input; the last 6 are "5", ">" and the
    // Korean letter D55C. The last literal is split after \0 because "\05" would be read as one
    // octal escape.
    EXPECT_EQ(insert.out, std::string("\xFE\xFF\0<", 4) + utf16.substr(4, 22) +
                              std::string("\0"
                                          "5\0>\xD5\x5C",
                                          6));
}

TEST_F(SamiTool, SyncsListsOffsetAndValueFromStandardInput) {
    // The second offset counts bytes: 32 up to the end of the first line, 4 for kHan and 12 for
    // "<sync start=" make 48. Tags match in lower case too, and a minus sign belongs to the value.
    const Result r = Run({"syncs", "-"}, "<SYNC START=300><P CLASS=KRCC>\r\n" + kHan + "<sync start=-5>");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "12\t300\n48\t-5\n");
}

TEST_F(SamiTool, OutputFileIsWrittenAndNoTextLimitApplies) {
    std::vector<std::string> times;
    // Captions of 39 or 40 bytes each add up to 1191000 bytes, past the million that the assertion
    // below asks for.
    for (int t = 0; t < 30000; ++t) times.push_back(std::to_string(1000 + t));
    const std::string input = Captions(times);
    ASSERT_GT(input.size(), 1000000u);
    const std::string file = Write("big.smi", input);
    const Result r = Run({"shift", "1", "-o", Path("out.smi"), file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Adding one also changes the length of the text, as 9999 becomes 10000, so the result cannot
    // be a mere overwrite of digits.
    for (auto& t : times) t = std::to_string(std::stoi(t) + 1);
    EXPECT_EQ(Read(Path("out.smi")), Captions(times));
}

TEST_F(SamiTool, FileErrorsExitOneWithMessageAndLeaveNoOutput) {
    const std::string missing = Path("missing.smi");
    Result r = Run({"shift", "5", "-o", Path("out.smi"), missing});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(missing + " was not found."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("out.smi")));

    // An output that cannot be written leaves no temp file.
    const std::string file = Write("a.smi", Captions({"1"}));
    // The folder nodir does not exist, and a single output file does not cause it to be made. The
    // message must name the output here, not the input, which is fine.
    const std::string out = Path("nodir/out.smi");
    r = Run({"shift", "5", "-o", out, file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(out + " was not found."), std::string::npos) << r.err;
    EXPECT_TRUE(TempFilesLeft().empty());
}

TEST_F(SamiTool, OutputTheUserMayNotWriteIsRefusedAndOneInAClosedFolderWrittenInPlace) {
    // Permission bits do not hold root back, so these refusals can be seen only as an ordinary
    // user. The fixture's folder was made by mkdtemp for its owner alone, hence a new one inside.
    cw::test::AsUnprivilegedUser([this] {
        dir = cw::test::MakeScratchFolder();  // this user's own
        ASSERT_FALSE(dir.empty());
        const std::string file = Write("a.smi", Captions({"1"}));
        const std::string locked = Write("locked.smi", "old");
        ::chmod(locked.c_str(), 0444);
        // The folder itself is writable, so renaming a new file over the locked one would work.
        // The tool must respect the mode of the file and refuse.
        Result r = Run({"shift", "5", "-o", locked, file});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("Access to " + locked + " was denied."), std::string::npos) << r.err;
        EXPECT_EQ(Read(locked), "old");

        fs::create_directory(dir / "closed");
        const std::string out = Write("closed/out.smi", "old");
        ::chmod((dir / "closed").c_str(), 0500);
        // Mode 0500 lets no new file be created beside the output, so a temp file and rename are
        // out of the question. The file itself is still writable, which leaves writing in place.
        r = Run({"shift", "5", "-o", out, file});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Read(out), Captions({"6"}));
        EXPECT_EQ(List("closed"), std::vector<std::string>{"out.smi"});
        // List also returns nothing for a folder that does not exist, so this holds whether or not
        // the state folder is there.
        EXPECT_TRUE(List("state/Cuewright").empty()) << "the recovery copy goes once the output is written";
        ::chmod((dir / "closed").c_str(), 0700);
        // Deleting out.smi needs write permission on its folder, which is why the mode is put back
        // first.
        fs::remove_all(dir);
    });
}

TEST_F(SamiTool, OutputThatIsNoRegularFileIsWrittenToNotReplaced) {
    const std::string file = Write("a.smi", Captions({"300"}));
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With a reader already there, the tool's open does not wait.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Result r = Run({"syncs", file, "-o", fifo});
    EXPECT_EQ(r.code, 0) << r.err;
    char buf[64] = {};
    // The reader has been open all along, so the bytes stay in the pipe after the tool has ended.
    // A failed read gives -1, which the check below turns into an empty string before the cast.
    const ssize_t n = ::read(reader, buf, sizeof buf);
    ::close(reader);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "12\t300\n");
    // The path must still be a FIFO; a temp file renamed over it would have left a regular file.
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Standard output, a file or a pipe, is written through.
    Run({"syncs", file});
    ASSERT_EQ(::stat(Path(".stdout").c_str(), &st), 0);
    // The shell's redirection truncates .stdout but keeps its inode. A changed inode after the
    // next run would mean that the tool had replaced the file instead of writing through it.
    const ino_t inode = st.st_ino;
    r = Run({"syncs", file, "-o", "/dev/stdout"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "12\t300\n");
    ASSERT_EQ(::stat(Path(".stdout").c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, inode);
    const std::string piped = "XDG_STATE_HOME=" + Quote(Path("state")) + " " + Quote(kTool) + " syncs " + Quote(file) +
                              " -o /dev/stdout | cat > " + Quote(Path("piped"));
    // A pipeline's status is that of its last command, cat, so what the tool did is judged by the
    // text that arrived.
    EXPECT_EQ(std::system(piped.c_str()), 0);
    EXPECT_EQ(Read(Path("piped")), "12\t300\n");
    EXPECT_TRUE(TempFilesLeft().empty());
}

TEST_F(SamiTool, InputOverOneGibibyteIsRefused) {
    const std::string big = Path("big.smi");
    { std::ofstream(big, std::ios::binary) << "<SYNC START=1>"; }
    // One byte past the limit is the smallest size to be refused. The braces above close the
    // stream first, so the resize works on a finished file.
    fs::resize_file(big, (std::uintmax_t{1} << 30) + 1);  // sparse: no disk space
    Result r = Run({"syncs", "-o", Path("out"), big});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "cuewright-sami: " + big + " is larger than 1 GiB, the most this tool reads\n");
    EXPECT_FALSE(fs::exists(Path("out")));

    // A stream without end is cut off at the limit, not read until memory runs out.
    r = Run({"syncs", "/dev/zero"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "cuewright-sami: /dev/zero is larger than 1 GiB, the most this tool reads\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(SamiTool, RunningOutOfMemoryExitsOneWithAMessage) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator ends the process instead of throwing";
    const std::string big = Path("big.smi");
    { std::ofstream(big, std::ios::binary) << "<SYNC START=1>"; }
    fs::resize_file(big, std::uintmax_t{600} << 20);
    // The prefix runs in the same shell as the tool, so the limit applies to it: 262144 KiB is 256
    // MiB of address space. The 600 MiB file passes the 1 GiB check but cannot fit.
    const Result r = Run({"shift", "5", big}, "", "ulimit -v 262144; ");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "cuewright-sami: not enough memory for this input\n");
}

// Saves killed as by a crash, at each step of the write and at random
// moments: the output holds its old or its new text, never a part; one
// written in place has a recovery copy of the whole new text; the next run
// leaves no temp file behind. The steps are reached by the tool stopping
// itself there (tests/tools/iocalls), so no kill depends on timing.
TEST_F(SamiTool, KilledWhileWritingTheOutputLeavesOldOrNewAndTheNextRunNoTempFile) {
    std::vector<std::string> times;
    // Makes a text of about 20 MB, large enough that a random kill has a fair chance of landing
    // inside the write.
    for (int t = 0; t < 500000; ++t) times.push_back(std::to_string(1000 + t));
    const std::string input = Captions(times);
    const std::string file = Write("in.smi", input);
    // Keyed by the whole text, with the shift amount or "old" as the value. A text that is not a
    // key counts as partial, so a lookup with [] must not enter one by accident.
    std::map<std::string, std::string> outputs;  // the complete texts
    outputs[input] = "old";
    // A text as a failure shows it: which one, or how long a part.
    const auto shown = [&outputs](const std::string& bytes) {
        const auto known = outputs.find(bytes);
        return known != outputs.end() ? known->second : "a part of " + std::to_string(bytes.size()) + " bytes";
    };
    // The tool's own standard output supplies the complete texts that the killed runs are measured
    // against.
    for (const std::string amount : {"1", "2"}) {
        const Result r = Run({"shift", amount, file});
        ASSERT_EQ(r.code, 0) << r.err;
        outputs[r.out] = amount;
    }
    const std::string out = Write("out.smi", input);
    // A second name makes the difference between the two targets: out.smi can be replaced by a
    // rename, but that would part linked.smi from link2.smi.
    const std::string linked = Write("linked.smi", input);
    ASSERT_EQ(::link(linked.c_str(), Path("link2.smi").c_str()), 0);  // written in place
    // checkKilled iterates over this folder without an error code and would throw if a run died
    // before creating it.
    fs::create_directories(dir / "state/Cuewright");
    fs::permissions(dir / "state/Cuewright", fs::perms::owner_all);

    // stopAt empty: the tool as it is; else stopped at that call.
    const auto spawn = [&](const std::string& amount, const std::string& target, const std::string& stopAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
            if (!stopAt.empty()) {
                for (const auto& [name, value] : cw::test::IoCallsEnvironment())
                    ::setenv(name.c_str(), value.c_str(), 1);
                ::setenv("CUEWRIGHT_IO_STOP", stopAt.c_str(), 1);
            }
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::execl(kTool.c_str(), kTool.c_str(), "shift", amount.c_str(), "-o", target.c_str(), file.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Only the parent gets here. In the child, execl replaces the process or _exit ends it, so
        // no second copy of the test runs on.
        return child;
    };
    // A temp name carries its writer's process id.
    const auto writtenBy = [](const std::string& temp, pid_t writer) {
        // The dots on both sides keep id 123 from matching a name that carries 1234.
        return fs::path(temp).filename().string().find("." + std::to_string(writer) + ".") != std::string::npos;
    };
    const auto tempOf = [&](pid_t writer) {
        for (const std::string& temp : TempFilesLeft())
            if (writtenBy(temp, writer)) return true;
        return false;
    };
    std::vector<pid_t> killed;
    // What every kill leaves, wherever it hit.
    const auto checkKilled = [&](const std::string& target, const std::string& what) {
        const std::string now = Read(target);
        if (outputs.count(now)) return;
        // Only the file written in place may be caught half done; out.smi, replaced by a rename,
        // must be whole at any moment.
        ASSERT_EQ(target, linked) << what << " left a partial output of " << now.size() << " bytes";
        // The partial output may be an earlier killed run's, when this one
        // died before touching it; that run's copy holds its whole text.
        bool whole = false;
        for (const auto& entry : fs::directory_iterator(Path("state/Cuewright"))) {
            const std::string name = entry.path().filename();
            if (name.rfind("linked.smi.", 0) == 0 && name.ends_with(".recovery") && outputs.count(Read(entry.path())))
                whole = true;
        }
        ASSERT_TRUE(whole) << "a partial output without a whole recovery copy, " << what;
    };

    // Each step of the two ways a save goes. Old: the output as it was; new:
    // the run's text; part: a part of it over the old.
    enum Left { kOld, kNew, kPart };
    const struct {
        const std::string& target;
        const char* stopAt;
        Left left;
        bool temp;  // a temp file of the run's is left
        bool copy;  // its recovery copy holds the new text
    } steps[] = {
        {out, "write:.tmp", kOld, true, false},
        {out, "fsync:.tmp", kOld, true, false},
        {out, "rename:.tmp", kOld, true, false},
        {linked, "write:.tmp", kOld, true, false},  // the recovery copy's
        {linked, "rename:.tmp", kOld, true, false},
        {linked, "pwrite:/linked.smi", kPart, false, true},
        {linked, "fsync:/linked.smi", kNew, false, true},
        {linked, "unlink:.recovery", kNew, false, true},
    };
    for (const auto& step : steps) {
        const std::string before = Read(step.target);
        // Picks an amount whose text differs from what is there, so old and new can be told apart.
        // After the pwrite step the target holds a part, so the fsync step uses "1"; the unlink
        // step then finds "1" and uses "2". Testing count first keeps [] from entering a partial
        // text as a complete one.
        const std::string amount = outputs.count(before) && outputs[before] == "1" ? "2" : "1";
        const pid_t child = spawn(amount, step.target, step.stopAt);
        int status = 0;
        // WUNTRACED makes the wait return when the child stops; without it the call would wait for
        // an exit that does not come.
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << step.stopAt << ": the run ended without reaching it";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // The second wait has reaped the child by now, so a later probe of its id does not find a
        // zombie.
        killed.push_back(child);
        const std::string now = Read(step.target);
        const std::string what = std::string("killed at ") + step.stopAt;
        switch (step.left) {
            case kOld:
                EXPECT_EQ(shown(now), shown(before)) << what;
                break;
            case kNew:
                EXPECT_EQ(shown(now), amount) << what;
                break;
            case kPart:
                EXPECT_EQ(outputs.count(now), 0u) << what << ": the write was not cut, " << shown(now);
                break;
        }
        // The search covers the state folder as well, so the temp file of an unfinished recovery
        // copy counts here.
        EXPECT_EQ(tempOf(child), step.temp) << what;
        if (step.copy) {
            // <name>.<writer's pid>.<count>.recovery
            std::string copy;
            // Copies from earlier kills may still lie in the folder; the child's id singles out
            // the one this run wrote.
            const std::string prefix = "linked.smi." + std::to_string(child) + ".";
            for (const auto& entry : fs::directory_iterator(Path("state/Cuewright"))) {
                const std::string name = entry.path().filename();
                if (name.rfind(prefix, 0) == 0 && name.ends_with(".recovery")) copy = entry.path();
            }
            ASSERT_FALSE(copy.empty()) << what << ": no recovery copy";
            EXPECT_EQ(shown(Read(copy)), amount) << what << ": the recovery copy";
        }
        checkKilled(step.target, what);
        if (HasFatalFailure()) return;
    }

    // Kills at random moments for whatever the steps leave out; any moment
    // is as good as another, so nothing hangs on where they land.
    const auto clock = std::chrono::steady_clock::now;
    const auto started = clock();
    int status = 0;
    ::waitpid(spawn("1", out, ""), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One undisturbed run gives the time scale for the random delays below, including the start of
    // the process.
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(clock() - started).count();
    std::mt19937 random(20240611);
    for (int run = 0; run < 8; ++run) {
        // Targets alternate while the amount changes every two runs, so each target gets 1, then
        // 2, then 1, then 2.
        const std::string& target = run % 2 ? linked : out;
        // The delay lies between a quarter of a full run and a whole one. If the run has already
        // ended, the signal does no harm, because its id stays taken until the wait.
        const pid_t child = spawn(run % 4 < 2 ? "1" : "2", target, "");
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long long>(runTime / 4, runTime)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        killed.push_back(child);
        checkKilled(target, "random kill " + std::to_string(run));
        if (HasFatalFailure()) return;
    }
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 20 MB.
    EXPECT_TRUE(Read(Path("link2.smi")) == Read(linked)) << "the two names are one file";

    for (const std::string& target : {out, linked}) {
        // A complete run on each target has to repair a partial output and clear away the temp
        // files of the killed ones.
        const Result r = Run({"shift", "1", "-o", target, file});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(outputs[Read(target)], "1");
    }
    // Left alone only when its writer's id is a live process's again, as it
    // can be on a busy machine.
    std::vector<std::string> left;
    // Signal 0 sends nothing and only asks whether the process exists, so a file is excused only
    // if one of the killed ids is in its name and in use again.
    for (const std::string& temp : TempFilesLeft())
        if (std::none_of(killed.begin(), killed.end(),
                         [&](pid_t writer) { return writtenBy(temp, writer) && ::kill(writer, 0) == 0; }))
            left.push_back(temp);
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(SamiTool, UsageErrorsExitTwoWithUsageLine) {
    const std::string file = Write("a.smi", Captions({"1"}));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", file},
        {"shift", file},
        {"shift", "ten", file},
        {"shift", "5", "--bogus", file},
        {"shift", "5", "--from", "3000", "--to", "2000", file},
        {"shift", "5", "--from", "-1", file},
        {"insert", file},
        {"insert", "--at", "x", file},
        {"syncs"},
        {"syncs", file, file},
        {"layout", "--title"},
        {"shift", "5", "--from", "3000", "--to", "2000", "-o", Path("never.smi"), file},
    };
    // The joined arguments label a failure, since the first case is empty and has no front() to
    // show.
    for (const auto& args : cases) {
        const Result r = Run(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined;
        EXPECT_NE(r.err.find("usage: cuewright-sami"), std::string::npos) << joined;
        EXPECT_EQ(r.out, "") << joined;
    }
    // The last case names an output together with a reversed range; the refusal must come before
    // that file is created.
    EXPECT_FALSE(fs::exists(Path("never.smi")));
}

TEST_F(SamiTool, HelpAndVersion) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 matches only at the very start, so this tests a prefix.
    EXPECT_EQ(r.out.rfind("usage: cuewright-sami", 0), 0u);
    r = Run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("cuewright-sami ") + CUEWRIGHT_VERSION + "\n");
    // No input file is given, which alone would be a usage error; the request for help takes
    // precedence.
    r = Run({"shift", "5", "--to", "9", "-h"});
    EXPECT_EQ(r.out.rfind("usage: cuewright-sami", 0), 0u);

    // An option's value that reads like help is the value: the command runs.
    const std::string file = Write("a.smi", Captions({"1000"}));
    for (const std::string value : {"-h", "--help", "--version"}) {
        r = Run({"layout", "--title", value, "--face=-h", file});
        EXPECT_EQ(r.code, 0) << value;
        // The title and the face must carry the option-like words literally, and the caption
        // follows as usual.
        EXPECT_EQ(r.out,
                  cw::FillHeader(value, "09", "-h", "normal", "white") + Captions({"1000"}) + std::string(cw::kFooter));
    }
}

}  // namespace
