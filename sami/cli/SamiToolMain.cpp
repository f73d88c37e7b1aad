#include <cstring>
#include <string>
#include <vector>

#include "platform/Translate.h"
#include "sami/cli/SamiTool.h"

namespace {

// The tool speaks English, as its usage does; of the portable libraries'
// messages only the file errors it prints have English words of their own
// (the sync checker's findings are Korean, as they always were).
std::string ToolText(const char* context, const char* text) {
    if (std::strcmp(context, "FileIO") != 0) return text;
    struct English {
        const char* source;
        const char* english;
    };
    static constexpr English kFileMessages[] = {
        {"%1 파일을 찾을 수 없습니다.", "%1 was not found."},
        {"%1에 접근할 수 없습니다.", "Access to %1 was denied."},
        {"%1 파일을 다른 곳에서 쓰고 있어서 접근할 수 없습니다.", "A sharing violation occurred while accessing %1."},
        {"문서를 열지 못했습니다.", "Failed to open document."},
        {"문서를 저장하지 못했습니다.", "Failed to save document."},
    };
    for (const English& message : kFileMessages) {
        if (std::strcmp(text, message.source) == 0) return message.english;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    cw::SetTranslator(ToolText);
    return cw::RunSamiTool(std::vector<std::string>(argv + 1, argv + argc));
}
