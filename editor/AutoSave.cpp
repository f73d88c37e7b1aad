#include "editor/AutoSave.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace cw {

namespace {

FileResult WriteCopy(const std::string& fixedPath, std::string_view text) {
    const std::string path = fixedPath.empty() ? AutoSavePath() : fixedPath;
    if (path.empty()) {
        std::string dir;
        return StateDirectory(dir);  // it tells why the state folder is refused
    }
    return WriteOwnFile(path, text);
}

}  // namespace

std::string AutoSave::Tick(const IEditBuffer& edit) {
    if (edit.GetLength() <= kMinimumLength) return {};
    const FileResult written = WriteCopy(path_, EncodeFile(edit.GetText(), encoding_));
    if (written) {
        failing_ = false;
        return {};
    }
    if (failing_) return {};
    failing_ = true;
    return written.message;
}

}  // namespace cw
