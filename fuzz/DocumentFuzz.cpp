// Document load and store on any bytes and file names in a scratch folder:
// the editor gets the file's text in the encoding found for it, every byte of
// it; a file stored unchanged is the same bytes again; a store writes
// the editor's text in the document's encoding and clears the mark, and what
// it wrote loads back as the same text; the save question saves, stops or
// goes on as chosen.
//
// Input: the first byte chooses the answer to the save question, the bytes up
// to the first "\n/" name the file to save to, in a folder of its own (a
// name that cannot be one gives a fixed one), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/Document.h"
#include "fuzz/FuzzSupport.h"
#include "platform/FileEncoding.h"
#include "platform/LineEnding.h"
#include "platform/MemoryEditBuffer.h"

namespace {

std::string SafeName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200 ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return "saved.smi";
    return std::string(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const int choice = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 4;
    if (!input.empty()) input.remove_prefix(1);
    std::string name = "saved.smi";
    if (const std::size_t cut = input.find("\n/"); cut != std::string_view::npos) {
        name = SafeName(input.substr(0, cut));
        input.remove_prefix(cut + 2);
    }
    const cw::test::TempDir& scratch = cw::fuzz::Scratch();
    const std::string bytes(input);
    const std::string opened = scratch / "opened.smi";
    cw::test::WriteAll(opened, bytes);

    cw::SubtitleDocument document;
    document.viewReady = true;
    cw::MemoryEditBuffer edit("before");
    edit.SetLimitText(0);
    const cw::OpenResult result = document.OnOpenDocument(opened, edit);
    FUZZ_CHECK(result.ok && document.FilePath() == opened);
    const cw::FileText file = cw::DecodeFile(bytes);
    FUZZ_CHECK(document.Encoding() == file.encoding);
    // An LF-only text is held with CR LF lines and written back with LF.
    std::string held = file.text;
    const cw::LineEnding ending = cw::TakeLineEnding(held);
    FUZZ_CHECK(document.LineEnd() == ending);
    FUZZ_CHECK(edit.GetText() == held);
    FUZZ_CHECK(&edit.Codec() == &cw::BufferCodec(file.encoding));
    FUZZ_CHECK(!edit.GetModify());

    // Stored unchanged, the file is what it was, zero bytes and all.
    const std::string unchanged = scratch / "unchanged.smi";
    FUZZ_CHECK(document.Store(unchanged, edit).ok);
    FUZZ_CHECK(cw::test::ReadAll(unchanged) == bytes);
    FUZZ_CHECK(document.Store(opened, edit).ok && document.FilePath() == opened);

    // An edit at the start, in the editor's encoding, then the save question
    // with the chosen answer. At the start it cuts no character of the text
    // in two, and its 'a' keeps a CP949 text from reading as UTF-8.
    const bool utf8 = cw::BufferEncoding(file.encoding) == cw::TextEncoding::Utf8;
    edit.SetSel(0, 0);
    edit.ReplaceSel(utf8 ? "a\xEA\xB0\x80\r\n" : "a\xB0\xA1\r\n", true);
    const std::string text = edit.GetText();
    const std::string before = cw::test::ReadAll(opened);
    int saves = 0;
    const cw::SaveModifiedResult answered = document.SaveModified(
        edit, [&] { return choice; }, [&] { return ++saves > 0; });
    FUZZ_CHECK(saves == 0);  // the document has its file
    FUZZ_CHECK(answered.proceed == (choice != cw::kChoiceCancel) && answered.message.empty());
    const std::string encoded = cw::EncodeFile(cw::GiveLineEnding(text, ending), file.encoding, file.trailer);
    FUZZ_CHECK(cw::test::ReadAll(opened) == (choice == cw::kChoiceYes ? encoded : before));
    FUZZ_CHECK(edit.GetModify());  // saving for the question leaves the mark

    const std::string target = scratch.MakeDir("names") + "/" + name;
    const cw::FileResult stored = document.Store(target, edit);
    FUZZ_CHECK(stored.ok && stored.message.empty());
    FUZZ_CHECK(!edit.GetModify() && document.FilePath() == target);
    FUZZ_CHECK(cw::test::ReadAll(target) == encoded);

    cw::SubtitleDocument reopened;
    cw::MemoryEditBuffer back;
    FUZZ_CHECK(reopened.OnOpenDocument(target, back).ok);
    FUZZ_CHECK(reopened.Encoding() == document.Encoding());
    FUZZ_CHECK(back.GetText() == text);
    // Nothing is left to save: the question is not asked.
    FUZZ_CHECK(document
                   .SaveModified(
                       edit, [] { return cw::kChoiceCancel; }, [] { return false; })
                   .proceed);
    std::filesystem::remove(target);
    return 0;
}
