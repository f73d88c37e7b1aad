#include "sami/Export.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kEnd = "\r\n";

// The readable blocks of a text with their caption parts.
struct Scan {
    struct Block {
        int start = 0;
        std::vector<CaptionPart> parts;
    };
    TextEncoding encoding = TextEncoding::Cp949;
    std::vector<Block> blocks;
    std::vector<std::string_view> classes;  // in order of first use
};

Scan ScanText(std::string_view text, TextEncoding encoding) {
    Scan scan;
    scan.encoding = encoding;
    for (const SyncBlock& block : FindSyncBlocks(text).blocks) {
        if (!block.Readable()) continue;
        Scan::Block b;
        b.start = block.start.value;
        AppendCaptionParts(text, block, b.parts);
        for (const CaptionPart& part : b.parts) {
            if (part.className.empty()) continue;
            const bool known = std::any_of(scan.classes.begin(), scan.classes.end(),
                                           [&](std::string_view c) { return EqualsCaseBlind(c, part.className); });
            if (!known) scan.classes.push_back(part.className);
        }
        scan.blocks.push_back(std::move(b));
    }
    return scan;
}

std::vector<Cue> CuesOf(std::string_view text, const Scan& scan, std::string_view className,
                        const ExportOptions& options) {
    const bool isFirst = scan.classes.empty() || EqualsCaseBlind(scan.classes.front(), className);
    struct Event {
        int start;
        std::vector<CaptionLine> lines;
    };
    std::vector<Event> events;
    for (const Scan::Block& block : scan.blocks) {
        bool mine = false;
        bool classed = false;
        bool anyText = false;
        std::vector<CaptionLine> lines;
        for (const CaptionPart& part : block.parts) {
            const std::string_view bytes = text.substr(part.begin, part.end - part.begin);
            if (!part.className.empty()) {
                classed = true;
                if (!EqualsCaseBlind(part.className, className)) continue;
                mine = true;
                for (CaptionLine& line : CaptionLines(bytes, scan.encoding)) lines.push_back(std::move(line));
                continue;
            }
            std::vector<CaptionLine> unclassed = CaptionLines(bytes, scan.encoding);
            if (unclassed.empty()) continue;
            anyText = true;
            if (!isFirst) continue;
            mine = true;
            for (CaptionLine& line : unclassed) lines.push_back(std::move(line));
        }
        if (mine || (!classed && !anyText)) events.push_back(Event{block.start, std::move(lines)});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });

    std::vector<Cue> cues;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].lines.empty()) continue;
        const long long start = events[i].start;
        long long end = i + 1 < events.size() ? events[i + 1].start : start + options.lastCueMs;
        end = std::min<long long>(end, INT_MAX);
        if (end <= start || end <= 0) continue;
        Cue cue;
        cue.start = static_cast<int>(std::max<long long>(start, 0));
        cue.end = static_cast<int>(end);
        cue.lines = std::move(events[i].lines);
        cues.push_back(std::move(cue));
    }
    return cues;
}

// "kr-KR" -> "ko": the primary subtag, in lower case.
std::string LanguageOf(std::string_view lang) {
    std::size_t letters = 0;
    while (letters < lang.size() &&
           ((lang[letters] >= 'A' && lang[letters] <= 'Z') || (lang[letters] >= 'a' && lang[letters] <= 'z')))
        ++letters;
    const std::string primary = LowerAscii(lang.substr(0, letters));
    // Country codes that headers often give as languages.
    if (primary == "kr") return "ko";
    if (primary == "jp") return "ja";
    if (primary == "cn") return "zh";
    return primary;
}

