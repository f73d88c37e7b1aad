/*
 * Runs the cuewright-sami command line. RunSamiTool answers --help and --version, hands merge to
 * its own parser, and has Parse turn other arguments into a Command whose numbers are checked
 * before a file is read. RunOne reads one file into an Input and passes its decoded text either to
 * a function from FindToolCommand's table or to Run, whose result it writes. RunSeveral repeats
 * RunOne for each file with an output path of its own. Wrong usage found here is thrown as
 * UsageError to the one catch that returns status 2; other failures are a message and status 1.
 */
#include "sami/cli/SamiTool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileEncoding.h"
#include "platform/FileIO.h"
#include "platform/LineEnding.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "sami/AutoAlign.h"
#include "sami/BatchCorrection.h"
#include "sami/CaptionTimeline.h"
#include "sami/CueSpans.h"
#include "sami/Export.h"
#include "sami/ExternalInsertion.h"
#include "sami/LayoutCode.h"
#include "sami/SamiMarkup.h"
#include "sami/ShotRules.h"
#include "sami/Spelling.h"
#include "sami/SyncChecker.h"
#include "sami/SyncMap.h"
#include "sami/SyncNumbers.h"
#include "sami/TagErrors.h"
#include "sami/TagReorder.h"
#include "sami/cli/AlignTool.h"
#include "sami/cli/MergeCommand.h"
#include "sami/cli/ShotTool.h"
#include "sami/export/ExportWriter.h"
#include "settings/EditorSettings.h"

