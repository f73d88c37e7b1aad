// SubRip: blocks of a number, a time line and the text, split by blank
// lines. Real files lose the number, the last blank line or the blank line
// between two cues; each is read as meant. The text has no escapes, and of
// its tags <b>, <i>, <u> and <font color> count; ASS override blocks some
// files carry ("{\an8}") are left out.
#include <algorithm>

#include "platform/Translate.h"
#include "sami/SamiMarkup.h"
#include "sami/import/ReaderSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

// Digits alone do not make a cue number, since a caption may be just "1984"; Read also asks for a
// time line right after it.
bool IsNumberLine(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty()) return false;
    for (const char c : line)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsTimeLine(std::string_view line) { return line.find("-->") != std::string_view::npos; }

// "00:00:01,000 --> 00:00:02,500 X1:..." ; false when either time is no time.
bool ReadTimeLine(std::string_view line, int& start, int& end) {
    // The line must have passed IsTimeLine: the arrow's position is used without a check.
    const std::size_t arrow = line.find("-->");
    std::string_view right = TrimBlanks(line.substr(arrow + 3));
    // Cuts off whatever follows the end time, such as coordinates; with no blank there, the whole
    // of right is kept.
    right = right.substr(0, right.find_first_of(" \t"));
    return ParseClockTime(TrimBlanks(line.substr(0, arrow)), start) && ParseClockTime(right, end);
}

// Turns one line of text into SAMI markup: known tags pass as they are, override blocks and strike
// tags go, and the rest is escaped byte by byte.
void AppendSrtLine(std::string& out, std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (EscapingJoinerAt(line, i)) {
            // Two bytes here and one by the loop pass the three bytes of the joiner.
            i += 2;
            continue;
        }
        // "{\an8}Hi" jumps to the '}' and goes on with "Hi". A block that is never closed stays as
        // text, so the rest of the line is not lost.
        if (c == '{' && i + 1 < line.size() && line[i + 1] == '\\') {
            const std::size_t close = line.find('}', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (c == '<') {
            const std::size_t close = line.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = line.substr(i, close + 1 - i);
                const TagName name = ReadTagName(tag);
                const auto is = [&](std::string_view n) { return EqualsCaseBlind(name.name, n); };
                if (is("b") || is("i") || is("u") || is("font")) {
                    // Copied unescaped, attributes and all, so that MarkupCaptionLines later reads
                    // it as a tag.
                    out += tag;
                    i = close;
                    continue;
                }
                // Only the tag goes; the words between the opening and the closing one stay.
                if (is("s") || is("strike")) {
                    i = close;
                    continue;
                }
            }
        }
        // An unknown tag such as "<x>" gets here one character at a time and is shown as typed.
        AppendEscaped(out, std::string_view(&line[i], 1));
    }
}

class SrtReader final : public SubtitleReader {
public:
    std::string_view Label() const override { return "SRT"; }
    std::span<const std::string_view> Extensions() const override {
        static constexpr std::string_view extensions[] = {"srt"};
        return extensions;
    }

    ImportResult Read(std::string_view fileBytes) const override {
        const std::string text = DecodeSubtitleText(fileBytes);
        const std::vector<std::string_view> lines = SplitLines(text);
        ImportResult result;
        ImportedTrack track;
        // Checks the bound itself, so asking about the line after the last one is just false.
        const auto timeAt = [&](std::size_t i) { return i < lines.size() && IsTimeLine(lines[i]); };
        for (std::size_t i = 0; i < lines.size();) {
            if (IsBlankLine(lines[i])) {
                ++i;
                continue;
            }
            // The number is skipped only before a time line. Otherwise i stays on it, and the
            // error below names that line.
            if (IsNumberLine(lines[i]) && timeAt(i + 1)) ++i;
            if (!IsTimeLine(lines[i])) {
                result.error = LineError(
                    i, Translate("SubtitleReader", "시간 줄(00:00:01,000 --> 00:00:02,000)이 있어야 합니다."));
                return result;
            }
            Cue cue;
            if (!ReadTimeLine(lines[i], cue.start, cue.end)) {
                result.error = LineError(
                    i, FillIn(Translate("SubtitleReader", "시간을 읽을 수 없습니다: %1"), {TrimBlanks(lines[i])}));
                return result;
            }
            // Only an end before the start is an error; an end equal to it is read and then
            // dropped below.
            if (cue.end < cue.start) {
                result.error = LineError(i, Translate("SubtitleReader", "끝나는 시간이 시작하는 시간보다 앞섭니다."));
                return result;
            }
            std::string markup;
            bool first = true;
            // The text ends at a blank line, at a time line, or at a number followed by a time
            // line. After "Hello", the lines "2" and "00:00:03,000 --> 00:00:04,000" begin the
            // next cue.
            for (++i; i < lines.size() && !IsBlankLine(lines[i]) && !IsTimeLine(lines[i]); ++i) {
                // A cue whose blank line was lost: the next one's number.
                if (IsNumberLine(lines[i]) && timeAt(i + 1)) break;
                // Goes by a flag and not by empty markup, so a first line that leaves nothing,
                // such as "{\an8}" alone, still counts as a line.
                if (!first) markup += "<br>";
                first = false;
                AppendSrtLine(markup, lines[i]);
            }
            cue.lines = MarkupCaptionLines(markup);
            // A cue that lasts no time or shows nothing is left out without an error.
            if (cue.end > cue.start && !cue.lines.empty()) track.cues.push_back(std::move(cue));
        }
        return OneTrack(std::move(track));
    }
};

}  // namespace

const SubtitleReader& SrtSubtitleReader() {
    static const SrtReader reader;
    return reader;
}

}  // namespace cw
