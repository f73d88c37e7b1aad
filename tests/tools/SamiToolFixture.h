#pragma once
// Runs the built cuewright-sami in a temporary folder of its own, with the
// given standard input, and keeps what it printed and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cw::test {

namespace fs = std::filesystem;

inline const std::string kTool = CUEWRIGHT_BINARY_DIR "/cuewright-sami";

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

class SamiTool : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cuewright-sami-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    static std::string Read(const std::string& path) { return ReadFile(path); }

    Result Run(const std::vector<std::string>& args, const std::string& input = "") const {
        std::string command = Quote(kTool);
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

    fs::path dir;
};

}  // namespace cw::test
