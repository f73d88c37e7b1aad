// The order of a save's system calls, seen from inside the batch tool by a
// preloaded library that logs them (tests/tools/iocalls): the new bytes are on
// disk before anything depends on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::Quote;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

struct Call {
    std::string op, path, to;
};

class SaveOrder : public SamiTool {
protected:
    // Runs the tool with the logging library in front; the calls it made.
    std::vector<Call> RunLogged(const std::vector<std::string>& args) {
        const std::string log = Path("calls.log");
        fs::remove(log);
        std::string prefix = "CUEWRIGHT_IO_LOG=" + Quote(log) + " ";
        for (const auto& [name, value] : cw::test::IoCallsEnvironment()) prefix += name + "=" + Quote(value) + " ";
        const Result r = Run(args, "", prefix);
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<Call> calls;
        std::istringstream lines(Read(log));
        for (std::string line; std::getline(lines, line);) {
            Call c;
            std::istringstream fields(line);
            std::getline(fields, c.op, '\t');
            std::getline(fields, c.path, '\t');
            std::getline(fields, c.to, '\t');
            // Descriptors come back by their real path; names as given.
            c.path = fs::weakly_canonical(c.path);
            if (!c.to.empty()) c.to = fs::weakly_canonical(c.to);
            calls.push_back(c);
        }
        EXPECT_FALSE(calls.empty()) << "the logger was not loaded";
        return calls;
    }

    std::string Real(const std::string& name) const { return fs::weakly_canonical(Path(name)); }

    // Index of the first call with that op and path (to, when given), or -1.
    static int Find(const std::vector<Call>& calls, const std::string& op, const std::string& path,
                    const std::string& to = "") {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == op && (path.empty() || calls[i].path == path) && (to.empty() || calls[i].to == to))
                return static_cast<int>(i);
        return -1;
    }

    static std::string Show(const std::vector<Call>& calls) {
        std::string text;
        for (const Call& c : calls) text += c.op + " " + c.path + (c.to.empty() ? "" : " -> " + c.to) + "\n";
        return text;
    }
};

// A new output and one replaced: the temp file is synced, then renamed over
// the name.
TEST_F(SaveOrder, TempFileIsSyncedBeforeItIsRenamedOverTheOutput) {
    const std::string in = Write("in.smi", "<SYNC START=1000><P CLASS=KRCC>\r\nA\r\n");
    for (const char* when : {"new", "replaced"}) {
        const std::vector<Call> calls = RunLogged({"shift", "5", "-o", Path("out.smi"), in});
        const int renamed = Find(calls, "rename", "", Real("out.smi"));
        ASSERT_GE(renamed, 0) << when << "\n" << Show(calls);
        const std::string temp = calls[static_cast<std::size_t>(renamed)].path;
        const int synced = Find(calls, "fsync", temp);
        EXPECT_TRUE(synced >= 0 && synced < renamed) << when << ": " << temp << " not synced first\n" << Show(calls);
        EXPECT_EQ(Read(Path("out.smi")), "<SYNC START=1005><P CLASS=KRCC>\r\nA\r\n");
    }
}

// An output with a second name is rewritten in place: its bytes are synced
// before the recovery copy (itself synced before its rename) goes.
TEST_F(SaveOrder, FileWrittenInPlaceIsSyncedBeforeItsRecoveryCopyGoes) {
    const std::string in = Write("in.smi", "<SYNC START=1000><P CLASS=KRCC>\r\nA\r\n");
    const std::string out = Write("out.smi", "old");
    ASSERT_EQ(::link(out.c_str(), Path("out2.smi").c_str()), 0);
    const std::vector<Call> calls = RunLogged({"shift", "5", "-o", out, in});
    int copied = -1;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == "rename" && calls[i].to.ends_with(".recovery")) copied = static_cast<int>(i);
    ASSERT_GE(copied, 0) << Show(calls);
    const std::string copy = calls[static_cast<std::size_t>(copied)].to;
    const int copySynced = Find(calls, "fsync", calls[static_cast<std::size_t>(copied)].path);
    EXPECT_TRUE(copySynced >= 0 && copySynced < copied) << Show(calls);
    const int synced = Find(calls, "fsync", Real("out.smi"));
    const int dropped = Find(calls, "unlink", copy);
    ASSERT_GE(dropped, 0) << Show(calls);
    EXPECT_TRUE(synced > copied && synced < dropped) << Show(calls);
    EXPECT_EQ(Read(Path("out2.smi")), "<SYNC START=1005><P CLASS=KRCC>\r\nA\r\n");
}

}  // namespace
