/*
 * Names each directory after the running test, the process id and a counter, so that test programs
 * running side by side and several objects in one test do not share one.
 */
#pragma once
// A fresh directory under the system temp directory, removed with its
// contents when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace cw::test {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("cuewright-") + (info ? info->name() : "test") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter_++);
        // Parameterized tests have a slash in their names, which would turn the name into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // A killed run may have left this name behind, and process ids are reused.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code the removal does not throw for a file system error, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace cw::test
