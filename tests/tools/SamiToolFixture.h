#pragma once
// Runs the built cuewright-sami in a temporary folder of its own, with the
// given standard input, and keeps what it printed and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace cw::test {

namespace fs = std::filesystem;

inline const std::string kTool = CUEWRIGHT_BINARY_DIR "/cuewright-sami";

// The tool is built with the same flags as this test.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The environment that puts tests/tools/iocalls in front of the tool. The
// sanitizers' runtime wants to come first; the library asks for nothing it
// would catch.
inline std::vector<std::pair<std::string, std::string>> IoCallsEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"LD_PRELOAD", CUEWRIGHT_IO_CALLS},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
}

inline std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// A fresh folder for one test, under TMPDIR (the system's temp folder when
// unset), so that a run stays in the sandbox it is given.
inline fs::path MakeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "cuewright-sami-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

class SamiTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeScratchFolder();
        ASSERT_FALSE(dir.empty()) << "no scratch folder under " << fs::temp_directory_path();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    static std::string Read(const std::string& path) { return ReadFile(path); }

    // The tool's state folder (for the recovery copies of outputs written in
    // place) is in the test's folder; shellPrefix comes before the command.
    Result Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::string& shellPrefix = "") const {
        std::string command = shellPrefix + "XDG_STATE_HOME=" + Quote(Path("state")) + " " + Quote(kTool);
        for (const std::string& a : args) command += " " + Quote(a);
        return Shell(command, input);
    }

    // Any shell command line, quoted by the caller.
    Result Shell(std::string command, const std::string& input = "") const {
        const std::string in = Write(".stdin", input);
        command += " < " + Quote(in) + " > " + Quote(Path(".stdout")) + " 2> " + Quote(Path(".stderr"));
        const int status = std::system(command.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(Path(".stdout"));
        r.err = Read(Path(".stderr"));
        return r;
    }

    // Names in a folder under the test's, sorted.
    std::vector<std::string> List(const std::string& sub = "") const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir / sub, ec)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> TempFilesLeft() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.path().extension() == ".tmp") left.push_back(entry.path());
        return left;
    }

    fs::path dir;
};

}  // namespace cw::test
