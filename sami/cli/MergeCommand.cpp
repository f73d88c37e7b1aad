/*
 * Merges the cues of one subtitle file into a SAMI text as a further language class and writes the
 * result to a file or standard output. RunMergeCommand parses its own arguments, reads OTHER
 * through the subtitle reader its name selects, and picks one track and a class name and language
 * for it. FILE is decoded, or first built as a SAMI document, and MergeLanguage joins the two. The
 * result goes back through the line ending, encoding and trailer taken from FILE. UsageError and
 * Failure print the message and return the exit status, so callers simply return them.
 */
#include "sami/cli/MergeCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/FileEncoding.h"
#include "platform/FileIO.h"
#include "platform/LineEnding.h"
#include "platform/TextCodec.h"
#include "sami/DocumentClasses.h"
#include "sami/LayoutCode.h"
#include "sami/MergeLanguage.h"
#include "sami/SamiMarkup.h"
#include "sami/import/SubtitleReader.h"
#include "settings/EditorSettings.h"

namespace cw {

// The header's extern declaration gives these constants external linkage; without it a const at
// namespace scope would be private to this file and SamiTool.cpp could not link to it.
const std::string_view kMergeUsage =
    "       cuewright-sami merge [--class NAME] [--lang LANG] [--tolerance MS] [-o OUT] FILE OTHER\n";
const std::string_view kMergeHelp =
    "  merge FILE OTHER         OTHER (SRT, WebVTT, ASS or SAMI) merged into FILE as class\n"
    "                           --class NAME, language --lang LANG (both guessed from a name\n"
    "                           like movie.en.srt when left out); a cue starting within\n"
    "                           --tolerance MS (300) of a sync of FILE joins it; a class\n"
    "                           FILE has already is refused; an SRT, WebVTT or ASS FILE is\n"
    "                           made a CP949 SAMI file first, its language from its name\n"
    "                           (else KRCC, ko-KR)\n";

namespace {

constexpr std::string_view kProgram = "cuewright-sami";

int UsageError(const std::string& message) {
    std::fprintf(stderr,
                 "%s: %s\nusage: cuewright-sami merge [--class NAME] [--lang LANG] [--tolerance MS] [-o OUT] "
                 "FILE OTHER\n",
                 std::string(kProgram).c_str(), message.c_str());
    return 2;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), message.c_str());
    return 1;
}

// "-" is standard input.
FileResult ReadNamed(const std::string& path, std::string& bytes) {
    if (path != "-") return ReadWholeFile(path, bytes);
    char buf[65536];
    // fread returns 0 at the end of input and on an error alike, so ferror has to tell them apart
    // after the loop.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, stdin)) > 0;) bytes.append(buf, n);
    if (std::ferror(stdin)) return FileResult{false, "standard input could not be read"};
    return {};
}

}  // namespace

