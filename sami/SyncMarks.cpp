/*
 * Collects the sync numbers first, then looks at the text between each number's tag and the next
 * to see whether it yields caption lines.
 */
#include "sami/SyncMarks.h"

#include "platform/TextCodec.h"
#include "sami/SamiCaptions.h"

namespace cw {

std::vector<SyncMark> FindSyncMarks(std::string_view text) {
    const TextEncoding encoding = DetectTextEncoding(text);
    std::vector<SyncNumber> numbers;
    bool marker = false;
    std::size_t pos = 0;
    while (const auto number = NextSyncNumber(text, pos, marker, encoding)) {
        numbers.push_back(*number);
        pos = number->end;
    }

    std::vector<SyncMark> marks;
    marks.reserve(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The caption runs from the end of the number's tag to the tag of the next.
        const std::size_t limit = i + 1 < numbers.size() ? numbers[i + 1].begin : text.size();
        std::size_t from = text.find('>', numbers[i].end);
        from = from < limit ? from + 1 : limit;
        // With a number's '>' at 13, the next tag's '<' at 20 and its number at 32, the caption is
        // bytes 14 up to 20.
        std::size_t to = i + 1 < numbers.size() ? text.rfind('<', limit) : limit;
        // Keeps the unsigned to - from below from wrapping when no '<' lies between the two
        // numbers.
        if (to == std::string_view::npos || to < from) to = from;
        marks.push_back({numbers[i], CaptionLines(text.substr(from, to - from), encoding).empty()});
    }
    return marks;
}

}  // namespace cw
