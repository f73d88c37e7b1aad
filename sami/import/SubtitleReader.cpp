/*
 * Picks the reader for a file by its extension, and gives the readers their text decoding, markup
 * layout and clock parsing. It also works out a track's language and class from the file name,
 * through one table of known languages that the class and display names come from too. A file name
 * is first cut to its part after the last '/', so dots in folder names do not count.
 */
#include "sami/import/SubtitleReader.h"

#include <climits>

#include "platform/FileEncoding.h"
#include "platform/TextCodec.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiMarkup.h"

namespace cw {

// Each defined in its own file.
const SubtitleReader& SrtSubtitleReader();
const SubtitleReader& VttSubtitleReader();
const SubtitleReader& AssSubtitleReader();
const SubtitleReader& SamiSubtitleReader();

std::span<const SubtitleReader* const> SubtitleReaders() {
    // The readers are reached through functions and not as globals, so each is built on first use
    // whatever the order the source files are initialised in. FindSubtitleReader tries them in
    // this order.
    static const SubtitleReader* const readers[] = {&SrtSubtitleReader(), &VttSubtitleReader(), &AssSubtitleReader(),
                                                    &SamiSubtitleReader()};
    return readers;
}

namespace {

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// One row for each three-letter code. Chinese, French and German have two such codes and so two
// rows, which must agree in their other columns because a two-letter lookup stops at the first.
struct KnownLanguage {
    std::string_view primary;
    std::string_view threeLetter;
    std::string_view region;
    std::string_view className;
    std::string_view name;
};
// The languages subtitles are most often in, with the class SAMI files give
// them and the region a bare code stands for.
constexpr KnownLanguage kLanguages[] = {
    {"ko", "kor", "KR", "KRCC", "Korean"},     {"en", "eng", "US", "ENCC", "English"},
    {"ja", "jpn", "JP", "JPCC", "Japanese"},   {"zh", "chi", "CN", "CNCC", "Chinese"},
    {"zh", "zho", "CN", "CNCC", "Chinese"},    {"fr", "fre", "FR", "FRCC", "French"},
    {"fr", "fra", "FR", "FRCC", "French"},     {"de", "ger", "DE", "DECC", "German"},
    {"de", "deu", "DE", "DECC", "German"},     {"es", "spa", "ES", "ESCC", "Spanish"},
    {"it", "ita", "IT", "ITCC", "Italian"},    {"ru", "rus", "RU", "RUCC", "Russian"},
    {"pt", "por", "BR", "PTCC", "Portuguese"}, {"vi", "vie", "VN", "VICC", "Vietnamese"},
    {"th", "tha", "TH", "THCC", "Thai"},
};

const KnownLanguage* FindLanguage(std::string_view primary) {
    for (const KnownLanguage& known : kLanguages)
        if (known.primary == primary || known.threeLetter == primary) return &known;
    return nullptr;
}

}  // namespace

const SubtitleReader* FindSubtitleReader(std::string_view path) {
    const std::string_view name = FileName(path);
    // Only the last extension counts: "movie.en.srt" is looked up as "srt".
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view extension = name.substr(dot + 1);
    for (const SubtitleReader* reader : SubtitleReaders())
        for (const std::string_view known : reader->Extensions())
            if (EqualsCaseBlind(known, extension)) return reader;
    return nullptr;
}

std::string DecodeSubtitleText(std::string_view fileBytes) {
    FileText file = DecodeFile(std::string(fileBytes));
    std::string utf8;
    // CP949 text is converted; otherwise the decoded text is taken over as UTF-8 without a copy.
    if (BufferEncoding(file.encoding) == TextEncoding::Cp949)
        AppendAsUtf8(utf8, file.text, TextEncoding::Cp949);
    else
        utf8 = std::move(file.text);
    std::string out;
    out.reserve(utf8.size());
    // CR LF and a lone CR each become one LF: "a\r\nb\rc" gives "a\nb\nc". SplitLines looks for LF
    // alone and relies on this.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\r') {
            out += utf8[i];
            continue;
        }
        out += '\n';
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    }
    return out;
}

std::vector<CaptionLine> MarkupCaptionLines(std::string_view utf8Markup) {
    return CaptionLines(utf8Markup, TextEncoding::Utf8);
}

