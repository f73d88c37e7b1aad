/*
 * Turns a SAMI text into subtitle files of another format, one per language class. The timeline
 * and the header's style are read once; ClassesOf gives each class a distinct file suffix, CuesOf
 * turns its syncs into cues, and the writer makes the bytes. Nothing reaches the disk until
 * WriteExportedFiles is called with the result.
 */
#include "sami/Export.h"

#include <algorithm>
#include <climits>

#include "platform/TextCodec.h"
#include "sami/CaptionTimeline.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiFormat.h"
#include "sami/export/ExportWriter.h"

namespace cw {

namespace {

std::vector<Cue> CuesOf(const CaptionTimeline& timeline, std::string_view className, const ExportOptions& options) {
    const ClassStream* stream = timeline.Find(className);
    if (!stream) return {};
    std::vector<Cue> cues;
    for (const ClassSync& sync : stream->syncs) {
        if (sync.Blank()) continue;
        // Wider than int because adding lastCueMs to a late start could overflow; the end is then
        // capped at INT_MAX.
        const long long start = sync.start;
        long long end = sync.end ? *sync.end : start + options.lastCueMs;
        end = std::min<long long>(end, INT_MAX);
        // Drops syncs replaced at the same time, whose end equals their start, and captions over
        // by time 0. One from -500 to 2000 is kept as 0 to 2000.
        if (end <= start || end <= 0) continue;
        const int from = static_cast<int>(std::max<long long>(start, 0));
        // A caption written again where another class changes is one cue.
        if (!cues.empty() && cues.back().end == from && cues.back().lines == sync.lines) {
            // Lines shown from 1000 to 3000 and written again from 3000 to 5000 become one cue,
            // 1000 to 5000. A blank in between keeps them apart, as the times no longer touch.
            cues.back().end = static_cast<int>(end);
            continue;
        }
        cues.push_back(Cue{from, static_cast<int>(end), sync.lines});
    }
    return cues;
}

// A class name as part of a file name: the text names it, so a '/' would
// reach into another folder and a zero byte would end the path early (a class
// "SMI\0" would write over the subtitle itself). Those and the other control
// bytes become '_'.
std::string FileNamePart(std::string_view className) {
    std::string part = LowerAscii(className);
    // The cast keeps bytes of 0x80 and above, which are negative where char is signed, from
    // passing as control bytes.
    for (char& c : part)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    return part;
}

// Suffixes must differ, since they are all that tells the files of one export apart. The language
// is tried first, then the class name, then the name with a number: two Korean classes KRCC and
// KRCC2 get "ko" and "krcc2".
std::vector<ExportClass> ClassesOf(const CaptionTimeline& timeline, const SamiStyle& style) {
    if (timeline.classes.size() == 1 && timeline.classes.front().name.empty()) return {ExportClass{}};
    std::vector<ExportClass> classes;
    const auto taken = [&](const std::string& suffix) {
        return std::any_of(classes.begin(), classes.end(), [&](const ExportClass& c) { return c.suffix == suffix; });
    };
    for (const ClassStream& stream : timeline.classes) {
        const std::string_view name = stream.name;
        ExportClass c;
        c.name = stream.name;
        const StyleClass* rule = style.Find(name);
        c.suffix = rule ? PrimaryLanguage(rule->lang) : std::string();
        if (c.suffix.empty() || taken(c.suffix)) c.suffix = FileNamePart(name);
        for (int n = 2; taken(c.suffix); ++n) c.suffix = FileNamePart(name) + "-" + std::to_string(n);
        classes.push_back(std::move(c));
    }
    return classes;
}

}  // namespace

std::vector<ExportClass> ExportClasses(std::string_view text) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text);
    return ClassesOf(timeline, ReadSamiStyle(text, timeline.encoding));
}

std::vector<Cue> ExportCues(std::string_view text, std::string_view className, const ExportOptions& options) {
    return CuesOf(ReadCaptionTimeline(text), className, options);
}

std::vector<ExportedFile> ExportSami(std::string_view text, const ExportWriter& writer, const ExportOptions& options) {
    return ExportSami(text, DetectTextEncoding(text), writer, options);
}

std::vector<ExportedFile> ExportSami(std::string_view text, TextEncoding encoding, const ExportWriter& writer,
                                     const ExportOptions& options) {
    const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
    const SamiStyle style = ReadSamiStyle(text, encoding);
    std::vector<ExportedFile> files;
    for (ExportClass& c : ClassesOf(timeline, style)) {
        ExportedFile file;
        file.bytes = writer.Write(CuesOf(timeline, c.name, options), style.fontFamily);
        // The cues are looked up by c.name, so this has to come before c is moved into the file.
        file.exportClass = std::move(c);
        files.push_back(std::move(file));
    }
    return files;
}

// Only a dot after the first character of the file name starts an extension, so dots in folder
// names and a leading dot stay. With suffix "ko" and extension "srt", "subs/film.smi" gives
// "subs/film.ko.srt".
std::string ExportFileName(std::string_view samiPath, std::string_view suffix, const ExportWriter& writer) {
    const std::size_t slash = samiPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = samiPath.find_last_of('.');
    std::string out(dot != std::string_view::npos && dot > nameStart ? samiPath.substr(0, dot) : samiPath);
    if (!suffix.empty()) out.append(".").append(suffix);
    return out.append(".").append(writer.Extension());
}

// Stops at the first failure. Files written before it stay on disk, and their paths are in
// written, which is added to and not cleared.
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
