#pragma once
// The once-a-second copy of the editor text to the autosave file.
#include <string>

#include "platform/EditBuffer.h"
#include "platform/FileEncoding.h"

namespace cw {

class AutoSave {
public:
    // Writes to AutoSavePath(), looked up at every tick so that a removed
    // directory comes back and one opened to others is refused.
    AutoSave() = default;
    explicit AutoSave(std::string path) : path_(std::move(path)) {}

    // The document's encoding, which every copy is written in (its byte order
    // mark first), so the copy opens as the document does. CP949 until set.
    void SetEncoding(FileEncoding encoding) { encoding_ = encoding; }
    FileEncoding Encoding() const { return encoding_; }

    // One timer tick: writes the whole text when it is longer than 1000 bytes,
    // atomically, replacing whatever is at the path (a link is never
    // followed); never touches the editor. Returns the file error to show
    // when a write fails after the last tick succeeded (or at the first
    // failure), else empty, so a failure that repeats every second is shown
    // once until a write succeeds again.
    std::string Tick(const IEditBuffer& edit);

    bool Failing() const { return failing_; }

    static constexpr int kMinimumLength = 1000;  // longer texts are written

private:
    std::string path_;
    FileEncoding encoding_ = FileEncoding::Cp949;
    bool failing_ = false;
};

}  // namespace cw