void AppendTwo(std::string& out, long long v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

// HH:MM:SS,mmm with the given separator before the milliseconds.
void AppendClock(std::string& out, int ms, char separator) {
    const long long hours = ms / 3600000;
    if (hours >= 100) out += std::to_string(hours / 100);
    AppendTwo(out, hours % 100);
    out += ':';
    AppendTwo(out, ms / 60000 % 60);
    out += ':';
    AppendTwo(out, ms / 1000 % 60);
    out += separator;
    out += static_cast<char>('0' + ms / 100 % 10);
    AppendTwo(out, ms % 100);
}

// H:MM:SS.cc
void AppendAssClock(std::string& out, int cs) {
    out += std::to_string(cs / 360000);
    out += ':';
    AppendTwo(out, cs / 6000 % 60);
    out += ':';
    AppendTwo(out, cs / 100 % 60);
    out += '.';
    AppendTwo(out, cs % 100);
}

struct VttColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr VttColor kVttColors[] = {
    {"white", 0xFFFFFF},  {"lime", 0x00FF00},    {"cyan", 0x00FFFF}, {"red", 0xFF0000},
    {"yellow", 0xFFFF00}, {"magenta", 0xFF00FF}, {"blue", 0x0000FF}, {"black", 0x000000},
};

std::string_view NearestVttColor(std::uint32_t rgb) {
    const auto distance = [rgb](std::uint32_t other) {
        long long sum = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const long long d = static_cast<long long>((rgb >> shift) & 0xFF) - ((other >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    const VttColor* best = &kVttColors[0];
    for (const VttColor& c : kVttColors)
        if (distance(c.rgb) < distance(best->rgb)) best = &c;
    return best->name;
}

// One line in SRT or WebVTT tags: each change of look closes what is open
// and opens the new look, so tags always nest.
void AppendTaggedLine(std::string& out, const CaptionLine& line, bool vtt) {
    std::string closing;
    const CaptionSpan* open = nullptr;
    for (const CaptionSpan& span : line) {
        const bool sameTags = open && open->bold == span.bold && open->italic == span.italic &&
                              open->underline == span.underline && (!vtt || open->rgb == span.rgb);
        if (!sameTags) {
            out += closing;
            closing.clear();
            if (vtt && span.rgb) {
                out.append("<c.").append(NearestVttColor(*span.rgb)).append(">");
                closing.insert(0, "</c>");
            }
            const auto tag = [&](bool on, std::string_view name) {
                if (!on) return;
                out.append("<").append(name).append(">");
                closing.insert(0, "</" + std::string(name) + ">");
            };
            tag(span.bold, "b");
            tag(span.italic, "i");
            tag(span.underline, "u");
            open = &span;
        }
        if (!vtt) {
            out += span.text;
            continue;
        }
        for (const char c : span.text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
    }
    out += closing;
}

void AppendAssColor(std::string& out, std::uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%02X%02X%02X&", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    out += buf;
}

constexpr std::uint32_t kAssDefaultRgb = 0xFFFFFF;

void AppendAssText(std::string& out, const Cue& cue) {
    CaptionSpan state;  // the style's own look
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
            if (!tags.empty()) out.append("{").append(tags).append("}");
            state = span;
            for (const char c : span.text) {
                if (c == '{' || c == '}') out += '\\';  // a brace would open an override block
                out += c;
            }
        }
    }
}

std::string AssHeader(std::string_view fontFamily) {
    std::string face = fontFamily.empty() ? std::string("Arial") : std::string(fontFamily);
    std::replace(face.begin(), face.end(), ',', ' ');  // the style line is comma separated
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
        out.append(line).append(kEnd);
    out.append("Style: Default,")
        .append(face)
        .append(",64,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,3,1,2,60,60,50,1");
    out.append(kEnd).append(kEnd);
    out.append("[Events]").append(kEnd);
    out.append("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text").append(kEnd);
    return out;
}

// A class name as part of a file name: the text names it, so a '/' would
// reach into another folder and a zero byte would end the path early (a class
// "SMI\0" would write over the subtitle itself). Those and the other control
// bytes become '_'.
std::string FileNamePart(std::string_view className) {
    std::string part = LowerAscii(className);
    for (char& c : part)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    return part;
}

std::vector<ExportClass> ClassesOf(const Scan& scan, const SamiStyle& style) {
    if (scan.classes.empty()) return {ExportClass{}};
    std::vector<ExportClass> classes;
    const auto taken = [&](const std::string& suffix) {
        return std::any_of(classes.begin(), classes.end(), [&](const ExportClass& c) { return c.suffix == suffix; });
    };
    for (const std::string_view name : scan.classes) {
        ExportClass c;
        c.name = std::string(name);
        const StyleClass* rule = style.Find(name);
        c.suffix = rule ? LanguageOf(rule->lang) : std::string();
        if (c.suffix.empty() || taken(c.suffix)) c.suffix = FileNamePart(name);
        for (int n = 2; taken(c.suffix); ++n) c.suffix = FileNamePart(name) + "-" + std::to_string(n);
        classes.push_back(std::move(c));
    }
    return classes;
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    if (EqualsCaseBlind(name, "srt")) return ExportFormat::Srt;
    if (EqualsCaseBlind(name, "vtt")) return ExportFormat::Vtt;
    if (EqualsCaseBlind(name, "ass")) return ExportFormat::Ass;
    return std::nullopt;
}

std::string_view ExportExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::Srt:
            return "srt";
        case ExportFormat::Vtt:
            return "vtt";
        case ExportFormat::Ass:
            return "ass";
    }
    return "srt";
}

std::vector<ExportClass> ExportClasses(std::string_view text) {
    const Scan scan = ScanText(text, DetectTextEncoding(text));
    return ClassesOf(scan, ReadSamiStyle(text, scan.encoding));
}

std::vector<Cue> ExportCues(std::string_view text, std::string_view className, const ExportOptions& options) {
    return CuesOf(text, ScanText(text, DetectTextEncoding(text)), className, options);
}

int AssCentiseconds(int ms) { return static_cast<int>((static_cast<long long>(ms) + 5) / 10); }

std::string FormatCues(const std::vector<Cue>& cues, ExportFormat format, std::string_view fontFamily) {
    std::string out;
    if (format != ExportFormat::Ass) {
        const bool vtt = format == ExportFormat::Vtt;
        if (vtt)
            out.append("WEBVTT").append(kEnd).append(kEnd);
        else
            out += kBom;
        const char separator = vtt ? '.' : ',';
        int number = 0;
        for (const Cue& cue : cues) {
            if (!vtt) out.append(std::to_string(++number)).append(kEnd);
            AppendClock(out, cue.start, separator);
            out += " --> ";
            AppendClock(out, cue.end, separator);
            out += kEnd;
            for (const CaptionLine& line : cue.lines) {
                AppendTaggedLine(out, line, vtt);
                out += kEnd;
            }
            out += kEnd;
        }
    } else {
        out += kBom;
        out += AssHeader(fontFamily);
        for (const Cue& cue : cues) {
            const int start = AssCentiseconds(cue.start);
            const int end = AssCentiseconds(cue.end);
            if (end <= start) continue;
            out += "Dialogue: 0,";
            AppendAssClock(out, start);
            out += ',';
            AppendAssClock(out, end);
            out += ",Default,,0,0,0,,";
            AppendAssText(out, cue);
            out += kEnd;
        }
    }
    return out;
}

std::vector<ExportedFile> ExportSami(std::string_view text, ExportFormat format, const ExportOptions& options) {
    return ExportSami(text, DetectTextEncoding(text), format, options);
}

std::vector<ExportedFile> ExportSami(std::string_view text, TextEncoding encoding, ExportFormat format,
                                     const ExportOptions& options) {
    const Scan scan = ScanText(text, encoding);
    const SamiStyle style = ReadSamiStyle(text, scan.encoding);
    std::vector<ExportedFile> files;
    for (ExportClass& c : ClassesOf(scan, style)) {
        ExportedFile file;
        file.bytes = FormatCues(CuesOf(text, scan, c.name, options), format, style.fontFamily);
        file.exportClass = std::move(c);
        files.push_back(std::move(file));
    }
    return files;
}

std::string ExportFileName(std::string_view samiPath, std::string_view suffix, ExportFormat format) {
    const std::size_t slash = samiPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = samiPath.find_last_of('.');
    std::string out(dot != std::string_view::npos && dot > nameStart ? samiPath.substr(0, dot) : samiPath);
    if (!suffix.empty()) out.append(".").append(suffix);
    return out.append(".").append(ExportExtension(format));
}

FileResult WriteExportedFiles(const std::vector<ExportedFile>& files, std::string_view basePath, ExportFormat format,
                              std::vector<std::string>& written) {
    for (const ExportedFile& file : files) {
        std::string path = ExportFileName(basePath, file.exportClass.suffix, format);
        if (FileResult result = WriteFileAtomic(path, file.bytes); !result) return result;
        written.push_back(std::move(path));
    }
    return {};
}

}  // namespace cw