namespace {

constexpr std::string_view kProgram = "cuewright-sami";

// The export formats by name or label: "srt, vtt or ass", or with a
// separator "srt|vtt|ass".
std::string ExportFormats(std::string_view (cw::ExportWriter::*part)() const, std::string_view separator = {}) {
    const std::span<const cw::ExportWriter* const> writers = cw::ExportWriters();
    std::string out;
    for (std::size_t k = 0; k < writers.size(); ++k) {
        // Without a separator the last joint reads "or" and earlier ones are commas: with three
        // writers k = 1 gets the comma and k = 2 the "or".
        if (k > 0) out += !separator.empty() ? separator : k + 1 == writers.size() ? " or " : ", ";
        out += (writers[k]->*part)();
    }
    return out;
}

// The format names come from ExportWriters, so a new writer shows up here without a change to this
// text. It ends in a newline because Help, or nothing at all, follows it.
std::string Usage() {
    return "usage: cuewright-sami shift AMOUNT [--from MS] [--to MS] [-o OUT] FILE...\n"
           "       cuewright-sami stretch --map A=A2,B=B2 [--from MS] [--to MS] [-o OUT] FILE...\n"
           "       cuewright-sami fps FROM TO [--from MS] [--to MS] [-o OUT] FILE...\n"
           "       cuewright-sami insert --at MS [-o OUT] FILE...\n"
           "       cuewright-sami layout [--title T] [--face F] [--size S] [--color C] [--style W] [-o OUT] FILE...\n"
           "       cuewright-sami syncs [-o OUT] FILE...\n"
           "       cuewright-sami export --to " +
           ExportFormats(&cw::ExportWriter::Name, "|") +
           " [--class NAME] [-o OUT] FILE...\n"
           "       cuewright-sami check [--min-ms MS] [--max-ms MS] [--line-chars N] [--cps N]\n"
           "                            [--en-line-chars N] [--en-cps N] [--spell] [--shots MEDIA] [-o OUT] FILE...\n"
           "       cuewright-sami shots [-o OUT] MEDIA\n"
           "       cuewright-sami snap --shots MEDIA [-o OUT] FILE...\n"
           "       cuewright-sami reorder|strip-layout [-o OUT] FILE...\n"
           "       cuewright-sami align (--audio MEDIA | --ref OTHER [--ref-class C]) [--class C] [-o OUT] FILE...\n" +
           std::string(cw::kMergeUsage) + "       cuewright-sami --help | --version\n";
}

// Printed straight after Usage, hence the newline it starts with. The ranges and defaults of check
// are typed out here, while CheckLimits takes them from kSyncCheckSettings and SyncCheckLimits, so
// a change there needs one here too.
std::string Help() {
    return "\n"
           "Commands (FILE is SAMI text in CP949, UTF-8 with or without a byte order mark, or\n"
           "UTF-16 LE or BE with one; - reads standard input. A text result is written in the\n"
           "file's encoding, with its byte order mark and its line ends, CR LF or LF):\n"
           "  shift AMOUNT FILE        add AMOUNT ms (may be negative) to every sync number\n"
           "    --from MS --to MS      only the region from the first sync at or above --from\n"
           "                           to before the first later sync above --to (either may be\n"
           "                           left out and reads 0; --to 0: no upper end)\n"
           "  stretch --map A=A2,B=B2 FILE\n"
           "                           the sync at A ms to A2 and the one at B to B2, every other\n"
           "                           number on the same line, t' = a*t + b, to the nearest ms\n"
           "                           (--from and --to as for shift)\n"
           "  fps FROM TO FILE         timed on a FROM fps master, played on a TO fps encode:\n"
           "                           t' = t * FROM / TO (23.976 and 29.97 are 24000/1001 and\n"
           "                           30000/1001; --from and --to as for shift)\n"
           "  insert --at MS FILE      the file as inserted at playback position MS: its first\n"
           "                           sync becomes MS, the others keep their distance\n"
           "  layout ... FILE          the text with the SAMI header written over its top and the\n"
           "                           footer appended when it has no </BODY>; options default to\n"
           "                           the layout dialog's: empty title, 굴림, 09, white, normal\n"
           "  syncs FILE               one line per sync number: its byte offset in the file,\n"
           "                           TAB, value\n"
           "  export --to FORMAT FILE  " +
           ExportFormats(&cw::ExportWriter::Label) +
           " in UTF-8, one file per language\n"
           "                           class;\n"
           "                           with one class (or --class NAME) to standard output or OUT,\n"
           "                           with several to OUT's or FILE's name with .LANG.FORMAT, each\n"
           "                           path written listed on standard output\n"
           "  check FILE               sync problems and tag errors, one a line: LINE, TAB, KIND,\n"
           "                           TAB, description; exit status 1 when anything is found\n"
           "    --min-ms MS            the shortest a caption may be shown, 0 to 60000 (300)\n"
           "    --max-ms MS            the longest without a blank sync, 1000 to 600000 (10000)\n"
           "    --line-chars N         the widest Korean line, 1 to 200 (16)\n"
           "    --cps N                the Korean characters read a second, 1 to 100 (12); Hangul\n"
           "                           and Hanja count 1, the rest 0.5\n"
           "    --en-line-chars N      the widest English line in characters, 1 to 200 (42)\n"
           "    --en-cps N             the English characters read a second, 1 to 100 (17)\n"
           "                           (a class is English when its style's lang is en, else Korean)\n"
           "    --spell                the words no dictionary knows too, kind spelling (Hunspell's\n"
           "                           hunspell-ko for Korean classes, hunspell-en-us for English)\n"
           "    --shots MEDIA          also where captions start, end or go on too near a shot\n"
           "                           change of MEDIA's video (kind shot-change, as snap moves them)\n"
           "  shots MEDIA              the shot changes of MEDIA's video, one a line: the time in ms\n"
           "                           of the first frame after the cut (kept in the peak cache)\n"
           "  snap --shots MEDIA FILE  every caption that starts within 12 frames of a shot change\n"
           "                           of MEDIA starts on it; one that ends within 12 frames before\n"
           "                           one ends 2 frames before it; no sync passes another. How many\n"
           "                           moved, and the captions going on up to 6 frames past a cut,\n"
           "                           on standard error\n"
           "  reorder FILE             the sync blocks in time order; how many moved on standard error\n"
           "  strip-layout FILE        the text without the SAMI header and footer\n"
           "  align FILE               every sync number moved so that the captions meet a reference:\n"
           "    --audio MEDIA          the speech of MEDIA (its sound's peaks, kept in the peak cache)\n"
           "    --ref OTHER            the cues of another subtitle, SAMI, SubRip, WebVTT or ASS\n"
           "    --ref-class C          only class C of a SAMI OTHER\n"
           "    --class C              align by class C's captions (all classes move; default: all)\n"
           "                           The frame-rate ratios, the offset and cuts or added scenes are\n"
           "                           found; a text already in sync is written back byte for byte.\n"
           "                           What moved goes to standard error\n" +
           std::string(cw::kMergeHelp) +
           "Several FILEs, or a folder (its .smi files), need -o DIR: each result goes into DIR\n"
           "under its file's name (check FILE.check, syncs FILE.syncs, export FILE's name with\n"
           "the format's extension, as above), and standard output gets one line per file:\n"
           "ok, found (check's findings) or failed, TAB, FILE, TAB, the paths written.\n"
           "Options:\n"
           "  -o OUT                   write the result to OUT (atomically) instead of standard output\n"
           "  --help, --version\n"
           "Option values are UTF-8 and are written in the file's encoding.\n"
           "Exit status: 0 done; 1 a file that cannot be read (none there, no SAMI text: binary\n"
           "data, or no <SAMI> or <SYNC> tag) or written, or check's findings; 2 a usage error.\n"
           "With several files, the worst of theirs.\n";
}

// A wrong command line, thrown from wherever it is noticed. It does not derive from
// std::exception, so only a catch of its own type, or of everything, gets hold of it.
struct UsageError {
    std::string message;
};

// Takes the whole text as a decimal int or gives nothing. from_chars skips no blanks and accepts
// no plus sign, and the end pointer must reach the end of the text: "12x" stops at the x and
// fails, as does a number too large for an int. "-500" gives -500, which Parse relies on to tell a
// negative amount from an option.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Gives the fallback only when the option is absent; a value that is there but does not parse is
// thrown as a UsageError, never replaced.
int IntOption(const std::map<std::string, std::string>& options, const std::string& name, bool nonNegative,
              int fallback) {
    const auto it = options.find(name);
    if (it == options.end()) return fallback;
    const std::optional<int> value = ParseInt(it->second);
    if (!value || (nonNegative && *value < 0))
        throw UsageError{name + " needs " + (nonNegative ? "a whole number of ms, 0 or more" : "an integer") +
                         ", not '" + it->second + "'"};
    return *value;
}

// One parsed command line. RunSeveral copies it for each file and changes the copy, so the parsed
// original stays the pattern for the next one.
struct Command {
    std::string name;
    // The command's values (shift's AMOUNT, fps's FROM and TO), then the files.
    std::vector<std::string> positional;
    // Keyed by the option's name with its dashes, such as "--from" or "-o"; the value is still
    // text and is parsed again where it is used.
    std::map<std::string, std::string> options;
    // Set for one file of several: export lists its paths here, not on
    // standard output.
    std::vector<std::string>* written = nullptr;
    // Set for one file of several: check says here whether it found anything.
    bool* found = nullptr;
};

// How many values come before the files.
std::size_t ValueCount(std::string_view name) { return name == "shift" ? 1 : name == "fps" ? 2 : 0; }

// One pair of the --map option: a sync's present time and the time it should get.
struct StretchPoint {
    int from = 0;
    int to = 0;
};

// "A=A2,B=B2": two syncs and the times they should have.
std::optional<std::pair<StretchPoint, StretchPoint>> ParseStretchMap(std::string_view text) {
    // Cuts one part at its first equals sign; a missing or unreadable number on either side makes
    // the whole map unreadable.
    const auto point = [](std::string_view part) -> std::optional<StretchPoint> {
        const auto eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::optional<int> from = ParseInt(part.substr(0, eq)), to = ParseInt(part.substr(eq + 1));
        if (!from || !to) return std::nullopt;
        return StretchPoint{*from, *to};
    };
    // Split at the first comma only, so there are exactly two points. In "1=2,3=4,5=6" the second
    // part is "3=4,5=6", whose right side "4,5=6" is no integer, and the map is refused.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto a = point(text.substr(0, comma)), b = point(text.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// The range options of shift, stretch and fps, with --to 0 as no upper end.
cw::BatchCorrectionFields RangeFields(const Command& cmd) {
    // Either option alone selects mode 2, and the one left out reads 0.
    // AcceptBatchCorrectionFields both checks the range and adjusts the fields, so it has to run
    // before they are used.
    cw::BatchCorrectionFields fields;
    if (cmd.options.count("--from") || cmd.options.count("--to")) fields.mode = 2;
    fields.from = IntOption(cmd.options, "--from", true, 0);
    fields.to = IntOption(cmd.options, "--to", true, 0);
    if (!cw::AcceptBatchCorrectionFields(fields)) throw UsageError{"--from is greater than --to"};
    return fields;
}

// stretch's and fps's correction, every value checked.
cw::BatchCorrectionFields MapFields(const Command& cmd) {
    // Called twice for a command: by Parse for its exceptions and by Run for the fields. It only
    // reads cmd, so both calls see the same values.
    cw::BatchCorrectionFields fields = RangeFields(cmd);
    if (cmd.name == "stretch") {
        const auto it = cmd.options.find("--map");
        if (it == cmd.options.end()) throw UsageError{"stretch needs --map A=A2,B=B2"};
        const auto points = ParseStretchMap(it->second);
        if (!points) throw UsageError{"--map needs A=A2,B=B2 in whole ms, not '" + it->second + "'"};
        // The correction is the straight line through the two points; two points with the same
        // present time would give no slope.
        if (points->first.from == points->second.from)
            throw UsageError{"--map needs two different syncs, not " + std::to_string(points->first.from) + " twice"};
        fields.kind = cw::CorrectionKind::TwoPoints;
        fields.pointFrom[0] = points->first.from;
        fields.pointTo[0] = points->first.to;
        fields.pointFrom[1] = points->second.from;
        fields.pointTo[1] = points->second.to;
    } else {
        fields.kind = cw::CorrectionKind::FrameRate;
        // k is the place among the positional values, 0 for FROM and 1 for TO. Parse has made sure
        // that both and a file are there before this runs.
        const auto rate = [&](std::size_t k) {
            const std::optional<double> value = cw::ParseFrameRate(cmd.positional[k]);
            if (!value)
                throw UsageError{std::string(k == 0 ? "FROM" : "TO") +
                                 " must be a frame rate above 0 and up to 1000 (23.976, 25 ...), not '" +
                                 cmd.positional[k] + "'"};
            return *value;
        };
        fields.fpsFrom = rate(0);
        fields.fpsTo = rate(1);
    }
    return fields;
}

// The input file as the editor holds it once opened: the text in the edit
// buffer's encoding with CR LF lines, and what writing it back as the same
// kind of file takes.
struct Input {
    std::string name;  // as messages name it
    cw::FileEncoding encoding = cw::FileEncoding::Cp949;
    cw::LineEnding lineEnding = cw::LineEnding::CrLf;
    // Positions from the sync and tag functions are offsets into this text, not into the file;
    // ListSyncs converts them.
    std::string text;
    std::string trailer;  // a UTF-16 file's odd last byte
    // insert reads these bytes through ExternalText, and align writes them back untouched when
    // nothing has to move.
    std::string bytes;    // the file as read, kept only for insert and align
};

// The debugging and export commands decide their own output and exit status.
struct ToolCommand {
    // One row of FindToolCommand's table. Parse takes the options from it and calls check, RunOne
    // calls run.
    std::string_view name;
    std::vector<std::string> options;
    void (*check)(const Command& cmd);  // the values, before any file is read; may be null
    // Writes its own output and returns the exit status. It is null for shots, which RunSamiTool
    // handles before RunOne could call it.
    int (*run)(const Command& cmd, const Input& input);
};
// Declared ahead because Parse needs the table, while the table needs the functions defined
// further down.
const ToolCommand* FindToolCommand(std::string_view name);

// Builds the Command in three steps: the options the command knows, then the arguments one by one,
// then the checks of count and values. The checks come last because options and files may stand in
// any order. Anything wrong is thrown as a UsageError, so a Command that is returned can be run
// without testing its numbers again.
Command Parse(const std::vector<std::string>& args) {
    Command cmd;
    if (args.empty()) throw UsageError{"no command given"};
    cmd.name = args[0];
    std::vector<std::string> known;
    if (cmd.name == "shift" || cmd.name == "fps") {
        known = {"--from", "--to"};
    } else if (cmd.name == "stretch") {
        known = {"--map", "--from", "--to"};
    } else if (cmd.name == "insert") {
        known = {"--at"};
    } else if (cmd.name == "layout") {
        known = {"--title", "--face", "--size", "--color", "--style"};
    } else if (const ToolCommand* tool = FindToolCommand(cmd.name)) {
        known = tool->options;
    } else if (cmd.name != "syncs") {
        throw UsageError{"unknown command '" + cmd.name + "'"};
    }
    known.push_back("-o");

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is standard input, and after "--" even a name that begins with a dash is a
        // file.
        if (optionsEnded || a == "-" || a.size() < 2 || a[0] != '-' || ParseInt(a)) {
            // A negative number is a value, not an option: shift -500 FILE.
            cmd.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = a;
        std::optional<std::string> value;
        // Only names with two dashes are split at the equals sign; "-o=x" stays whole and is
        // reported as unknown.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        // The one option without a value.
        if (cmd.name == "check" && a == "--spell") {
            // RunCheck only asks whether this key is there, not what it holds. The option skips
            // the steps below, which would take the next argument, often the file, as its value.
            cmd.options[a] = "";
            continue;
        }
        bool isKnown = false;
        for (const std::string& k : known) isKnown = isKnown || k == name;
        if (!isKnown) throw UsageError{"unknown option '" + name + "' for " + cmd.name};
        if (!value) {
            // The next argument is the value whatever it looks like, so "--from -5" reaches the
            // range check with -5 and is refused there, not as an unknown option.
            if (i + 1 >= args.size()) throw UsageError{"option " + name + " needs a value"};
            value = args[++i];
        }
        // An option given twice keeps its last value.
        cmd.options[name] = *value;
    }
    const std::size_t values = ValueCount(cmd.name);
    // At least one file must follow the values. "fps 25 a.smi" has 2 positionals for 2 values and
    // is refused; "fps 25 24 a.smi" has 3 and passes.
    if (cmd.positional.size() <= values)
        throw UsageError{cmd.name == "shift" ? "missing AMOUNT or FILE"
                         : cmd.name == "fps" ? "missing FROM, TO or FILE"
                                             : "missing FILE"};
    if (cmd.name == "insert" && !cmd.options.count("--at")) throw UsageError{"insert needs --at MS"};

    // Every value is checked before any file is touched.
    if (cmd.name == "shift") {
        if (!ParseInt(cmd.positional[0]))
            throw UsageError{"AMOUNT must be an integer, not '" + cmd.positional[0] + "'"};
        // Called for its exceptions only; Run builds the fields it uses itself.
        RangeFields(cmd);
    }
    if (cmd.name == "stretch" || cmd.name == "fps") MapFields(cmd);
    if (cmd.name == "insert") IntOption(cmd.options, "--at", true, 0);
    // The checks of the table's commands run last, once the options are complete. A null check
    // means there is nothing to test.
    if (const ToolCommand* tool = FindToolCommand(cmd.name); tool && tool->check) tool->check(cmd);
    return cmd;
}

// 2 to the power of 30 bytes, the 1 GiB that the message in ReadInput names.
constexpr std::size_t kInputLimit = std::size_t{1} << 30;

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

// FILE "-" is standard input. An input over 1 GiB is refused, a regular file
// at once and a stream (/dev/zero) before more of it is held.
cw::FileResult ReadInput(const std::string& path, std::string& bytes) {
    // Standard input is used as it is open already and is left open on every way out; a file
    // opened here is closed before each return that follows.
    const bool standardInput = path == "-";
    const std::string name = InputName(path);
    std::FILE* in = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) return cw::FileResult{false, cw::FileErrorMessage(errno, name, cw::FileOp::Open)};
    struct stat st {};
    // Opening a folder for reading can succeed and fail only at the first read, so the kind is
    // asked of the open handle. When fstat fails the input is simply read as a stream.
    const bool known = ::fstat(::fileno(in), &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        if (!standardInput) std::fclose(in);
        return cw::FileResult{false, name + " is a folder, not a file"};
    }
    const bool regular = known && S_ISREG(st.st_mode);
    bool tooLarge = regular && static_cast<unsigned long long>(st.st_size) > kInputLimit;
    bytes.clear();
    // The size is used only as a first guess for the memory; the loop reads to the end, however
    // the file may have changed meanwhile.
    if (regular && !tooLarge) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (!tooLarge) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, in);
        // Written as a subtraction because the bytes held never exceed the limit, so it cannot
        // wrap below zero. An input of exactly 1 GiB still passes.
        if (n > kInputLimit - bytes.size()) {
            tooLarge = true;
            break;
        }
        // Grown by hand: the string's own doubling would reach 2 GiB.
        if (bytes.size() + n > bytes.capacity())
            bytes.reserve(std::min(kInputLimit, std::max(bytes.capacity() * 2, sizeof buf)));
        bytes.append(buf, n);
        // fread gives less than it was asked for only at the end of input or on an error; the
        // ferror test below tells which.
        if (n < sizeof buf) break;
    }
    // errno is saved before fclose, which may change it.
    const int error = !tooLarge && std::ferror(in) ? errno : 0;
    if (!standardInput) std::fclose(in);
    if (tooLarge) {
        bytes.clear();
        return cw::FileResult{false, name + " is larger than 1 GiB, the most this tool reads"};
    }
    if (error != 0) return cw::FileResult{false, cw::FileErrorMessage(error, name, cw::FileOp::Open)};
    return {};
}

