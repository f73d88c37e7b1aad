// Advanced SubStation Alpha (and SSA): the Dialogue lines of [Events], their
// fields in the order its Format line gives, the text last. Of the override
// tags, bold, italic, underline, the primary colour and the reset count;
// "\N" breaks the line, "\h" is a blank, and drawings are no text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/Translate.h"
#include "sami/SamiMarkup.h"
#include "sami/import/ReaderSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

// The look in force at one point of a Dialogue text. The default is the plain look, with no rgb
// meaning no colour set by a tag; AssMarkup compares two of these to see whether tags must change.
struct AssLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<std::uint32_t> rgb;
    bool operator==(const AssLook&) const = default;
};

// "&H00BBGGRR&" (alpha and the ampersands optional) as 0xRRGGBB.
std::optional<std::uint32_t> AssColour(std::string_view value) {
    std::size_t i = 0;
    if (i < value.size() && value[i] == '&') ++i;
    if (i < value.size() && (value[i] == 'H' || value[i] == 'h')) ++i;
    std::uint32_t bgr = 0;
    int digits = 0;
    // Eight digits fill the 32 bits, so no shift pushes one out. The closing '&' or any other
    // character ends the number.
    for (; i < value.size() && digits < 8; ++i, ++digits) {
        const char c = value[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) break;
        bgr = (bgr << 4) | static_cast<std::uint32_t>(d);
    }
    if (digits == 0) return std::nullopt;
    // Swaps red and blue and drops the alpha: &H000000FF& is returned as 0xFF0000.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// The digits at the start of s, or nothing when it starts with none. v is below 100000 before each
// step, so it ends at 999999 at most and cannot overflow, however long the number.
std::optional<int> LeadingNumber(std::string_view s) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    int v = 0;
    for (std::size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// Applies one override block's tags ("\b1\c&H0000FF&").
void ApplyOverrides(std::string_view block, AssLook& look, bool& drawing) {
    // Each tag runs from one backslash to the next, and what stands before the first is passed
    // over. Tags apply in order, so the last of a kind wins.
    while (!block.empty()) {
        const std::size_t slash = block.find('\\');
        if (slash == std::string_view::npos) break;
        block.remove_prefix(slash + 1);
        const std::size_t next = block.find('\\');
        const std::string_view tag = TrimBlanks(block.substr(0, next));
        // The digit after the letter keeps \bord2 and \iclip from reading as bold and italic, and
        // makes sure that LeadingNumber has a value. Bold may also be a weight: \b700 sets it,
        // \b400 clears it.
        const auto flag = [&](char name, bool& field) {
            if (tag.size() >= 2 && tag[0] == name && tag[1] >= '0' && tag[1] <= '9') {
                const int v = *LeadingNumber(tag.substr(1));
                field = v == 1 || v >= 500;
                return true;
            }
            return false;
        };
        // Nothing is left to do in this branch, as flag has already stored the value.
        if (flag('b', look.bold) || flag('i', look.italic) || flag('u', look.underline)) {
        } else if (tag.substr(0, 2) == "1c" ||
                   (tag.size() >= 1 && tag[0] == 'c' && (tag.size() == 1 || tag[1] == '&'))) {
            // \c and \1c set the same colour, and without a value they go back to none. \clip does
            // not get here, as no '&' follows its c.
            const std::string_view value = tag.substr(tag[0] == '1' ? 2 : 1);
            look.rgb = value.empty() ? std::nullopt : AssColour(value);
        } else if (!tag.empty() && tag[0] == 'r' && (tag.size() == 1 || tag.find('(') == std::string_view::npos)) {
            // \r with a style's name resets to the plain look too, since the styles are not read.
            // A drawing goes on, as it is not part of the look.
            look = AssLook{};
        } else if (tag.size() >= 2 && tag[0] == 'p' && tag[1] >= '0' && tag[1] <= '9') {
            // \p1 starts a drawing and \p0 ends it; \pos has no digit after the p and is passed
            // over.
            drawing = *LeadingNumber(tag.substr(1)) > 0;
        }
        block = next == std::string_view::npos ? std::string_view{} : block.substr(next);
    }
}

void OpenLook(std::string& out, const AssLook& look) {
    if (look.rgb) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "<font color=\"#%06X\">", *look.rgb);
        out += buf;
    }
    if (look.bold) out += "<b>";
    if (look.italic) out += "<i>";
    if (look.underline) out += "<u>";
}

// The reverse of OpenLook's order, so that the tags nest; a change to one needs the same change in
// the other.
void CloseLook(std::string& out, const AssLook& look) {
    if (look.underline) out += "</u>";
    if (look.italic) out += "</i>";
    if (look.bold) out += "</b>";
    if (look.rgb) out += "</font>";
}

