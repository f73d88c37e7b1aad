#pragma once
// Reading other subtitle formats into cues: one reader a format, each in a
// file of its own here, and the list of them that merging another language,
// opening a file and the batch tool go through. A reader takes the file's
// bytes in any encoding the editor opens (a UTF-8 or UTF-16 byte order mark,
// else UTF-8, else CP949) and gives UTF-8 cues, or a message saying where the
// file cannot be read; never a part of it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sami/Export.h"

namespace cw {

// One language of a file read: a SAMI file has one per class, the others one
// without a class or language of their own.
struct ImportedTrack {
    std::string className;
    std::string lang;
    std::vector<Cue> cues;  // by start time, lines never empty
};

struct ImportResult {
    std::vector<ImportedTrack> tracks;
    std::string error;  // Korean, UTF-8; empty when read
    bool Ok() const { return error.empty(); }
};

class SubtitleReader {
public:
    virtual ~SubtitleReader() = default;
    // "SRT", as messages and the batch tool name the format.
    virtual std::string_view Label() const = 0;
    // The file names' endings it reads, without the dot, lower case.
    virtual std::span<const std::string_view> Extensions() const = 0;
    virtual ImportResult Read(std::string_view fileBytes) const = 0;
};

// Every format, SRT, WebVTT, ASS and SAMI.
std::span<const SubtitleReader* const> SubtitleReaders();
// The reader of a file by its name's last extension in any case, or null.
const SubtitleReader* FindSubtitleReader(std::string_view path);

// The file's bytes as UTF-8 text with LF line ends only, as the editor would
// decode them.
std::string DecodeSubtitleText(std::string_view fileBytes);

// The lines of caption markup in the HTML-like tags SAMI shares with SRT and
// WebVTT (<b>, <i>, <u>, <font color>, <br>, entities), laid out as a SAMI
// caption is: white space runs are one blank, lines showing nothing go.
std::vector<CaptionLine> MarkupCaptionLines(std::string_view utf8Markup);

// A clock time "H:MM:SS,mmm", "MM:SS.mmm" (hours optional), with ',' or '.'
// before the fraction, which is read as a decimal fraction of a second
// ("1.5" is 1500). Nothing when it is not one, or past the 32-bit range.
bool ParseClockTime(std::string_view text, int& ms);

// What a file's name says of its language: "movie.en.srt" is ENCC, en-US;
// "drama.ko.smi" KRCC, ko-KR. Empty when the name has no language part.
struct LanguageGuess {
    std::string className;
    std::string lang;
    bool operator==(const LanguageGuess&) const = default;
};
LanguageGuess GuessLanguage(std::string_view path);
// The class SAMI files give a language: "en-US" ENCC, "ko" KRCC.
std::string ClassForLanguage(std::string_view lang);
// The language's name in English, for a style rule's Name ("English"); the
// class name when the language is not known.
std::string LanguageDisplayName(std::string_view lang, std::string_view className);

}  // namespace cw