// The file's bytes taken as the editor opens them.
Input TakeInput(const std::string& path, std::string bytes, bool keepBytes) {
    Input input;
    input.name = InputName(path);
    // The copy has to be taken before the next line moves the bytes away. The other commands skip
    // it to save holding the file twice.
    if (keepBytes) input.bytes = bytes;
    cw::FileText file = cw::DecodeFile(std::move(bytes));
    input.encoding = file.encoding;
    input.lineEnding = cw::TakeLineEnding(file.text);
    input.text = std::move(file.text);
    input.trailer = std::move(file.trailer);
    return input;
}

// The text as the input file holds it: its line ends, byte order mark,
// UTF-16 and odd last byte, as the editor saves it.
std::string FileBytes(const Input& input, std::string text) {
    // The reverse of TakeInput: first the line ends, then encoding, byte order mark and trailer.
    // Giving the line ends after the encoding would have to deal with two-byte characters.
    return cw::EncodeFile(cw::GiveLineEnding(std::move(text), input.lineEnding), input.encoding, input.trailer);
}

// Compared by hand because isalpha depends on the locale and is undefined for a negative char,
// which the bytes of Korean text can be.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A <SAMI> or <SYNC> tag, of either case. Both names are ASCII, which no
// multi-byte character of the buffer's encodings holds.
bool HasSamiTag(std::string_view text) {
    // The name must end after its four letters: "<SYNC Start" and a "<SAMI" at the very end count,
    // "<SYNCHRO" does not. substr may return fewer than four characters near the end, which then
    // match neither name.
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view name = text.substr(at + 1, 4);
        if ((cw::EqualsCaseBlind(name, "SAMI") || cw::EqualsCaseBlind(name, "SYNC")) &&
            (at + 5 >= text.size() || !IsAsciiLetter(text[at + 5])))
            return true;
    }
    return false;
}

