#include "sami/CueSpans.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "sami/CaptionTimeline.h"
#include "sami/SamiMarkup.h"

namespace cw {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\xEF' || s.front() == '\xBB' || s.front() == '\xBF'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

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

// [H:]MM:SS(.|,)fraction, the fraction in ms (SubRip, WebVTT) or
// hundredths (ASS); nothing when s does not start with one.
std::optional<int> ReadClock(std::string_view s) {
    long long parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (true) {
        if (i >= s.size() || !Digit(s[i])) return std::nullopt;
        long long v = 0;
        for (; i < s.size() && Digit(s[i]) && v < 1000000; ++i) v = v * 10 + (s[i] - '0');
        parts[count++] = v;
        if (i < s.size() && s[i] == ':' && count < 3) {
            ++i;
            continue;
        }
        break;
    }
    if (count < 2) return std::nullopt;
    long long ms = 0;
    for (int k = 0; k < count; ++k) ms = ms * 60 + parts[k];
    ms *= 1000;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        long long scale = 100;
        for (; i < s.size() && Digit(s[i]); ++i, scale /= 10) ms += (s[i] - '0') * scale;
    }
    if (ms > 0x7fffffffLL) return std::nullopt;
    return static_cast<int>(ms);
}

std::vector<TimeSpan> ReadArrows(std::string_view text) {
    std::vector<TimeSpan> spans;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t arrow = line.find("-->");
        if (arrow == std::string_view::npos) return true;
        const std::optional<int> start = ReadClock(Trim(line.substr(0, arrow)));
        std::string_view right = line.substr(arrow + 3);
        while (!right.empty() && (right.front() == ' ' || right.front() == '\t')) right.remove_prefix(1);
        const std::optional<int> end = ReadClock(right);
        if (start && end) spans.push_back({*start, *end});
        return true;
    });
    return spans;
}

// The Start and End fields of each Dialogue line, where the Format line of
// [Events] puts them (the second and third field without one).
std::vector<TimeSpan> ReadAss(std::string_view text) {
    std::vector<TimeSpan> spans;
    std::size_t startField = 1, endField = 2;
    const auto fields = [](std::string_view s) {
        std::vector<std::string_view> out;
        std::size_t pos = 0;
        while (true) {
            const std::size_t comma = s.find(',', pos);
            out.push_back(Trim(s.substr(pos, comma == std::string_view::npos ? s.size() - pos : comma - pos)));
            if (comma == std::string_view::npos) return out;
            pos = comma + 1;
        }
    };
    ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with("Format:")) {
            const std::vector<std::string_view> names = fields(line.substr(7));
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (EqualsCaseBlind(names[k], "Start")) startField = k;
                if (EqualsCaseBlind(names[k], "End")) endField = k;
            }
        } else if (line.starts_with("Dialogue:")) {
            const std::vector<std::string_view> values = fields(line.substr(9));
            if (values.size() > std::max(startField, endField)) {
                const std::optional<int> start = ReadClock(values[startField]);
                const std::optional<int> end = ReadClock(values[endField]);
                if (start && end) spans.push_back({*start, *end});
            }
        }
        return true;
    });
    return spans;
}

std::vector<TimeSpan> Joined(std::vector<TimeSpan> spans) {
    // CaptionSpans' shape: the union of overlapping spans.
    std::sort(spans.begin(), spans.end(), [](const TimeSpan& a, const TimeSpan& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    std::vector<TimeSpan> out;
    for (const TimeSpan& s : spans) {
        if (s.end <= s.start) continue;
        if (!out.empty() && s.start < out.back().end)
            out.back().end = std::max(out.back().end, s.end);
        else
            out.push_back(s);
    }
    return out;
}

}  // namespace

CueFormat DetectCueFormat(std::string_view text) {
    CueFormat found = CueFormat::Unknown;
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (first && line.starts_with("WEBVTT")) {
            found = CueFormat::WebVtt;
            return false;
        }
        if (!line.empty()) first = false;
        if (line.starts_with("[Events]") || line.starts_with("[Script Info]") || line.starts_with("Dialogue:")) {
            found = CueFormat::Ass;
            return false;
        }
        for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1))
            if (EqualsCaseBlind(line.substr(at + 1, 4), "SYNC")) {
                found = CueFormat::Sami;
                return false;
            }
        if (found == CueFormat::Unknown && line.find("-->") != std::string_view::npos && ReadArrows(line).size() == 1)
            found = CueFormat::SubRip;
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
            read.spans = Joined(ReadArrows(text));
            break;
        case CueFormat::Ass:
            read.spans = Joined(ReadAss(text));
            break;
        case CueFormat::Unknown:
            read.error = "no SAMI, SubRip, WebVTT or ASS cues in it";
            return read;
    }
    if (read.spans.empty()) read.error = "it has no captions with times";
    return read;
}

}  // namespace cw