// Rewrites a Dialogue text as the markup that MarkupCaptionLines reads: {\b1}Hi{\b0}\Nyou becomes
// <b>Hi</b><br>you. The look starts plain for each text, so no override reaches the next cue.
std::string AssMarkup(std::string_view text) {
    std::string out;
    AssLook look;
    bool drawing = false;
    // Closes the whole old look and opens the whole new one, which keeps the nesting right
    // whichever tag changed: {\b1}a{\i1}b gives <b>a</b><b><i>b</i></b>.
    const auto change = [&](const AssLook& next) {
        if (next == look) return;
        CloseLook(out, look);
        look = next;
        OpenLook(out, look);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            const std::size_t close = text.find('}', i);
            // A '{' that is never closed falls through and is kept as text.
            if (close != std::string_view::npos) {
                AssLook next = look;
                ApplyOverrides(text.substr(i + 1, close - i - 1), next, drawing);
                change(next);
                i = close;
                continue;
            }
        }
        // Comes after the braces, so that a block with \p0 can still end the drawing; everything
        // else in it is dropped, line breaks too.
        if (drawing) continue;
        // Passes over the three bytes of a word joiner, two here and one by the loop's step.
        if (EscapingJoinerAt(text, i)) {
            i += 2;
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            const char e = text[i + 1];
            if (e == 'N' || e == 'n') {
                out += "<br>";
                ++i;
                continue;
            }
            if (e == 'h') {
                out += ' ';
                ++i;
                continue;
            }
            // Undoes the escapes that AppendCaptionText writes for braces in ASS.
            if (e == '{' || e == '}') {
                out += e;
                ++i;
                continue;
            }
        }
        // A backslash that starts none of the pairs above arrives here as well and stays in the
        // text.
        AppendEscaped(out, std::string_view(&text[i], 1));
    }
    CloseLook(out, look);
    return out;
}

bool IsSection(std::string_view line) {
    line = TrimBlanks(line);
    return !line.empty() && line.front() == '[' && line.back() == ']';
}

// Cuts at no more than count - 1 commas, so the last field keeps its own commas and blanks: "a, b,
// c,d" with a count of 3 gives "a", "b" and " c,d". Too few commas give fewer fields, which Read
// checks for.
std::vector<std::string_view> SplitFields(std::string_view s, std::size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const std::size_t comma = s.find(',');
        if (comma == std::string_view::npos) break;
        fields.push_back(TrimBlanks(s.substr(0, comma)));
        s.remove_prefix(comma + 1);
    }
    fields.push_back(s);
    return fields;
}

class AssReader final : public SubtitleReader {
public:
    std::string_view Label() const override { return "ASS"; }
    std::span<const std::string_view> Extensions() const override {
        static constexpr std::string_view extensions[] = {"ass", "ssa"};
        return extensions;
    }

    ImportResult Read(std::string_view fileBytes) const override {
        // Must live as long as lines, fields and a format read from the file, which are views into
        // it.
        const std::string text = DecodeSubtitleText(fileBytes);
        const std::vector<std::string_view> lines = SplitLines(text);
        ImportResult result;
        ImportedTrack track;
        bool inEvents = false;
        bool sawEvents = false;
        // The Format line ASS writes when a script gives none.
        std::vector<std::string_view> format =
            SplitFields("Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text", 99);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = TrimBlanks(lines[i]);
            if (IsSection(line)) {
                // Any other section's header ends the events; a second [Events] adds to the same
                // track.
                inEvents = EqualsCaseBlind(line, "[Events]");
                sawEvents = sawEvents || inEvents;
                continue;
            }
            if (!inEvents) continue;
            // The column's index, or format.size() when there is none. It looks at format as it is
            // now, so it can check a Format line just read.
            const auto field = [&](std::string_view name) {
                const auto it = std::find_if(format.begin(), format.end(),
                                             [&](std::string_view f) { return EqualsCaseBlind(TrimBlanks(f), name); });
                return static_cast<std::size_t>(it - format.begin());
            };
            if (line.substr(0, 7) == "Format:") {
                format = SplitFields(line.substr(7), 99);
                // Dialogue lines index their fields by these names without a further check, so a
                // line lacking one must stop here. Text has to be last because it alone may hold
                // commas.
                if (field("Start") == format.size() || field("End") == format.size() ||
                    field("Text") + 1 != format.size()) {
                    result.error = LineError(
                        i, Translate("SubtitleReader", "Format 줄에 Start, End와 마지막 Text가 있어야 합니다."));
                    return result;
                }
                continue;
            }
            if (line.substr(0, 9) != "Dialogue:") continue;
            const std::vector<std::string_view> fields = SplitFields(line.substr(9), format.size());
            // SplitFields never returns more than it was asked for, so a difference means too few.
            if (fields.size() != format.size()) {
                result.error = LineError(i, Translate("SubtitleReader", "Dialogue 줄의 칸이 Format 줄보다 적습니다."));
                return result;
            }
            Cue cue;
            const std::string_view start = TrimBlanks(fields[field("Start")]);
            const std::string_view end = TrimBlanks(fields[field("End")]);
            if (!ParseClockTime(start, cue.start) || !ParseClockTime(end, cue.end)) {
                result.error = LineError(i, FillIn(Translate("SubtitleReader", "시간을 읽을 수 없습니다: %1"),
                                                   {std::string(start) + ", " + std::string(end)}));
                return result;
            }
            if (cue.end < cue.start) {
                result.error = LineError(i, Translate("SubtitleReader", "끝나는 시간이 시작하는 시간보다 앞섭니다."));
                return result;
            }
            cue.lines = MarkupCaptionLines(AssMarkup(fields.back()));
            // A cue of no length or without text, such as one that is only a drawing, is left out
            // without an error, unlike one that ends before it starts.
            if (cue.end > cue.start && !cue.lines.empty()) track.cues.push_back(std::move(cue));
        }
        // Only a file without the section fails here; an [Events] that gave no cues goes on to
        // OneTrack.
        if (!sawEvents) {
            result.error = Translate("SubtitleReader", "ASS 파일에 [Events] 부분이 없습니다.");
            return result;
        }
        return OneTrack(std::move(track));
    }
};

}  // namespace

const SubtitleReader& AssSubtitleReader() {
    static const AssReader reader;
    return reader;
}

}  // namespace cw
