#pragma once
// Spelling of caption text: which words are checked, against which
// dictionary, and the user's own words. Only what a caption shows is read:
// tags, entities, comments, the header and the footer never are. Korean
// classes check their Hangul words, English classes their Latin ones, so a
// brand name in a Korean caption is not flagged for being no Korean word.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiMarkup.h"

class Hunspell;

namespace cw {

enum class SpellLanguage { Korean, English };
inline constexpr int kSpellLanguageCount = 2;

// English for a class whose lang is English, Korean for any other, as the
// checker measures them.
SpellLanguage SpellLanguageFor(std::string_view lang);

// One word to check: document bytes [begin, end), and the word in UTF-8.
struct SpellWord {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string utf8;
    SpellLanguage language = SpellLanguage::Korean;
};

// The words of text[begin, end) (clamped; a word that crosses either end is
// left out). Where the range starts is worked out from the nearest <SYNC>
// before it, so a line's words cost about the line, not the text. A
// paragraph's class takes its language from classes (DocumentClasses()); a
// class not there, and text before a block's first <P>, have the first
// class's.
std::vector<SpellWord> SpellWords(std::string_view text, TextEncoding encoding,
                                  const std::vector<DocumentClass>& classes, std::size_t begin = 0,
                                  std::size_t end = std::string_view::npos);

// The words of a caption as shown (UTF-8, markup and entities already read,
// as in the caption pane), at their offsets in it.
std::vector<SpellWord> ShownSpellWords(std::string_view utf8, SpellLanguage language);

// A Hunspell dictionary. Loading ko.dic takes over a second: load it away
// from the start-up and the event loop. Not to be used by two threads at once.
class SpellDictionary {
public:
    SpellDictionary(const std::string& affPath, const std::string& dicPath);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    bool Correct(const std::string& utf8) const;
    std::vector<std::string> Suggest(const std::string& utf8) const;

private:
    std::unique_ptr<Hunspell> hunspell_;
};

// The system's dictionary for the language (Debian's hunspell-ko and
// hunspell-en-us, under /usr/share/hunspell, or $CUEWRIGHT_HUNSPELL_DIR);
// null when it is not installed.
std::unique_ptr<SpellDictionary> LoadSystemDictionary(SpellLanguage language);

// The user's words ("사전에 추가", kept at UserWordListPath()): right in
// every language.
class UserWordList {
public:
    void Read(const std::string& path);
    // Adds the word and writes the list; false when it could not be written.
    bool Add(const std::string& path, const std::string& utf8);
    bool Contains(const std::string& utf8) const { return words_.count(utf8) != 0; }

private:
    std::unordered_set<std::string> words_;
    std::vector<std::string> order_;
};

// The dictionaries and the user's words, with each word's verdict kept: a
// subtitle says the same words again and again.
class SpellChecker {
public:
    void SetDictionary(SpellLanguage language, std::unique_ptr<SpellDictionary> dictionary);
    bool HasDictionary(SpellLanguage language) const;
    UserWordList& UserWords() { return userWords_; }
    // After a change of the user's words.
    void ForgetVerdicts();

    // A word of a language without its dictionary is right.
    bool Correct(const SpellWord& word);
    std::vector<std::string> Suggest(const SpellWord& word) const;
    // The words of the text (or of its range) that are wrong.
    std::vector<SpellWord> Misspelled(std::string_view text, TextEncoding encoding,
                                      const std::vector<DocumentClass>& classes, std::size_t begin = 0,
                                      std::size_t end = std::string_view::npos);

private:
    std::unique_ptr<SpellDictionary> dictionaries_[kSpellLanguageCount];
    std::unordered_map<std::string, bool> verdicts_[kSpellLanguageCount];
    UserWordList userWords_;
};

inline constexpr std::string_view kFindingSpelling = "spelling";
// One finding a misspelled word, its bytes, in text order.
std::vector<Finding> CheckSpelling(std::string_view text, TextEncoding encoding, SpellChecker& checker);

}  // namespace cw
