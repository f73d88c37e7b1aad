#include "editor/AutoSave.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace cw {

std::string AutoSave::Tick(const IEditBuffer& edit) {
    if (edit.GetLength() <= kMinimumLength) return {};
    const FileResult written = WriteFileAtomic(path_.empty() ? AutoSavePath() : path_, edit.GetText());
    if (written) {
        failing_ = false;
        return {};
    }
    if (failing_) return {};
    failing_ = true;
    return written.message;
}

}  // namespace cw
