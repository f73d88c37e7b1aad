#pragma once
// Breaking a caption line in two at a word boundary, and joining it back.
// Korean subtitles break between words (어절), never between two syllables
// of one, so the break is always a blank between shown words; the two lines
// are as even in width as the words allow, widths counted as the sync
// checker counts them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EditBuffer.h"
#include "platform/TextEncoding.h"
#include "sami/SyncChecker.h"

namespace cw {

// Bytes [begin, end) of the document become bytes.
struct TextEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string bytes;
    bool operator==(const TextEdit&) const = default;
};

// The width of the markup in text[begin, end) as shown, in halves of the
// class's unit: the widest of its lines.
int ShownWidth(std::string_view text, TextEncoding encoding, std::size_t begin, std::size_t end, bool english);

// The best break of the one shown line in text[begin, end): the blank run
// between two words, outside tags and comments, whose halves differ least
// in width (the earlier of two equal ones), as kLineBreakTag. Nothing when no
// blank has a word on both sides, or the line is over 4 KB.
std::optional<TextEdit> BreakShownLine(std::string_view text, TextEncoding encoding, std::size_t begin, std::size_t end,
                                       bool english);

// "줄 나누기" at pos: the caption part there (its class's, within its sync
// block) broken in two, or, when it is already broken, its lines joined
// with a blank. Edits in text order; none when pos is in no caption.
std::vector<TextEdit> ToggleLineBreakAt(std::string_view text, TextEncoding encoding, std::size_t pos);

// Every shown line wider than its class's limit, broken once, of the
// captions whose sync blocks text[begin, end) touches. Edits in text order.
std::vector<TextEdit> BreakWideLines(std::string_view text, TextEncoding encoding, const SyncCheckLimits& limits,
                                     std::size_t begin = 0, std::size_t end = std::string_view::npos);

// Makes the edits (in text order, not overlapping) one undo step; the caret
// ends at the first of them.
void ApplyTextEdits(IEditBuffer& edit, const std::vector<TextEdit>& edits);

}  // namespace cw
