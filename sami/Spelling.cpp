/*
 * Picks the words out of SAMI caption text and judges them by Hunspell and the user's own list. A
 * scanner walks the markup from the sync nearest the range, follows the paragraph's class and so
 * its language, and hands runs of text to a splitter, which notes the checkable words by byte
 * offset. The checker then drops the words that pass and remembers its verdicts per language.
 * Those verdicts outlive a change of the user's words, so ForgetVerdicts() has to follow one.
 */
#include "sami/Spelling.h"

#include <hunspell.hxx>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/Codec.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"

namespace cw {

namespace {

// Other takes in digits, jamo and Hanja: they belong to a chunk but make it uncheckable.
enum class Script { None, Hangul, Latin, Other };

bool IsHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
bool IsLatinLetter(char32_t c) {
    // The multiplication sign U+00D7 and the division sign U+00F7 lie among the accented letters
    // but are none.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

// Characters that end a word: blanks, punctuation, symbols. Everything else
// (letters of any script, digits, jamo, Hanja) belongs to a chunk.
bool IsSeparator(char32_t c) {
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'');
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F && c != 0x2019) || (c >= 0x3000 && c <= 0x303F)) return true;
    if (c >= 0xFF00 && c <= 0xFF0F) return true;  // full-width punctuation
    // ReadCharacter() gives U+FFFD for CP949 bytes that cannot be converted, so these end a word
    // instead of joining it.
    return c == 0xFFFD;
}

Script ScriptOf(char32_t c) {
    if (IsHangulSyllable(c)) return Script::Hangul;
    if (IsLatinLetter(c)) return Script::Latin;
    return Script::Other;
}

struct Character {
    char32_t codePoint;
    std::size_t length;
};

// Needs pos below text.size(). Any encoding other than UTF-8 is read as CP949, and the length
// counts bytes of the text's own encoding, so pos plus length is the next character.
Character ReadCharacter(std::string_view text, std::size_t pos, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        const Utf8Sequence s = ReadUtf8(text, pos);
        return {s.codePoint, s.length};
    }
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) return {b, 1};
    const std::size_t length = Cp949CharSize(text, pos);
    const std::string utf8 = Cp949ToUtf8(text.substr(pos, length));
    return {utf8.empty() ? 0xFFFD : ReadUtf8(utf8, 0).codePoint, length};
}

// Finds "<SYNC" (any case) that starts at or before pos.
std::size_t LastSyncTagBefore(std::string_view text, std::size_t pos) {
    // The search runs backwards from pos - 1, so Run() passes begin_ + 1 to have a tag at begin_
    // itself found.
    for (std::size_t i = std::min(pos, text.size()); i-- > 0;) {
        if (text[i] != '<' || i + 5 > text.size()) continue;
        if (EqualsCaseBlind(text.substr(i + 1, 4), "SYNC")) return i;
    }
    return std::string_view::npos;
}

// Cuts caption text into words: runs of letters and digits between blanks,
// punctuation and entities. A run is a word to check only when all of it is
// of the language's script, so "SNS에서", "3일" and "ㅋㅋ" are left alone.
class WordSplitter {
public:
    // begin and end limit which words are kept, not what is read. out is held by reference and has
    // to outlive the splitter.
    WordSplitter(std::string_view text, TextEncoding encoding, std::size_t begin, std::size_t end,
                 std::vector<SpellWord>& out)
        : text_(text), encoding_(encoding), begin_(begin), end_(end), out_(out) {}