// UTF-16 read as bytes: most of its characters are ASCII, so one byte of
// every two is zero, and hardly any of the others.
bool LooksLikeUnmarkedUtf16(std::string_view bytes) {
    // The first 4096 bytes are enough to judge by and keep the cost the same for a large file.
    bytes = bytes.substr(0, 4096);
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i) zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
    // Zeros are counted apart for even and odd places, since byte order decides which half they
    // fall in. "<SAMI>" as little-endian UTF-16 is 12 bytes with 6 zeros at odd places and 0 at
    // even ones: 6 * 4 is at least 12 / 2, and 0 * 10 is not above 6, so it matches. The side with
    // more zeros must have them in a quarter of its places, the other side at most a tenth as
    // many.
    const std::size_t most = std::max(zeros[0], zeros[1]), fewest = std::min(zeros[0], zeros[1]);
    return bytes.size() >= 4 && most * 4 >= bytes.size() / 2 && fewest * 10 <= most;
}

bool HoldsControlBytes(std::string_view text) {
    // The white space characters a text may hold are let through, DEL is not. The cast matters: as
    // a signed char, a byte of a multi-byte character would be below 0x20 and count as a control.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') || u == 0x7F;
    });
}

// Why no command can read the input, or nothing when one can: an empty file
// is an empty text, as the editor opens it, and any other holds a SAMI tag.
// Every command would give an empty or unchanged result for anything else,
// as if it had done its work.
std::optional<std::string> NotSamiText(const Input& input) {
    const std::string_view text = input.text;
    if (text.empty() || HasSamiTag(text)) return std::nullopt;
    std::string why;
    const bool unmarked = input.encoding == cw::FileEncoding::Cp949 || input.encoding == cw::FileEncoding::Utf8;
    // The order of the reasons matters. Zero bytes are control characters too, so both an all-zero
    // file and unmarked UTF-16 would otherwise end up as binary data, a less helpful message.
    if (text.find_first_not_of('\0') == std::string_view::npos)
        why = "it holds only zero bytes";
    else if (unmarked && LooksLikeUnmarkedUtf16(text))
        why = "it looks like UTF-16 without a byte order mark, which UTF-16 files need";
    else if (HoldsControlBytes(text))
        why = "it holds binary data, not text";
    else
        why = "it has no <SAMI> or <SYNC> tag";
    return input.name + " is not SAMI text in CP949, UTF-8 or UTF-16: " + why;
}

cw::FileResult WriteOutput(const std::map<std::string, std::string>& options, std::string_view bytes) {
    if (const auto it = options.find("-o"); it != options.end()) return cw::WriteFileAtomic(it->second, bytes);
    // The flush belongs to the test, as fwrite may only have filled the buffer and a full disk
    // shows first when it is emptied.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return cw::FileResult{false, cw::FileErrorMessage(errno, "standard output", cw::FileOp::Save)};
    return {};
}

// Returns the exit status for a failed read or write, so that callers can report and return in one
// statement.
int ReportFileError(const cw::FileResult& result) {
    std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), result.message.c_str());
    return 1;
}

// The last step of the table's commands: 0 when the bytes were written, 1 after a message when
// they were not. Callers print their own notes only after a 0.
int Emit(const Command& cmd, std::string_view bytes) {
    const cw::FileResult written = WriteOutput(cmd.options, bytes);
    return written ? 0 : ReportFileError(written);
}

