// The batch tool run on any SAMI text with any option values, every path it
// is given inside a scratch folder: it ends with status 0, 1 or 2, writes only
// the files it names beside the paths it was given, and leaves no temp file;
// an export carries no control character but its own line ends.
//
// Input: a byte for the command, a byte whose bits say which of its options
// follow (one line each, in the command's order; a shift's AMOUNT is always
// the first line), then the file. The top bit leaves out -o.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sami/SamiCaptions.h"
#include "sami/cli/SamiTool.h"
#include "sami/export/ExportWriter.h"

namespace {

struct Shape {
    std::vector<std::string> fixed;    // the command and its fixed options
    std::vector<std::string> options;  // each followed by a value from the input
    std::string outputExtension;
};

const Shape kShapes[] = {
    {{"shift"}, {"--from", "--to"}, "smi"},
    {{"insert"}, {"--at"}, "smi"},
    {{"layout"}, {"--title", "--face", "--size", "--color", "--style"}, "smi"},
    {{"syncs"}, {}, "txt"},
    {{"export", "--to", "srt"}, {"--class"}, "srt"},
    {{"export", "--to", "vtt"}, {"--class"}, "vtt"},
    {{"export", "--to", "ass"}, {"--class"}, "ass"},
    {{"export"}, {"--to", "--class"}, "srt"},
    {{"check"}, {}, "txt"},
    {{"reorder"}, {}, "smi"},
    {{"strip-layout"}, {}, "smi"},
};

std::string_view TakeLine(std::string_view& input) {
    const std::size_t eol = input.find('\n');
    const std::string_view line = input.substr(0, eol);
    input.remove_prefix(eol == std::string_view::npos ? input.size() : eol + 1);
    return line;
}

// A positional value that cannot be read as an option: "-o" would name an
// output outside the scratch folder.
std::string Positional(std::string_view value) {
    bool number = !value.empty();
    for (std::size_t i = 0; i < value.size(); ++i)
        number = number && ((value[i] >= '0' && value[i] <= '9') || (i == 0 && value[i] == '-' && value.size() > 1));
    return number || value.empty() || value[0] != '-' ? std::string(value) : "0" + std::string(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Shape& shape = kShapes[data[0] % std::size(kShapes)];
    const std::uint8_t flags = data[1];
    std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::vector<std::string> args = shape.fixed;
    if (shape.fixed[0] == "shift") args.push_back(Positional(TakeLine(input)));
    for (std::size_t i = 0; i < shape.options.size(); ++i) {
        if (!(flags & (1u << i))) continue;
        args.push_back(shape.options[i]);
        args.push_back(std::string(TakeLine(input)));  // taken as the value, whatever it holds
    }
    const cw::test::TempDir& scratch = cw::fuzz::Scratch();
    const std::string file = scratch / "in.smi";
    const std::string out = scratch / ("out." + shape.outputExtension);
    cw::test::WriteAll(file, std::string(input));
    const bool toFile = !(flags & 0x80);
    if (toFile) {
        args.push_back("-o");
        args.push_back(out);
    }
    args.push_back(file);

    const int status = cw::RunSamiTool(args);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2);
    if (status == 0 && toFile && shape.fixed[0] != "export") FUZZ_CHECK(std::filesystem::is_regular_file(out));

    // The names an export derives from the classes stay in the folder.
    const std::string base = toFile ? out : file;
    for (const cw::ExportClass& c : cw::ExportClasses(input)) {
        for (const cw::ExportWriter* writer : cw::ExportWriters()) {
            const std::string name = cw::ExportFileName(base, c.suffix, *writer);
            FUZZ_CHECK(name.find_first_of(std::string_view("/\0", 2), scratch.path().size() + 1) == std::string::npos);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "state") continue;
        FUZZ_CHECK(entry.is_regular_file() && !entry.is_symlink());
        FUZZ_CHECK(name.rfind("in.", 0) == 0 || name.rfind("out.", 0) == 0);  // no temp file, nothing else
        if (shape.fixed[0] == "export" && name.rfind("out.", 0) == 0) {
            const std::string bytes = cw::test::ReadAll(entry.path().string());
            for (std::size_t i = 0; i < bytes.size(); ++i)
                FUZZ_CHECK(bytes[i] == '\r' || bytes[i] == '\n' || cw::ControlCharacterAt(bytes, i) == 0);
        }
        std::filesystem::remove(entry.path());
    }
    return 0;
}
