/*
 * Gives the text readers their common steps: cutting decoded text into line views, trimming
 * blanks, escaping caption text, and closing a read by sorting the cues into one track or by
 * reporting that there are none. The line views own nothing, so the decoded text has to outlive
 * them.
 */
#include "sami/import/ReaderSupport.h"

#include <algorithm>

#include "platform/Translate.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    // Empty text gives no lines, and an LF at the very end adds no empty one: "a\n\nb\n" gives
    // "a", "" and "b".
    while (from < text.size()) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

std::string LineError(std::size_t lineIndex, std::string_view what) {
    return FillIn(Translate("SubtitleReader", "%1번째 줄: %2"), {std::to_string(lineIndex + 1), what});
}

bool EscapingJoinerAt(std::string_view line, std::size_t i) {
    // The joiner is three bytes in UTF-8, so a caller that leaves it out has two more bytes to
    // pass.
    return i > 0 && (line[i - 1] == '<' || line[i - 1] == '\\') && line.substr(i, 3) == "\xE2\x81\xA0";
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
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

std::string NoCuesMessage() { return Translate("SubtitleReader", "읽을 자막이 없습니다."); }

ImportResult OneTrack(ImportedTrack track) {
    ImportResult result;
    if (track.cues.empty()) {
        result.error = NoCuesMessage();
        return result;
    }
    // Stable, so cues that start together keep their order in the file.
    std::stable_sort(track.cues.begin(), track.cues.end(),
                     [](const Cue& a, const Cue& b) { return a.start < b.start; });
    result.tracks.push_back(std::move(track));
    return result;
}

}  // namespace cw
