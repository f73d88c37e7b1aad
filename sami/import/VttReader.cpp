// WebVTT: the "WEBVTT" line, then blocks split by blank lines; NOTE, STYLE
// and REGION blocks are no cues, a cue's identifier line is optional and its
// settings after the end time are left out. Of the tags, <b>, <i>, <u>, the
// colour classes of <c> and ruby count; voices, languages and timestamps go.
#include <algorithm>

#include "platform/Translate.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiMarkup.h"
#include "sami/import/ReaderSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

bool IsTimeLine(std::string_view line) { return line.find("-->") != std::string_view::npos; }

// The word must end the line or be followed by a blank, so "NOTES" is not NOTE; case counts.
bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word &&
           (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

// Expects a line that IsTimeLine accepted. Cue settings after the end time are cut at the first
// blank.
bool ReadTimeLine(std::string_view line, int& start, int& end) {
    const std::size_t arrow = line.find("-->");
    std::string_view right = TrimBlanks(line.substr(arrow + 3));
    right = right.substr(0, right.find_first_of(" \t"));
    return ParseClockTime(TrimBlanks(line.substr(0, arrow)), start) && ParseClockTime(right, end);
}

// "<c.yellow.bg_blue>": the first class that names a colour.
std::string ColourOpenTag(std::string_view tag) {
    // Drops "<c" and the closing '>', leaving ".yellow.bg_blue"; a plain "<c>" leaves nothing and
    // skips the loop.
    std::string_view classes = tag.substr(2, tag.size() - 3);
    classes = classes.substr(0, classes.find_first_of(" \t"));
    while (!classes.empty()) {
        if (classes.front() == '.') classes.remove_prefix(1);
        const std::size_t dot = classes.find('.');
        const std::string_view name = classes.substr(0, dot);
        if (ParseColor(name)) return "<font color=\"" + std::string(name) + "\">";
        // The dot stays at the front for the next pass to remove. After the last name the view is
        // empty and the loop ends.
        classes = dot == std::string_view::npos ? std::string_view{} : classes.substr(dot);
    }
    // Written even without a colour, because "</c>" becomes "</font>" in any case and needs its
    // opening tag.
    return "<font>";
}

// Rewrites one line of cue text as SAMI markup. A tag it does not know is removed, but the words
// around it stay.
void AppendVttLine(std::string& out, std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (EscapingJoinerAt(line, i)) {
            i += 2;
            continue;
        }
        if (line[i] != '<') {
            out += line[i];  // entities as written: the format escapes its own
            continue;
        }
        const std::size_t close = line.find('>', i);
        if (close == std::string_view::npos) {
            // A '<' that is never closed is text, and as an entity it cannot open a tag in the
            // markup.
            out += "&lt;";
            continue;
        }
        const std::string_view tag = line.substr(i, close + 1 - i);
        // Moves past the tag before it is judged, so the ones not handled below vanish.
        i = close;
        const bool closing = tag.size() > 1 && tag[1] == '/';
        std::string_view name = tag.substr(closing ? 2 : 1);
        // The name ends at a class, a blank or the '>': "<b.loud>" gives "b" and "<v Ann>" gives
        // "v".
        name = name.substr(0, name.find_first_of(". \t>"));
        // Written anew from the bare name, so "<b.loud>" becomes "<b>". Of ruby only the "rt" tags
        // are kept.
        if (name == "b" || name == "i" || name == "u" || name == "rt")
            out.append(closing ? "</" : "<").append(name).append(">");
        else if (name == "c")
            out += closing ? std::string("</font>") : ColourOpenTag(tag);
    }
}

class VttReader final : public SubtitleReader {
public:
    std::string_view Label() const override { return "WebVTT"; }
    std::span<const std::string_view> Extensions() const override {
        static constexpr std::string_view extensions[] = {"vtt"};
        return extensions;
    }

    ImportResult Read(std::string_view fileBytes) const override {
        const std::string text = DecodeSubtitleText(fileBytes);
        const std::vector<std::string_view> lines = SplitLines(text);
        ImportResult result;
        // Text after a blank is allowed on the first line; an empty file fails here too.
        if (lines.empty() || !StartsWithWord(lines[0], "WEBVTT")) {
            result.error = Translate("SubtitleReader", "WebVTT 파일은 WEBVTT 줄로 시작해야 합니다.");
            return result;
        }
        ImportedTrack track;
        std::size_t i = 1;
        // The header's own lines run to the first blank line.
        while (i < lines.size() && !IsBlankLine(lines[i])) ++i;
        while (i < lines.size()) {
            if (IsBlankLine(lines[i])) {
                ++i;
                continue;
            }
            const std::string_view first = lines[i];
            // Has to come before the identifier check, which would otherwise take the block's
            // first line for an identifier and ask for a time line after it.
            if (StartsWithWord(first, "NOTE") || StartsWithWord(first, "STYLE") || StartsWithWord(first, "REGION")) {
                while (i < lines.size() && !IsBlankLine(lines[i])) ++i;
                continue;
            }
            // At most one line may stand before the time line; if the next is no time line either,
            // the read fails.
            if (!IsTimeLine(first)) ++i;  // the cue's identifier
            if (i >= lines.size() || !IsTimeLine(lines[i])) {
                // An identifier on the last line leaves i past the end, so the error names the
                // identifier's own line.
                result.error =
                    LineError(i < lines.size() ? i : i - 1,
                              Translate("SubtitleReader", "시간 줄(00:01.000 --> 00:02.000)이 있어야 합니다."));
                return result;
            }
            Cue cue;
            if (!ReadTimeLine(lines[i], cue.start, cue.end)) {
                result.error = LineError(
                    i, FillIn(Translate("SubtitleReader", "시간을 읽을 수 없습니다: %1"), {TrimBlanks(lines[i])}));
                return result;
            }
            if (cue.end < cue.start) {
                result.error = LineError(i, Translate("SubtitleReader", "끝나는 시간이 시작하는 시간보다 앞섭니다."));
                return result;
            }
            std::string markup;
            for (++i; i < lines.size() && !IsBlankLine(lines[i]); ++i) {
                // No break is written while the markup is still empty, so leading lines that leave
                // nothing, such as one holding only a voice tag, add none.
                if (!markup.empty()) markup += "<br>";
                AppendVttLine(markup, lines[i]);
            }
            cue.lines = MarkupCaptionLines(markup);
            // A cue with equal times passed the check above, but it would never show and is left
            // out here.
            if (cue.end > cue.start && !cue.lines.empty()) track.cues.push_back(std::move(cue));
        }
        // The file's cues need not be in order of time: OneTrack sorts them, and it gives the
        // error when none are left.
        return OneTrack(std::move(track));
    }
};

}  // namespace

const SubtitleReader& VttSubtitleReader() {
    static const VttReader reader;
    return reader;
}

}  // namespace cw
