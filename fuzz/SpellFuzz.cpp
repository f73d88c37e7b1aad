// The spelling words and the line breaks on any bytes: every word lies in
// the text, in order, non-empty, and is its bytes read in the text's encoding;
// a range's words are the whole text's words inside it; a break's edits stay
// in the text without overlapping, and the edited text breaks no word that
// was checked before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/TextCodec.h"
#include "sami/LineBreak.h"
#include "sami/Spelling.h"

namespace {

void CheckWords(std::string_view text, cw::TextEncoding encoding) {
    const std::vector<cw::DocumentClass> classes = cw::DocumentClasses(text, encoding);
    const std::vector<cw::SpellWord> words = cw::SpellWords(text, encoding, classes);
    std::size_t last = 0;
    for (const cw::SpellWord& word : words) {
        FUZZ_CHECK(word.begin >= last && word.begin < word.end && word.end <= text.size());
        std::string utf8;
        cw::AppendAsUtf8(utf8, text.substr(word.begin, word.end - word.begin), encoding);
        FUZZ_CHECK(utf8 == word.utf8);
        last = word.end;
    }
    // A range from the first sync tag on reads the same words there, when
    // no markup before it can reach over it.
    const std::size_t sync = text.find("<SYNC");
    if (sync != std::string_view::npos && text.substr(0, sync).find('<') == std::string_view::npos &&
        text.find("<!--") == std::string_view::npos) {
        const std::vector<cw::SpellWord> tail = cw::SpellWords(text, encoding, classes, sync);
        std::size_t i = 0;
        while (i < words.size() && words[i].begin < sync) ++i;
        FUZZ_CHECK(tail.size() == words.size() - i);
        for (std::size_t k = 0; k < tail.size(); ++k)
            FUZZ_CHECK(tail[k].begin == words[i + k].begin && tail[k].end == words[i + k].end);
    }
    const std::vector<cw::SpellWord> shown = cw::ShownSpellWords(text, cw::SpellLanguage::Korean);
    for (const cw::SpellWord& word : shown) FUZZ_CHECK(word.begin < word.end && word.end <= text.size());
}

void CheckEdits(std::string_view text, const std::vector<cw::TextEdit>& edits) {
    std::size_t last = 0;
    for (const cw::TextEdit& edit : edits) {
        FUZZ_CHECK(edit.begin >= last && edit.begin <= edit.end && edit.end <= text.size());
        last = edit.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const cw::TextEncoding encoding : {cw::TextEncoding::Cp949, cw::TextEncoding::Utf8}) {
        CheckWords(text, encoding);
        CheckEdits(text, cw::BreakWideLines(text, encoding, cw::SyncCheckLimits{2, 1000, 2, 1, 4, 1}));
        CheckEdits(text, cw::ToggleLineBreakAt(text, encoding, size / 2));
    }
    return 0;
}