int RunMergeCommand(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::optional<std::string> className;
    std::optional<std::string> lang;
    std::optional<std::string> out;
    int tolerance = kDefaultMergeToleranceMs;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "-" || name.size() < 2 || name[0] != '-') {
            files.push_back(name);
            continue;
        }
        std::optional<std::string> value;
        // Only a long option may carry its value after an equals sign. The value is copied out
        // before the name is cut at that sign.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name != "--class" && name != "--lang" && name != "--tolerance" && name != "-o")
            return UsageError("unknown option '" + name + "' for merge");
        if (!value) {
            if (i + 1 >= args.size()) return UsageError("option " + name + " needs a value");
            value = args[++i];
        }
        if (name == "--class") {
            className = *value;
        } else if (name == "--lang") {
            lang = *value;
        } else if (name == "-o") {
            out = *value;
        } else {
            // from_chars stops at the first character that is no digit, so the end pointer is
            // checked too: 300ms stops at the m and is refused.
            const auto res = std::from_chars(value->data(), value->data() + value->size(), tolerance);
            if (value->empty() || res.ec != std::errc() || res.ptr != value->data() + value->size() || tolerance < 0 ||
                tolerance > 60000)
                return UsageError("--tolerance needs a whole number of ms from 0 to 60000, not '" + *value + "'");
        }
    }
    if (files.size() != 2) return UsageError(files.size() < 2 ? "merge needs FILE and OTHER" : "too many arguments");
    const std::string& path = files[0];
    const std::string& otherPath = files[1];
    // The reader is chosen by OTHER's name alone, before any file is opened, so a wrong extension
    // is a usage error with status 2.
    const SubtitleReader* reader = FindSubtitleReader(otherPath);
    if (!reader) return UsageError(otherPath + ": not a subtitle merge reads (.srt, .vtt, .ass, .ssa, .smi)");

    std::string bytes;
    if (const FileResult read = ReadNamed(path, bytes); !read) return Failure(read.message);
    std::string otherBytes;
    if (const FileResult read = ReadWholeFile(otherPath, otherBytes); !read) return Failure(read.message);
    const ImportResult imported = reader->Read(otherBytes);
    if (!imported.Ok()) return Failure(otherPath + ": " + imported.error);

    // A SAMI file's class of that name, else its first.
    const ImportedTrack* track = &imported.tracks.front();
    // track points into imported, which therefore has to live until MergeLanguage has run. A
    // --class that matches no track leaves the first one chosen and still names the new class.
    for (const ImportedTrack& t : imported.tracks)
        if (className && EqualsCaseBlind(t.className, *className)) track = &t;
    const LanguageGuess proposed = ProposedLanguage(*track, otherPath);
    MergeOptions options;
    // An option given wins over the guess, each on its own: --class without --lang still takes the
    // proposed language.
    options.className = className.value_or(proposed.className);
    options.lang = lang.value_or(proposed.lang);
    options.toleranceMs = tolerance;
    if (options.className.empty()) return UsageError("give --class NAME: " + otherPath + "'s name has no language");

    EditorSettings settings;
    settings.layout = InitialLayoutFields();
    FileText file;
    // An SRT, WebVTT or ASS FILE is made a SAMI document first, as the
    // editor opens one: CP949, its language from its name, else Korean.
    if (const SubtitleReader* own = FindSubtitleReader(path); own && own->Label() != "SAMI") {
        const ImportResult first = own->Read(bytes);
        if (!first.Ok()) return Failure(path + ": " + first.error);
        LanguageGuess language = GuessLanguage(path);
        // Without a class name in the guess both fields are replaced, so class and language always
        // come as a pair.
        if (language.className.empty()) language = LanguageGuess{std::string(kDefaultClassName), "ko-KR"};
        // Only file.text is set here. The encoding used below is the default of FileText, which
        // has to agree with the CP949 text built here.
        file.text = NewSamiDocument(first.tracks.front().cues, language.className, language.lang,
                                    BuildLayoutHeader(settings, Cp949Codec()), TextEncoding::Cp949);
    } else {
        file = DecodeFile(std::move(bytes));
    }
    // The line ending is remembered here and given back after the merge, so the merged text ends
    // its lines as FILE did.
    const LineEnding lineEnding = TakeLineEnding(file.text);
    const ITextCodec& codec = BufferCodec(file.encoding);
    options.header = BuildLayoutHeader(settings, codec);
    MergeResult merged = MergeLanguage(file.text, codec.Encoding(), track->cues, options);
    if (!merged.Ok()) return Failure(path + ": " + merged.error);
    const std::string result =
        EncodeFile(GiveLineEnding(std::move(merged.text), lineEnding), file.encoding, file.trailer);
    // Both inputs are wholly in memory by now, so OUT may name FILE itself.
    if (out) {
        if (const FileResult written = WriteFileAtomic(*out, result); !written) return Failure(written.message);
        return 0;
    }
    // fwrite may only fill the buffer; a full disk can show first when it is flushed, so both
    // results count.
    if (std::fwrite(result.data(), 1, result.size(), stdout) != result.size() || std::fflush(stdout) != 0)
        return Failure("standard output could not be written");
    return 0;
}

}  // namespace cw