// RunExport dereferences the writer without a test and relies on this check having run in Parse.
void CheckExport(const Command& cmd) {
    const auto to = cmd.options.find("--to");
    if (to == cmd.options.end()) throw UsageError{"export needs --to " + ExportFormats(&cw::ExportWriter::Name)};
    if (!cw::FindExportWriter(to->second))
        throw UsageError{"--to needs " + ExportFormats(&cw::ExportWriter::Name) + ", not '" + to->second + "'"};
}

int RunExport(const Command& cmd, const Input& input) {
    const cw::ExportWriter& writer = *cw::FindExportWriter(cmd.options.at("--to"));
    std::vector<cw::ExportedFile> files = cw::ExportSami(input.text, cw::BufferEncoding(input.encoding), writer);
    if (const auto wanted = cmd.options.find("--class"); wanted != cmd.options.end()) {
        std::string known;
        std::vector<cw::ExportedFile> chosen;
        // The name is added to the list before the file may be moved out of files. The list is
        // printed only when nothing matched, and then nothing has been moved.
        for (cw::ExportedFile& file : files) {
            known += (known.empty() ? "" : ", ") + file.exportClass.name;
            if (cw::EqualsCaseBlind(file.exportClass.name, wanted->second)) chosen.push_back(std::move(file));
        }
        if (chosen.empty()) {
            std::fprintf(stderr, "%s: no class %s in %s (it has: %s)\n", std::string(kProgram).c_str(),
                         wanted->second.c_str(), cmd.positional.back().c_str(), known.c_str());
            return 1;
        }
        files = std::move(chosen);
    }
    // With one class OUT is the file's very name; the naming by language below starts only with
    // several.
    if (files.size() == 1) return Emit(cmd, files.front().bytes);

    const auto out = cmd.options.find("-o");
    const std::string base = out != cmd.options.end() ? out->second : cmd.positional.back();
    // Without -o the names derive from FILE, and standard input has none. This shows only after
    // the text was read, since the number of classes is not known sooner.
    if (base == "-") throw UsageError{"the text has several classes: give --class NAME, or -o OUT to name the files"};
    std::vector<std::string> written;
    if (const cw::FileResult result = cw::WriteExportedFiles(files, base, writer, written); !result)
        return ReportFileError(result);
    // In a run over several files standard output carries one status line per file, so the paths
    // go to RunSeveral to be put on that line.
    if (cmd.written != nullptr)
        cmd.written->insert(cmd.written->end(), written.begin(), written.end());
    else
        for (const std::string& path : written) std::printf("%s\n", path.c_str());
    return 0;
}

// The defaults of the sync checker's window, before the user changes them.
cw::SyncCheckLimits CheckLimits(const Command& cmd) {
    // Starts from the defaults and overwrites the fields whose option is given. The option's name,
    // its range and the field all come from kSyncCheckSettings, so a new setting there needs no
    // code here.
    cw::SyncCheckLimits limits;
    for (const cw::SyncCheckSetting& setting : cw::kSyncCheckSettings) {
        const std::string option(setting.option);
        const auto it = cmd.options.find(option);
        if (it == cmd.options.end()) continue;
        const std::optional<int> value = ParseInt(it->second);
        if (!value || *value < setting.lowest || *value > setting.highest)
            throw UsageError{option + " needs a whole number from " + std::to_string(setting.lowest) + " to " +
                             std::to_string(setting.highest) + ", not '" + it->second + "'"};
        // setting.field is a pointer to member, which picks the field of limits that this option
        // stands for.
        limits.*setting.field = *value;
    }
    // Compared after the loop because either side may be a default: --min-ms 20000 alone is
    // refused against the 10000 that the help gives for --max-ms.
    if (limits.minDurationMs > limits.maxDurationMs)
        throw UsageError{"--min-ms " + std::to_string(limits.minDurationMs) + " is greater than --max-ms " +
                         std::to_string(limits.maxDurationMs)};
    return limits;
}

// Computes the limits for their exceptions and drops the result; RunCheck computes them again.
void CheckCheck(const Command& cmd) { CheckLimits(cmd); }

// Built from the same table CheckLimits reads, so an option is accepted exactly when it has a
// setting. Parse adds -o and handles --spell itself.
std::vector<std::string> CheckOptions() {
    std::vector<std::string> options{"--shots"};
    for (const cw::SyncCheckSetting& setting : cw::kSyncCheckSettings) options.emplace_back(setting.option);
    return options;
}

// The shot changes of --shots MEDIA; a message on standard error and
// nothing when they cannot be had.
std::optional<cw::ShotTimes> ShotsOption(const Command& cmd) {
    // at() throws when the option is absent: RunCheck tests for it first, and for snap CheckSnap
    // has refused its absence.
    const cw::ShotsRead read = cw::ShotsOfMedium(cmd.options.at("--shots"));
    if (!read.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), read.error.c_str());
        return std::nullopt;
    }
    return read.shots;
}

int RunCheck(const Command& cmd, const Input& input) {
    const cw::TextEncoding encoding = cw::BufferEncoding(input.encoding);
    std::vector<cw::Finding> findings;
    if (cmd.options.count("--shots")) {
        const std::optional<cw::ShotTimes> shots = ShotsOption(cmd);
        // The check is given up rather than done without the shots; found stays false, so
        // RunSeveral prints failed and not found.
        if (!shots) return 1;
        findings = cw::CheckSyncs(input.text, encoding, CheckLimits(cmd), cw::ShotCheck{*shots, {}});
    } else {
        findings = cw::CheckSyncs(input.text, encoding, CheckLimits(cmd));
    }
    for (cw::Finding& error : cw::FindTagErrors(input.text, encoding)) findings.push_back(std::move(error));
    if (cmd.options.count("--spell")) {
        cw::SpellChecker checker;
        for (const cw::SpellLanguage language : {cw::SpellLanguage::Korean, cw::SpellLanguage::English}) {
            checker.SetDictionary(language, cw::LoadSystemDictionary(language));
            // A missing dictionary is a note and no failure: the other language and the other
            // checks still run and the exit status is not touched.
            if (!checker.HasDictionary(language))
                std::fprintf(stderr, "%s: no %s dictionary (%s): its words are not checked\n",
                             std::string(kProgram).c_str(),
                             language == cw::SpellLanguage::Korean ? "Korean" : "English",
                             language == cw::SpellLanguage::Korean ? "hunspell-ko" : "hunspell-en-us");
        }
        checker.UserWords().Read(cw::UserWordListPath());
        for (cw::Finding& word : cw::CheckSpelling(input.text, encoding, checker)) findings.push_back(std::move(word));
    }
    // Needs the complete list, so it comes after the last check has added its findings and before
    // their lines are printed.
    cw::NumberFindings(input.text, findings);
    std::string out;
    for (const cw::Finding& f : findings) {
        out += std::to_string(f.line);
        out.append("\t").append(f.kind).append("\t").append(f.text).append("\n");
    }
    // The list is written even when it is empty, so a file without findings gives an empty result
    // and status 0.
    const int emitted = Emit(cmd, out);
    // Status 1 stands for findings and for a failed write alike. This flag tells them apart for
    // RunSeveral and is true only when the findings were really written.
    if (cmd.found != nullptr) *cmd.found = emitted == 0 && !findings.empty();
    return emitted != 0 || !findings.empty() ? 1 : 0;
}

