// The profile parser on any file: reading never fails, a value written reads
// back exactly whatever its section, key and text hold, names are found in
// any case, and what the profile writes reads back as the same profile (a
// second rewrite gives the same bytes).
//
// Input: the file; or SECTION \x01 KEY \x01 TEXT \x01 NUMBER \x01\x01 then the
// file, to choose what is written into it.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/IniProfile.h"

namespace {

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

struct Write {
    std::string section = "General";
    std::string key = "gf";
    std::string text = "\xEA\xB5\xB4\xEB\xA6\xBC";  // 굴림
    int number = 500;
};

Write TakeWrite(std::string_view& input) {
    Write write;
    const std::size_t end = input.find("\x01\x01");
    if (end == std::string_view::npos) return write;
    std::vector<std::string_view> fields;
    for (std::string_view rest = input.substr(0, end);;) {
        const std::size_t cut = rest.find('\x01');
        fields.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    input.remove_prefix(end + 2);
    fields.resize(4);
    write.section = fields[0];
    write.key = fields[1];
    write.text = fields[2];
    write.number = 0;
    std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), write.number);
    return write;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const Write write = TakeWrite(input);
    const std::string path = cw::fuzz::Scratch() / "Cuewright.ini";
    cw::test::WriteAll(path, std::string(input));

    const std::string textKey = write.key + "!";
    std::string written;
    {
        cw::IniProfile profile(path);
        // A key beside the written ones keeps its value.
        const std::string other = UpperAscii(write.key) == "OTHER" ? "another" : "other";
        const int before = profile.GetProfileInt(write.section, other, 7);
        profile.BeginUpdate();
        FUZZ_CHECK(profile.WriteProfileInt(write.section, write.key, write.number));
        FUZZ_CHECK(profile.WriteProfileString(write.section, textKey, write.text));
        profile.EndUpdate();
        FUZZ_CHECK(profile.GetProfileInt(write.section, write.key, write.number + 1) == write.number);
        FUZZ_CHECK(profile.GetProfileString(write.section, textKey, "?") == write.text);
        FUZZ_CHECK(profile.GetProfileString(write.section, write.key, "?") == "?");  // an integer is no string
        FUZZ_CHECK(profile.GetProfileInt(write.section, other, 7) == before);
        written = cw::test::ReadAll(path);
    }

    cw::IniProfile again(path);
    FUZZ_CHECK(again.GetProfileInt(write.section, write.key, write.number + 1) == write.number);
    FUZZ_CHECK(again.GetProfileString(write.section, textKey, "?") == write.text);
    FUZZ_CHECK(again.GetProfileInt(UpperAscii(write.section), UpperAscii(write.key), write.number + 1) == write.number);
    // Writing the same values again changes nothing on disk.
    FUZZ_CHECK(again.WriteProfileInt(write.section, write.key, write.number));
    FUZZ_CHECK(cw::test::ReadAll(path) == written);
    return 0;
}
