// ASS: everything as override tags, the text's braces escaped and its
// backslashes kept from reading as escapes, times rounded to centiseconds
// (cues that round to nothing are left out), the header style's face named
// in the script's one style. A byte order mark first, so that older players
// read UTF-8.
#include "sami/export/AssWriter.h"
#include "resources/TextMark.h"

#include <cstdint>
#include <cstdio>

#include "sami/export/ExportWriter.h"
#include "sami/export/WriterSupport.h"

namespace cw {

namespace {

// H:MM:SS.cc
void AppendAssClock(std::string& out, int cs) {
    // An hour is 360000 cs and a minute 6000, so 754321 gives 2:05:43.21. Hours are neither padded
    // nor wrapped.
    out += std::to_string(cs / 360000);
    out += ':';
    AppendTwoDigits(out, cs / 6000 % 60);
    out += ':';
    AppendTwoDigits(out, cs / 100 % 60);
    out += '.';
    AppendTwoDigits(out, cs % 100);
}

void AppendAssColor(std::string& out, std::uint32_t rgb) {
    char buf[16];
    // ASS puts blue first and red last, so 0xFF8000 is written as &H0080FF&.
    std::snprintf(buf, sizeof buf, "&H%02X%02X%02X&", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    out += buf;
}

// Written when a span without a colour follows a coloured one. It must match the PrimaryColour of
// the Default style in AssHeader, or such text would differ from text that never had a tag.
constexpr std::uint32_t kAssDefaultRgb = 0xFFFFFF;

void AppendAssText(std::string& out, const Cue& cue) {
    CaptionSpan state;  // the style's own look
    // An override lasts until the next one, past \N too, so state runs on over the lines and only
    // differences are written: a bold A and a plain B give {\b1}A{\b0}B.
    for (std::size_t i = 0; i < cue.lines.size(); ++i) {
        if (i > 0) out += "\\N";
        for (const CaptionSpan& span : cue.lines[i]) {
            std::string tags;
            if (span.rgb != state.rgb) {
                tags += "\\c";
                AppendAssColor(tags, span.rgb.value_or(kAssDefaultRgb));
            }
            if (span.bold != state.bold) tags += span.bold ? "\\b1" : "\\b0";
            if (span.italic != state.italic) tags += span.italic ? "\\i1" : "\\i0";
            if (span.underline != state.underline) tags += span.underline ? "\\u1" : "\\u0";
            // Added directly, as AppendCaptionText would escape these braces.
            if (!tags.empty()) out.append("{").append(tags).append("}");
            state = span;
            AppendCaptionText(out, span.text, TextSyntax::Ass);
        }
    }
}

std::string AssHeader(std::string_view fontFamily) {
    std::string face;
    for (std::size_t i = 0; i < fontFamily.size(); ++i) {
        if (const std::size_t control = ControlCharacterAt(fontFamily, i)) {
            // control is the character's length in bytes; the loop's own step takes the last of
            // them.
            i += control - 1;  // a line break would end the style line
            continue;
        }
        face += fontFamily[i] == ',' ? ' ' : fontFamily[i];  // the style line is comma separated
    }
    // Also the case when the name held nothing but control characters.
    if (face.empty()) face = "Arial";
    std::string out;
    for (const std::string_view line : {
             std::string_view("[Script Info]"),
             std::string_view("ScriptType: v4.00+"),
             std::string_view("WrapStyle: 0"),
             std::string_view("ScaledBorderAndShadow: yes"),
             std::string_view("PlayResX: 1920"),
             std::string_view("PlayResY: 1080"),
             std::string_view(""),
             std::string_view("[V4+ Styles]"),
             std::string_view("Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                              "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                              "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding"),
         })
        out.append(line).append(kExportLineEnd);
    // The values follow the Format line above one for one, so a column added there needs a value
    // here. Bold, italic and underline are 0, the look that AppendAssText starts from.
    out.append("Style: Default,")
        .append(face)
        .append(",64,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,3,1,2,60,60,50,1");
    out.append(kExportLineEnd).append(kExportLineEnd);
    out.append("[Events]").append(kExportLineEnd);
    out.append("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text")
        .append(kExportLineEnd);
    return out;
}

class AssWriter final : public ExportWriter {
public:
    std::string_view Name() const override { return "ass"; }
    std::string_view Extension() const override { return "ass"; }
    std::string_view Filter() const override { return CW_TR_NOOP("ExportWriter", "ASS 자막 (*.ass)"); }
    std::string_view Label() const override { return "ASS"; }

    std::string Write(const std::vector<Cue>& cues, std::string_view fontFamily) const override {
        std::string out(kExportBom);
        out += AssHeader(fontFamily);
        for (const Cue& cue : cues) {
            const int start = AssCentiseconds(cue.start);
            const int end = AssCentiseconds(cue.end);
            // Compared after rounding: 1001 to 1004 ms is 100 to 100 and left out, while 1004 to
            // 1005 ms is 100 to 101 and kept.
            if (end <= start) continue;
            out += "Dialogue: 0,";
            AppendAssClock(out, start);
            out += ',';
            AppendAssClock(out, end);
            // Style, an empty Name, three margins of 0 and an empty Effect. The text comes last,
            // so its commas need no escape.
            out += ",Default,,0,0,0,,";
            AppendAssText(out, cue);
            out += kExportLineEnd;
        }
        return out;
    }
};

}  // namespace

// Widened before the 5 is added, so that times near the largest int do not overflow. 14 ms gives 1
// and 15 ms gives 2.
int AssCentiseconds(int ms) { return static_cast<int>((static_cast<long long>(ms) + 5) / 10); }

const ExportWriter& AssExportWriter() {
    static const AssWriter writer;
    return writer;
}

}  // namespace cw
