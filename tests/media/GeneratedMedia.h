/*
 * Builds one set of media files on the first call to Get() and gives out their paths by
 * ContractMedia kind. The constructor does all the work, in an order that matters: the videos come
 * first, because one of them is copied into the folder afterwards. The whole set goes away with
 * the TempDir member at the end of the process.
 */
#pragma once
// Small media files made once per test run with FFmpeg, in a private temp
// directory: 5 s of 25 fps video with and without audio, and bad files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/MediaControlContract.h"
#include "tests/common/TempDir.h"

namespace cw::test {

class GeneratedMedia {
public:
    static const GeneratedMedia& Get() {
        // Initialized once, even when several threads call at the same time, and then shared by
        // all callers.
        static const GeneratedMedia media;
        return media;
    }

    std::string Path(ContractMedia kind) const {
        switch (kind) {
            case ContractMedia::VideoWithAudio:
                return dir_ / "with-audio.avi";
            case ContractMedia::VideoOnly:
                return dir_ / "video-only.avi";
            // Just a name: the constructor never creates this file.
            case ContractMedia::Missing:
                return dir_ / "missing.avi";
            case ContractMedia::Empty:
                return dir_ / "empty.avi";
            case ContractMedia::Directory:
                return dir_ / "folder.avi";
            case ContractMedia::Garbage:
                return dir_ / "garbage.avi";
        }
        return {};
    }
    std::filesystem::path Dir() const { return dir_.path(); }
    bool ok() const { return ok_; }

    GeneratedMedia(const GeneratedMedia&) = delete;
    GeneratedMedia& operator=(const GeneratedMedia&) = delete;

private:
    GeneratedMedia() {
        const std::string video = "-f lavfi -i testsrc=duration=5:size=160x120:rate=25 ";
        const std::string audio = "-f lavfi -i sine=frequency=440:duration=5:sample_rate=48000 ";
        const std::string out = " -c:v mpeg4 -q:v 8 ";
        // The second command runs only if the first succeeded. The paths are in single quotes
        // because the command goes through a shell.
        ok_ = Run("ffmpeg -nostdin -v error -y " + video + audio + out + "-c:a pcm_s16le -shortest '" +
                  Path(ContractMedia::VideoWithAudio) + "'") &&
              Run("ffmpeg -nostdin -v error -y " + video + out + "'" + Path(ContractMedia::VideoOnly) + "'");
        // The unnamed stream creates the file and closes it at once, leaving zero bytes.
        std::ofstream(Path(ContractMedia::Empty), std::ios::binary);
        std::ofstream garbage(Path(ContractMedia::Garbage), std::ios::binary);
        // A fixed formula gives the same bytes in every run: 13 for i = 0, then 7932 & 0xff = 252
        // for i = 1.
        for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>((i * 7919 + 13) & 0xff));
        // A directory holding a playable file: it must not be played.
        std::filesystem::create_directory(Path(ContractMedia::Directory));
        std::filesystem::copy_file(Path(ContractMedia::VideoOnly),
                                   std::filesystem::path(Path(ContractMedia::Directory)) / "inside.avi");
    }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    // Constructed before the constructor's body runs, so Path() can be used there.
    TempDir dir_;
    bool ok_ = false;
};

}  // namespace cw::test