int RunReorder(const Command& cmd, const Input& input) {
    // Only the text is moved out of result below; the count is a plain int and can still be read
    // for the message.
    cw::ReorderResult result = cw::ReorderSyncBlocks(input.text);
    const int emitted = Emit(cmd, FileBytes(input, std::move(result.text)));
    if (emitted == 0)
        std::fprintf(stderr, "%s: %d sync block%s moved\n", std::string(kProgram).c_str(), result.moved,
                     result.moved == 1 ? "" : "s");
    return emitted;
}

void CheckSnap(const Command& cmd) {
    // Lets RunSnap and ShotsOption take the option for granted.
    if (!cmd.options.count("--shots")) throw UsageError{"snap needs --shots MEDIA"};
}

int RunSnap(const Command& cmd, const Input& input) {
    const std::optional<cw::ShotTimes> shots = ShotsOption(cmd);
    if (!shots) return 1;
    // The plan is made first and applied afterwards, so its moves can be counted and its flags
    // listed without comparing texts.
    const cw::ShotSnapPlan plan = cw::PlanShotSnap(input.text, cw::BufferEncoding(input.encoding), *shots);
    const int emitted = Emit(cmd, FileBytes(input, cw::ApplyShotSnap(input.text, plan)));
    if (emitted != 0) return emitted;
    std::fprintf(stderr, "%s: %zu sync%s moved to the shot changes\n", std::string(kProgram).c_str(), plan.moves.size(),
                 plan.moves.size() == 1 ? "" : "s");
    // Copied because plan is const and NumberFindings works on the list in place. The lines are
    // counted in the input text, as the flags were made for it.
    std::vector<cw::Finding> flagged = plan.flags;
    cw::NumberFindings(input.text, flagged);
    for (const cw::Finding& f : flagged)
        std::fprintf(stderr, "%s: line %d: %s\n", std::string(kProgram).c_str(), f.line, f.text.c_str());
    return 0;
}

// Takes no Input, as its argument is a medium and the test for SAMI text would refuse it.
int RunShots(const Command& cmd) {
    const cw::ShotsRead read = cw::ShotsOfMedium(cmd.positional.back());
    if (!read.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), read.error.c_str());
        return 1;
    }
    return Emit(cmd, cw::ListShots(read.shots));
}

void CheckAlign(const Command& cmd) {
    const bool audio = cmd.options.count("--audio") > 0, ref = cmd.options.count("--ref") > 0;
    // Equal means both or neither were given, and one reference is needed. RunAlign relies on this
    // when it takes --ref wherever --audio is absent.
    if (audio == ref) throw UsageError{"align needs one of --audio MEDIA and --ref OTHER"};
    if (cmd.options.count("--ref-class") && !ref) throw UsageError{"--ref-class goes with --ref"};
}

// The reference's cues, read as any input file is.
cw::ReferenceRead ReferenceCues(const Command& cmd) {
    cw::ReferenceRead read;
    const std::string& path = cmd.options.at("--ref");
    std::string bytes;
    if (const cw::FileResult result = ReadInput(path, bytes); !result) {
        read.error = result.message;
        return read;
    }
    // Decoded like an input file but not put through NotSamiText, since the reference may be
    // SubRip, WebVTT or ASS, which have no SAMI tags. Its raw bytes are not needed later.
    const Input other = TakeInput(path, std::move(bytes), false);
    const auto refClass = cmd.options.find("--ref-class");
    cw::CueSpansRead cues = cw::ReadCueSpans(other.text, cw::BufferEncoding(other.encoding),
                                             refClass == cmd.options.end() ? std::string() : refClass->second);
    if (!cues.error.empty()) read.error = other.name + ": " + cues.error;
    // Filled even beside an error; the caller looks at error first.
    read.spans = std::move(cues.spans);
    return read;
}

int RunAlign(const Command& cmd, const Input& input) {
    const cw::TextEncoding encoding = cw::BufferEncoding(input.encoding);
    const cw::CaptionTimeline timeline = cw::ReadCaptionTimeline(input.text, encoding);
    std::string className;
    if (const auto it = cmd.options.find("--class"); it != cmd.options.end()) {
        className = it->second;
        // Tested before the reference is read, so a mistyped class fails at once instead of after
        // the sound of a long medium was worked through.
        if (!timeline.Find(className)) {
            std::string known;
            for (const cw::ClassStream& c : timeline.classes) known += (known.empty() ? "" : ", ") + c.name;
            std::fprintf(stderr, "%s: no class %s in %s (it has: %s)\n", std::string(kProgram).c_str(),
                         className.c_str(), input.name.c_str(), known.c_str());
            return 1;
        }
    }
    // The class narrows only the captions the alignment is judged by. The map found is later
    // applied to the whole text, so the classes stay in step with each other.
    const std::vector<cw::TimeSpan> cues = cw::CaptionSpans(timeline, className);
    const cw::ReferenceRead reference =
        cmd.options.count("--audio") ? cw::SpeechOfMedium(cmd.options.at("--audio")) : ReferenceCues(cmd);
    if (!reference.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), reference.error.c_str());
        return 1;
    }
    const cw::AlignResult result = cw::AlignSpans(cues, reference.spans);
    int moved = 0;
    bool marker = false;
    std::size_t pos = 0;
    // Counts the numbers that the map changes, for the status line. pos must move on to the end of
    // each number or the same one would be found again, and marker has to be kept between the
    // calls because NextSyncNumber carries its state in it.
    while (const auto number = cw::NextSyncNumber(input.text, pos, marker, encoding)) {
        moved += result.map.Map(number->value) != number->value ? 1 : 0;
        pos = number->end;
    }
    // In sync: the file's own bytes, not a rewrite of them.
    const int emitted = result.map.IsIdentity()
                            ? Emit(cmd, input.bytes)
                            : Emit(cmd, FileBytes(input, cw::MapSyncNumbers(input.text, result.map, encoding)));
    // On standard error, so that it does not mix with a text written to standard output.
    if (emitted == 0)
        std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(),
                     cw::AlignSummary(input.name, result, moved).c_str());
    return emitted;
}

int RunStripLayout(const Command& cmd, const Input& input) {
    // Though the header and footer go, the rest is still written with the input's encoding, byte
    // order mark and line ends.
    return Emit(cmd, FileBytes(input, cw::StripLayoutCode(input.text)));
}