// Sets ms only on success; on failure the caller's value is untouched.
bool ParseClockTime(std::string_view text, int& ms) {
    // Up to three fields of digits split by ':', the last with its fraction.
    long long fields[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t from = i;
        long long value = 0;
        while (i < text.size() && IsDigit(text[i])) {
            value = value * 10 + (text[i] - '0');
            // Checked after each digit, so a long run of digits stops before it can overflow, and
            // the sums below fit in 64 bits.
            if (value > INT_MAX) return false;
            ++i;
        }
        // Refuses an empty field, as in "1::2", and a fourth one, as in "1:2:3:4".
        if (i == from || count == 3) return false;
        fields[count++] = value;
        if (i < text.size() && text[i] == ':') {
            ++i;
            continue;
        }
        break;
    }
    // A number without a colon is no clock time.
    if (count < 2) return false;
    long long fraction = 0;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        ++i;
        long long scale = 100;
        const std::size_t from = i;
        // The scale runs 100, 10, 1, 0: "5" gives 500, "25" gives 250, and "1234" gives 123, as
        // digits past the third add nothing.
        for (; i < text.size() && IsDigit(text[i]); ++i, scale /= 10) fraction += (text[i] - '0') * scale;
        if (i == from) return false;
    }
    if (i != text.size()) return false;
    const long long hours = count == 3 ? fields[0] : 0;
    const long long minutes = fields[count - 2];
    const long long seconds = fields[count - 1];
    // Minutes are held to 59 only when hours are given, so "90:00" is 5400000 ms.
    if ((count == 3 && minutes > 59) || seconds > 59) return false;
    // "1:02:03.5" is 3723 seconds, so 3723000 + 500 = 3723500.
    const long long total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
    if (total > INT_MAX) return false;
    ms = static_cast<int>(total);
    return true;
}

LanguageGuess GuessLanguage(std::string_view path) {
    std::string_view name = FileName(path);
    const std::size_t extension = name.find_last_of('.');
    if (extension == std::string_view::npos) return {};
    name = name.substr(0, extension);
    const std::size_t dot = name.find_last_of('.');
    // "movie.srt" has no dot left once its extension is gone, so it says nothing of a language.
    if (dot == std::string_view::npos) return {};
    const std::string_view part = name.substr(dot + 1);
    std::size_t letters = 0;
    while (letters < part.size() && IsLetter(part[letters])) ++letters;
    if (letters < 2 || letters > 3) return {};
    std::string region;
    if (letters < part.size()) {
        const std::string_view rest = part.substr(letters + 1);
        // After the letters only '-' or '_' and exactly two letters may follow: "pt-BR" passes,
        // "en-" and "en2" do not.
        if ((part[letters] != '-' && part[letters] != '_') || rest.size() != 2 || !IsLetter(rest[0]) ||
            !IsLetter(rest[1]))
            return {};
        region = UpperAscii(rest);
    }
    std::string primary = PrimaryLanguage(part.substr(0, letters));
    const KnownLanguage* known = FindLanguage(primary);
    if (!known && letters == 3) return {};  // a word of the title, not a language
    // A three-letter code is replaced by the two-letter one: "eng" goes on as "en".
    if (known) primary = std::string(known->primary);
    // A region in the name wins over the table's: "en-gb" gives en-GB, a bare "en" gives en-US.
    if (region.empty() && known) region = std::string(known->region);
    LanguageGuess guess;
    guess.lang = region.empty() ? primary : primary + "-" + region;
    guess.className = ClassForLanguage(guess.lang);
    return guess;
}

std::string ClassForLanguage(std::string_view lang) {
    const std::string primary = PrimaryLanguage(lang);
    if (primary.empty()) return {};
    if (const KnownLanguage* known = FindLanguage(primary)) return std::string(known->className);
    // A language outside the table still gets a class, built in the same pattern from its own
    // code.
    return UpperAscii(primary) + "CC";
}

std::string LanguageDisplayName(std::string_view lang, std::string_view className) {
    if (const KnownLanguage* known = FindLanguage(PrimaryLanguage(lang))) return std::string(known->name);
    return std::string(className);
}

}  // namespace cw
