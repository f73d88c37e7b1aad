#include "sami/Export.h"

#include <algorithm>
#include <climits>

#include "platform/TextCodec.h"
#include "sami/SamiFormat.h"
#include "sami/export/ExportWriter.h"

namespace cw {

namespace {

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

std::vector<ExportClass> ExportClasses(std::string_view text) {
    const Scan scan = ScanText(text, DetectTextEncoding(text));
    return ClassesOf(scan, ReadSamiStyle(text, scan.encoding));
}

std::vector<Cue> ExportCues(std::string_view text, std::string_view className, const ExportOptions& options) {
    return CuesOf(text, ScanText(text, DetectTextEncoding(text)), className, options);
}

std::vector<ExportedFile> ExportSami(std::string_view text, const ExportWriter& writer, const ExportOptions& options) {
    return ExportSami(text, DetectTextEncoding(text), writer, options);
}

std::vector<ExportedFile> ExportSami(std::string_view text, TextEncoding encoding, const ExportWriter& writer,
                                     const ExportOptions& options) {
    const Scan scan = ScanText(text, encoding);
    const SamiStyle style = ReadSamiStyle(text, scan.encoding);
    std::vector<ExportedFile> files;
    for (ExportClass& c : ClassesOf(scan, style)) {
        ExportedFile file;
        file.bytes = writer.Write(CuesOf(text, scan, c.name, options), style.fontFamily);
        file.exportClass = std::move(c);
        files.push_back(std::move(file));
    }
    return files;
}

std::string ExportFileName(std::string_view samiPath, std::string_view suffix, const ExportWriter& writer) {
    const std::size_t slash = samiPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = samiPath.find_last_of('.');
    std::string out(dot != std::string_view::npos && dot > nameStart ? samiPath.substr(0, dot) : samiPath);
    if (!suffix.empty()) out.append(".").append(suffix);
    return out.append(".").append(writer.Extension());
}

FileResult WriteExportedFiles(const std::vector<ExportedFile>& files, std::string_view basePath,
                              const ExportWriter& writer, std::vector<std::string>& written) {
    for (const ExportedFile& file : files) {
        std::string path = ExportFileName(basePath, file.exportClass.suffix, writer);
        if (FileResult result = WriteFileAtomic(path, file.bytes); !result) return result;
        written.push_back(std::move(path));
    }
    return {};
}

}  // namespace cw