const ToolCommand* FindToolCommand(std::string_view name) {
    // Static because the function returns pointers into the table, which must outlive the call; it
    // is built once, at the first call. Each row holds name, options, check and run, and a command
    // missing here is looked for by name in Parse and Run.
    static const ToolCommand commands[] = {
        {"export", {"--to", "--class"}, CheckExport, RunExport},
        {"check", CheckOptions(), CheckCheck, RunCheck},
        {"reorder", {}, nullptr, RunReorder},
        {"strip-layout", {}, nullptr, RunStripLayout},
        {"snap", {"--shots"}, CheckSnap, RunSnap},
        // Reads a medium, not a SAMI text (RunSamiTool).
        {"shots", {}, nullptr, nullptr},
        {"align", {"--audio", "--ref", "--ref-class", "--class"}, CheckAlign, RunAlign},
    };
    for (const ToolCommand& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

// One line per sync number: where it starts in the file as the file holds
// it (byte order mark, line ends, UTF-16 and all), a tab, its value.
std::string ListSyncs(const Input& input) {
    // An empty text encodes to nothing but the byte order mark, so its size is the mark's length,
    // 0 for an encoding without one.
    const std::size_t bom = cw::EncodeFile({}, input.encoding).size();
    const auto fileLength = [&](std::size_t from, std::size_t to) {
        // FileBytes puts the mark and the trailer on every piece, so both are taken off again to
        // leave the length of the piece itself.
        return FileBytes(input, input.text.substr(from, to - from)).size() - bom - input.trailer.size();
    };
    std::string out;
    // Runs along with the numbers: each step encodes only the text since the last one, where
    // encoding from the top each time would cost quadratic time.
    std::size_t counted = 0, fileOffset = bom;
    bool marker = false;
    std::size_t pos = 0;
    const cw::TextEncoding encoding = cw::BufferCodec(input.encoding).Encoding();
    while (const auto number = cw::NextSyncNumber(input.text, pos, marker, encoding)) {
        // In a CP949 file with LF lines, "<SAMI>", a line end and "<SYNC Start=" take 6 + 2 + 12 =
        // 20 bytes in the text, where the line end is CR LF, but 19 in the file, so the number at
        // 20 is listed at 19.
        fileOffset += fileLength(counted, number->begin);
        counted = number->begin;
        out += std::to_string(fileOffset);
        out += '\t';
        out += std::to_string(number->value);
        out += '\n';
        pos = number->end;
    }
    return out;
}

// Carries out the commands that are not in the table and returns the bytes to write. They go
// through an edit buffer so that the editor's own functions do the work on the text. The values
// were checked in Parse and are used here without another test.
std::string Run(const Command& cmd, const Input& input) {
    // The whole file is one text; no editor limit applies here.
    cw::MemoryEditBuffer edit;
    edit.SetLimitText(0);
    // Set before any text goes in, so that the buffer reads the bytes in the encoding they are in.
    edit.SetCodec(cw::BufferCodec(input.encoding));
    if (cmd.name == "shift") {
        // Dereferenced without a test because Parse has refused an AMOUNT that does not parse.
        const int amount = *ParseInt(cmd.positional[0]);
        edit.SetText(input.text);
        if (cmd.options.count("--from") || cmd.options.count("--to")) {
            cw::BatchCorrectionFields fields;
            fields.mode = 2;
            fields.amount = amount;
            fields.from = IntOption(cmd.options, "--from", true, 0);
            fields.to = IntOption(cmd.options, "--to", true, 0);
            cw::AcceptBatchCorrectionFields(fields);  // checked when parsing; turns --to 0 into no end
            cw::OnBatchSyncCorrection(edit, fields);
        } else {
            // Without a range the whole text is shifted; with just one of the two options the
            // branch above is taken.
            cw::ShiftAllSyncs(edit, amount);
        }
        return FileBytes(input, edit.GetText());
    }
    if (cmd.name == "stretch" || cmd.name == "fps") {
        edit.SetText(input.text);
        cw::OnBatchSyncCorrection(edit, MapFields(cmd));
        return FileBytes(input, edit.GetText());
    }
    if (cmd.name == "insert") {
        // The file as the editor inserts one, its text up to a zero
        // character, written back with that text's line ends.
        cw::LineEnding ending = cw::LineEnding::CrLf;
        // Starts from the raw bytes, not from input.text, and so gets its line ending from this
        // call. That is why TakeInput keeps the bytes for insert.
        std::string text = cw::ExternalText(input.bytes, edit.Codec(), &ending);
        // --at is 0 or more (checked when parsing), as a playback position is.
        text = cw::ShiftExternalSyncs(text, IntOption(cmd.options, "--at", true, 0), edit.Codec().Encoding());
        // No trailer is passed, unlike in FileBytes.
        return cw::EncodeFile(cw::GiveLineEnding(std::move(text), ending), input.encoding);
    }
    if (cmd.name == "layout") {
        // Starts from the layout dialog's first values, and take overwrites a field only when its
        // option was given.
        cw::LayoutFields fields = cw::InitialLayoutFields();
        const auto take = [&](const char* name, std::string& field) {
            if (const auto it = cmd.options.find(name); it != cmd.options.end()) field = it->second;
        };
        take("--title", fields.title);
        take("--face", fields.face);
        take("--size", fields.size);
        take("--color", fields.color);
        take("--style", fields.style);
        cw::EditorSettings settings;
        edit.SetText(input.text);
        cw::OnInsertLayoutCode(edit, settings, fields);
        return FileBytes(input, edit.GetText());
    }
    // Only syncs is left here: Parse refuses unknown names, and RunOne sends the table's commands
    // elsewhere.
    return ListSyncs(input);
}

// One file, its result to -o OUT or standard output.
int RunOne(const Command& cmd) {
    // Expects the file as the last positional, which holds for a plain command line and for the
    // copies RunSeveral makes. Its return value is 0 or 1; wrong usage leaves as an exception.
    const std::string program(kProgram);
    std::string bytes;
    if (const cw::FileResult read = ReadInput(cmd.positional.back(), bytes); !read) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), read.message.c_str());
        return 1;
    }
    const Input input = TakeInput(cmd.positional.back(), std::move(bytes), cmd.name == "insert" || cmd.name == "align");
    // Tested before any command runs, so that a wrong file gives an error and OUT is not written
    // with a useless result.
    if (const std::optional<std::string> why = NotSamiText(input)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), why->c_str());
        return 1;
    }
    // The table's commands write for themselves; for the rest Run gives the bytes and they are
    // written below.
    if (const ToolCommand* tool = FindToolCommand(cmd.name)) return tool->run(cmd, input);
    const std::string result = Run(cmd, input);
    if (const cw::FileResult written = WriteOutput(cmd.options, result); !written) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), written.message.c_str());
        return 1;
    }
    return 0;
}

bool IsFolder(const std::string& path) {
    // With an error code is_directory does not throw: a path that does not exist is simply no
    // folder, and ReadInput reports it when it is opened. "-" always means standard input, even
    // beside a folder of that name.
    std::error_code error;
    return path != "-" && std::filesystem::is_directory(path, error);
}