    // text[from, to); entities are read only where markup is.
    void Split(std::size_t from, std::size_t to, SpellLanguage language, bool entities) {
        language_ = language;
        for (std::size_t i = from; i < to;) {
            if (entities && text_[i] == '&') {
                const EntityRef ref = ReadEntity(text_, i);
                Flush(i);
                i += ref.length;
                continue;
            }
            const Character c = ReadCharacter(text_, i, encoding_);
            if (IsSeparator(c.codePoint) && !(IsApostrophe(c.codePoint) && ApostropheInWord(i, c, to))) {
                Flush(i);
            } else {
                if (chunkBegin_ == std::string_view::npos) {
                    chunkBegin_ = i;
                    checkable_ = true;
                    chunk_.clear();
                }
                const Script want = language_ == SpellLanguage::Korean ? Script::Hangul : Script::Latin;
                const Script got = IsApostrophe(c.codePoint) ? Script::Latin : ScriptOf(c.codePoint);
                // One character of another script spoils the chunk up to its end: in an English
                // class the 3 of "mp3" drops the whole word, rather than leaving "mp" to be
                // checked.
                if (got != want) checkable_ = false;
                // The word is gathered in UTF-8 while its offsets stay in document bytes: two
                // Hangul syllables of a CP949 text span 4 bytes there and take 6 here.
                AppendUtf8(chunk_, c.codePoint);
            }
            i += c.length;
        }
        // Closing the last word here keeps it from running on into the next call: letters parted
        // by a tag come out as two words.
        Flush(to);
    }

private:
    // An apostrophe between two Latin letters, as in "don't".
    bool ApostropheInWord(std::size_t pos, const Character& c, std::size_t to) const {
        if (chunkBegin_ == std::string_view::npos || chunk_.empty()) return false;
        const auto last = static_cast<unsigned char>(chunk_.back());
        if (!((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z'))) return false;
        const std::size_t next = pos + c.length;
        if (next >= to) return false;
        return IsLatinLetter(ReadCharacter(text_, next, encoding_).codePoint);
    }

    // Ends the open chunk at byte at; without one it does nothing. A chunk that crosses the range
    // is dropped, since part of a word would look misspelled: with a range of 10 to 20, one over 8
    // to 12 goes and one over 18 to 20 stays.
    void Flush(std::size_t at) {
        if (chunkBegin_ == std::string_view::npos) return;
        if (checkable_ && chunkBegin_ >= begin_ && at <= end_) out_.push_back({chunkBegin_, at, chunk_, language_});
        chunkBegin_ = std::string_view::npos;
    }

    std::string_view text_;
    TextEncoding encoding_;
    std::size_t begin_;
    std::size_t end_;
    std::vector<SpellWord>& out_;
    SpellLanguage language_ = SpellLanguage::Korean;
    // npos means that no chunk is open; checkable_ and chunk_ are current only while one is.
    std::size_t chunkBegin_ = std::string_view::npos;
    bool checkable_ = false;
    std::string chunk_;
};

// Made for a single Run(): inBody_ is not set back afterwards. The text and the classes are only
// referred to, so both have to outlive it.
class WordScanner {
public:
    WordScanner(std::string_view text, TextEncoding encoding, const std::vector<DocumentClass>& classes,
                std::size_t begin, std::size_t end, std::vector<SpellWord>& out)
        : text_(text), classes_(classes), begin_(begin), end_(end), splitter_(text, encoding, begin, end, out) {}

    void Run() {
        // A sync resets the class, so nothing before the nearest one can affect the range's
        // language.
        std::size_t pos = LastSyncTagBefore(text_, begin_ + 1);
        // Without such a sync the walk starts at the top, where inBody_ keeps the header out until
        // the first sync.
        if (pos == std::string_view::npos) pos = 0;
        SetClass({});
        while (pos < text_.size() && pos < end_) {
            const MarkupToken t = NextMarkupToken(text_, pos);
            if (t.kind == TokenKind::Tag) {
                if (!Tag(text_.substr(t.begin, t.end - t.begin))) return;
            } else if (t.kind == TokenKind::Text && inBody_ && t.end > begin_) {
                splitter_.Split(t.begin, t.end, language_, true);
            }
            pos = t.end;
        }
    }

private:
    // False at the footer.
    bool Tag(std::string_view tag) {
        const TagName name = ReadTagName(tag);
        if (EqualsCaseBlind(name.name, "SYNC") && !name.closing) {
            inBody_ = true;
            SetClass({});
        } else if (EqualsCaseBlind(name.name, "P") && !name.closing) {
            SetClass(TagAttribute(tag, "CLASS").value_or(std::string_view{}));
        } else if (inBody_ && name.closing &&
                   (EqualsCaseBlind(name.name, "BODY") || EqualsCaseBlind(name.name, "SAMI"))) {
            // Ends the whole scan, so text after the footer is not read; before the first sync
            // these closing tags are passed over.
            return false;
        }
        return true;
    }

    void SetClass(std::string_view className) {
        // The first class stands in for a missing or unknown name, and Korean when there are no
        // classes at all. The loop has no break, so of two classes with the same name the later
        // one counts.
        const DocumentClass* found = classes_.empty() ? nullptr : &classes_.front();
        for (const DocumentClass& c : classes_)
            if (!className.empty() && EqualsCaseBlind(c.name, className)) found = &c;
        language_ = found ? SpellLanguageFor(found->lang) : SpellLanguage::Korean;
    }

    std::string_view text_;
    const std::vector<DocumentClass>& classes_;
    std::size_t begin_;
    std::size_t end_;
    WordSplitter splitter_;
    bool inBody_ = false;
    SpellLanguage language_ = SpellLanguage::Korean;
};

}  // namespace

SpellLanguage SpellLanguageFor(std::string_view lang) {
    return PrimaryLanguage(lang) == "en" ? SpellLanguage::English : SpellLanguage::Korean;
}

std::vector<SpellWord> SpellWords(std::string_view text, TextEncoding encoding,
                                  const std::vector<DocumentClass>& classes, std::size_t begin, std::size_t end) {
    std::vector<SpellWord> words;
    end = std::min(end, text.size());
    // Covers an empty text as well, and keeps begin + 1 in the scanner from overflowing.
    if (begin >= end) return words;
    WordScanner(text, encoding, classes, begin, end, words).Run();
    return words;
}

std::vector<SpellWord> ShownSpellWords(std::string_view utf8, SpellLanguage language) {
    std::vector<SpellWord> words;
    // Entities are off: an ampersand is already a shown character here and simply ends a word.
    WordSplitter(utf8, TextEncoding::Utf8, 0, utf8.size(), words).Split(0, utf8.size(), language, false);
    return words;
}

SpellDictionary::SpellDictionary(const std::string& affPath, const std::string& dicPath)
    : hunspell_(std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str())) {}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only declares the class.
SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::Correct(const std::string& utf8) const { return hunspell_->spell(utf8); }

std::vector<std::string> SpellDictionary::Suggest(const std::string& utf8) const { return hunspell_->suggest(utf8); }

std::unique_ptr<SpellDictionary> LoadSystemDictionary(SpellLanguage language) {
    const char* dirVariable = std::getenv("CUEWRIGHT_HUNSPELL_DIR");
    const std::string dir = dirVariable && *dirVariable ? dirVariable : "/usr/share/hunspell";
    const std::string base = dir + (language == SpellLanguage::Korean ? "/ko" : "/en_US");
    // Both files have to open before Hunspell gets their paths, so half a dictionary counts as
    // none.
    for (const char* ext : {".aff", ".dic"}) {
        std::ifstream file(base + ext);
        if (!file) return nullptr;
    }
    return std::make_unique<SpellDictionary>(base + ".aff", base + ".dic");
}

// Adds to the words already held. A file that cannot be read leaves them as they are.
void UserWordList::Read(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string word = bytes.substr(pos, end - pos);
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (!word.empty() && words_.insert(word).second) order_.push_back(word);
        pos = end + 1;
    }
}

