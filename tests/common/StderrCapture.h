#pragma once
// Everything written to the process's stderr (fd 2) while the object lives,
// by this program or by any library under it, kept in a scratch file so that
// a chatty writer cannot block on a full pipe.
#include <unistd.h>

#include <cstdio>
#include <string>

namespace cw::test {

class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_) ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() {
        Stop();
        if (file_) std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores stderr and returns what was written meanwhile.
    std::string Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
        std::string text;
        if (!file_) return text;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

}  // namespace cw::test