bool EndsWithSmi(const std::string& name) {
    // More than four characters are needed, so a file called just ".smi" is left out, while
    // "a.SMI" counts.
    return name.size() > 4 && cw::EqualsCaseBlind(std::string_view(name).substr(name.size() - 4), ".smi");
}

// The files named, a folder giving its .smi files in name order.
std::vector<std::string> ExpandFiles(const std::vector<std::string>& named) {
    std::vector<std::string> files;
    for (const std::string& path : named) {
        // One read uses standard input up, and it has no name to form an output path from.
        if (path == "-") throw UsageError{"standard input cannot be one of several files"};
        if (!IsFolder(path)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inside;
        std::error_code error;
        // Looks into the folder itself but not into those inside it. With the error code a folder
        // that cannot be opened gives an empty loop, so error has to be tested before the list is
        // called empty.
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            std::error_code kind;
            if (EndsWithSmi(entry.path().filename().string()) && !entry.is_directory(kind))
                inside.push_back(entry.path().string());
        }
        if (error) throw UsageError{"cannot list the folder " + path + ": " + error.message()};
        if (inside.empty()) throw UsageError{"the folder " + path + " holds no .smi file"};
        // The order of directory_iterator is unspecified; sorting makes the status lines come out
        // the same on each run. Names given on the command line keep their order.
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

// Where one file's result goes in the output folder.
std::string OutputPath(const Command& cmd, const std::string& folder, const std::string& file) {
    // Only the last part of the path is kept, so a/x.smi and b/x.smi lead to the same output path;
    // RunSeveral watches for that.
    const std::string name = std::filesystem::path(file).filename().string();
    const std::string base = (std::filesystem::path(folder) / name).string();
    if (cmd.name == "check") return base + ".check";
    if (cmd.name == "syncs") return base + ".syncs";
    // RunExport uses this path as it is for one class and as the base of the names for several.
    if (cmd.name == "export") return cw::ExportFileName(base, {}, *cw::FindExportWriter(cmd.options.at("--to")));
    return base;
}

// Each file on its own into -o DIR, a status line each; the worst status.
int RunSeveral(const Command& cmd, const std::vector<std::string>& named) {
    const auto out = cmd.options.find("-o");
    if (out == cmd.options.end()) throw UsageError{"several files need -o DIR for the results"};
    const std::string folder = out->second;
    // Done before the output folder is made, so an unusable list of files leaves no new folder
    // behind.
    std::vector<std::string> files = ExpandFiles(named);
    std::error_code error;
    // create_directory makes one level only, so the parent must exist. It can return false without
    // an error, hence the message with and without a reason.
    if (!std::filesystem::is_directory(folder, error) && !std::filesystem::create_directory(folder, error))
        throw UsageError{"-o " + folder + " is no folder and cannot be made one" +
                         (error ? ": " + error.message() : std::string())};
    const std::size_t values = ValueCount(cmd.name);
    std::map<std::string, std::string> taken;  // output path -> the file that wrote it
    int worst = 0;
    for (const std::string& file : files) {
        Command one = cmd;
        // Keeps the command's values and drops the files: from "fps 25 24 a.smi b.smi" remain 25
        // and 24, and then this one file follows.
        one.positional.resize(values);
        one.positional.push_back(file);
        const std::string path = OutputPath(cmd, folder, file);
        one.options["-o"] = path;
        std::vector<std::string> written;
        // Points to a local of this round of the loop, which is enough because RunOne has returned
        // before the round ends.
        one.written = &written;
        bool found = false;
        one.found = &found;
        int status = 0;
        // The first file keeps the path; a later one with the same name is reported and counted as
        // failed instead of overwriting that result. The loop goes on with the next file.
        if (const auto before = taken.find(path); before != taken.end()) {
            std::fprintf(stderr, "%s: %s: %s was written for %s already\n", std::string(kProgram).c_str(), file.c_str(),
                         path.c_str(), before->second.c_str());
            status = 1;
        } else {
            taken[path] = file;
            status = RunOne(one);
            // A single class goes to the path itself; several list theirs.
            if (written.empty()) written = {path};
        }
        // Status 1 alone does not tell findings from a failure, so found decides between the two
        // words.
        std::string line = status == 0 ? "ok" : found ? "found" : "failed";
        line += "\t" + file;
        if (status == 0 || found)
            for (const std::string& w : written) line += "\t" + w;
        std::printf("%s\n", line.c_str());
        // The highest status wins, so one failed file makes the whole run return 1 though later
        // files succeed.
        worst = std::max(worst, status);
    }
    std::fflush(stdout);
    return worst;
}

}  // namespace

int cw::RunSamiTool(const std::vector<std::string>& args) {
    const std::string program(kProgram);
    // Nothing escapes: a failure of any kind is a message and status 1.
    try {
        // Looks for --help and --version before anything is parsed, so they work beside an
        // incomplete command. The scan must step over option values just as Parse does, or a value
        // would be taken for a request.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--") break;
            if (a == "--help" || a == "-h") {
                std::fputs(Usage().c_str(), stdout);
                std::fputs(Help().c_str(), stdout);
                return 0;
            }
            if (a == "--version") {
                std::printf("%s %s\n", program.c_str(), CUEWRIGHT_VERSION);
                return 0;
            }
            // Every option takes a value, and a value is never a request for
            // help: layout --title -h has the title "-h".
            if (a.size() > 1 && a[0] == '-' && a.find('=') == std::string::npos && !ParseInt(a)) ++i;
        }
        // merge has options and messages of its own and is unknown to Parse, so it has to branch
        // off first.
        if (!args.empty() && args[0] == "merge") return cw::RunMergeCommand(args);
        const Command cmd = Parse(args);
        // Has to come before RunOne, since the table holds no run function for shots.
        if (cmd.name == "shots") return RunShots(cmd);
        // Parse guarantees more positionals than values, so at least one file is left.
        const std::vector<std::string> files(cmd.positional.begin() + static_cast<std::ptrdiff_t>(ValueCount(cmd.name)),
                                             cmd.positional.end());
        // For a single file -o names the result file, otherwise a folder. One folder given alone
        // counts as several files, even when it holds just one.
        if (files.size() == 1 && !IsFolder(files.front())) return RunOne(cmd);
        return RunSeveral(cmd, files);
    } catch (const UsageError& e) {
        // Only wrong usage gets the usage lines after its message; the other failures would be
        // buried under them.
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), e.message.c_str(), Usage().c_str());
        return 2;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, from which it derives and which would otherwise take it
        // with a less clear text. This and the two handlers below fall through to status 1.
        std::fprintf(stderr, "%s: not enough memory for this input\n", program.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected error\n", program.c_str());
    }
    return 1;
}