bool UserWordList::Add(const std::string& path, const std::string& utf8) {
    // The file holds one word a line: a line break would come back as two words, and an empty word
    // not at all.
    if (utf8.empty() || utf8.find('\n') != std::string::npos) return false;
    // The word counts in memory even when the write below fails, and the next Add() writes it
    // again.
    if (words_.insert(utf8).second) order_.push_back(utf8);
    std::string bytes;
    // The whole file is replaced by the words in memory, so Read() has to come first or the file's
    // earlier words are lost.
    for (const std::string& word : order_) bytes += word + '\n';
    return static_cast<bool>(WriteFileAtomic(path, bytes));
}

void SpellChecker::SetDictionary(SpellLanguage language, std::unique_ptr<SpellDictionary> dictionary) {
    const auto i = static_cast<std::size_t>(language);
    dictionaries_[i] = std::move(dictionary);
    // The old verdicts came from the dictionary just replaced. A null dictionary turns checking
    // off for the language.
    verdicts_[i].clear();
}

bool SpellChecker::HasDictionary(SpellLanguage language) const {
    return dictionaries_[static_cast<std::size_t>(language)] != nullptr;
}

void SpellChecker::ForgetVerdicts() {
    for (auto& verdicts : verdicts_) verdicts.clear();
}

bool SpellChecker::Correct(const SpellWord& word) {
    const auto i = static_cast<std::size_t>(word.language);
    if (!dictionaries_[i]) return true;
    const auto [it, inserted] = verdicts_[i].try_emplace(word.utf8, true);
    // Asked once per word and language, the user's list first; the true put in above is only a
    // placeholder until then.
    if (inserted) it->second = userWords_.Contains(word.utf8) || dictionaries_[i]->Correct(word.utf8);
    return it->second;
}

std::vector<std::string> SpellChecker::Suggest(const SpellWord& word) const {
    const auto& dictionary = dictionaries_[static_cast<std::size_t>(word.language)];
    return dictionary ? dictionary->Suggest(word.utf8) : std::vector<std::string>{};
}

std::vector<SpellWord> SpellChecker::Misspelled(std::string_view text, TextEncoding encoding,
                                                const std::vector<DocumentClass>& classes, std::size_t begin,
                                                std::size_t end) {
    std::vector<SpellWord> words = SpellWords(text, encoding, classes, begin, end);
    // The words left keep their text order, which CheckSpelling() passes on to its findings.
    std::erase_if(words, [&](const SpellWord& word) { return Correct(word); });
    return words;
}

std::vector<Finding> CheckSpelling(std::string_view text, TextEncoding encoding, SpellChecker& checker) {
    std::vector<Finding> findings;
    for (SpellWord& word : checker.Misspelled(text, encoding, DocumentClasses(text, encoding)))
        findings.push_back({word.begin, word.end, 0, kFindingSpelling,
                            FillIn(Translate("Spelling", "사전에 없는 낱말: %1"), {word.utf8})});
    NumberFindings(text, findings);
    return findings;
}

}  // namespace cw
