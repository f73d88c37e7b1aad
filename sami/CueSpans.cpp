/*
 * Finds out from the content which subtitle format a text is in and reduces its cues to sorted,
 * joined time spans. SAMI goes through the caption timeline, which can pick out one class; the
 * other formats go through the import readers, with all their tracks put together. A failure on
 * either path comes back as a message in error rather than as an exception.
 */
#include "sami/CueSpans.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "sami/CaptionTimeline.h"
#include "sami/SamiMarkup.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

// Drops the bytes of a UTF-8 byte order mark one by one, along with blanks and the '\r' of a CRLF
// line end. The result serves to look for ASCII markers, not to show text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\xEF' || s.front() == '\xBB' || s.front() == '\xBF'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Calls each with every trimmed line until it returns false. Empty text still gives one empty
// line, as does the end of a text after its last '\n'.
template <typename Each>
void ForEachLine(std::string_view text, Each&& each) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        if (!each(Trim(line))) return;
        if (nl == std::string_view::npos) return;
        pos = nl + 1;
    }
}

}  // namespace

CueFormat DetectCueFormat(std::string_view text) {
    CueFormat found = CueFormat::Unknown;
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        // Blank lines leave first set, so the header may follow them, but after any other line
        // WEBVTT is ordinary text.
        if (first && line.starts_with("WEBVTT")) {
            found = CueFormat::WebVtt;
            return false;
        }
        if (!line.empty()) first = false;
        if (line.starts_with("[Events]") || line.starts_with("[Script Info]") || line.starts_with("Dialogue:")) {
            found = CueFormat::Ass;
            return false;
        }
        // Looks at every '<' of the line, so a sync tag behind other tags, as in <BODY><SYNC
        // Start=0>, is found too.
        for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1))
            if (EqualsCaseBlind(line.substr(at + 1, 4), "SYNC")) {
                found = CueFormat::Sami;
                return false;
            }
        if (const std::size_t arrow = line.find("-->");
            found == CueFormat::Unknown && arrow != std::string_view::npos) {
            // The left side must parse as a time, so an arrow in prose does not count. SubRip is
            // only provisional: the scan goes on, and a later SAMI or ASS marker replaces it.
            int ms = 0;
            if (ParseClockTime(Trim(line.substr(0, arrow)), ms)) found = CueFormat::SubRip;
        }
        return true;
    });
    return found;
}

CueSpansRead ReadCueSpans(std::string_view text, TextEncoding encoding, std::string_view className) {
    CueSpansRead read;
    const CueFormat format = DetectCueFormat(text);
    if (format != CueFormat::Sami && !className.empty()) {
        read.error = "only a SAMI file has classes";
        return read;
    }
    switch (format) {
        case CueFormat::Sami: {
            const CaptionTimeline timeline = ReadCaptionTimeline(text, encoding);
            // Caught here so that a mistyped class is reported with the names to choose from, not
            // as a file without captions.
            if (!className.empty() && !timeline.Find(className)) {
                std::string known;
                for (const ClassStream& c : timeline.classes) known += (known.empty() ? "" : ", ") + c.name;
                read.error = "no class " + std::string(className) + " (it has: " + known + ")";
                return read;
            }
            read.spans = CaptionSpans(timeline, className);
            break;
        }
        case CueFormat::SubRip:
        case CueFormat::WebVtt:
        case CueFormat::Ass: {
            // The readers that merging and opening use, found by the format
            // the content shows rather than by a file name.
            const char* name = format == CueFormat::SubRip ? "x.srt" : format == CueFormat::WebVtt ? "x.vtt" : "x.ass";
            const ImportResult imported = FindSubtitleReader(name)->Read(text);
            if (!imported.Ok()) {
                read.error = imported.error;
                return read;
            }
            // Cues of different tracks may overlap: 1000 to 3000 and 2000 to 4000 become one span,
            // 1000 to 4000.
            std::vector<TimeSpan> spans;
            for (const ImportedTrack& track : imported.tracks)
                for (const Cue& cue : track.cues) spans.push_back(TimeSpan{cue.start, cue.end});
            read.spans = JoinSpans(spans);
            break;
        }
        case CueFormat::Unknown:
            read.error = "no SAMI, SubRip, WebVTT or ASS cues in it";
            return read;
    }
    if (read.spans.empty()) read.error = "it has no captions with times";
    return read;
}

}  // namespace cw
