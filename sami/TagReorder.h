#pragma once
// Tag reorder: the sync blocks put in time order, as players will show them.
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

class IEditBuffer;

struct ReorderResult {
    std::string text;
    // The fewest blocks that had to be taken out and put back elsewhere.
    int moved = 0;
    // The bytes of the old text that the new one replaces: from the first
    // block to the footer. Empty when nothing moved.
    std::size_t regionBegin = 0;
    std::size_t regionEnd = 0;
};

// A stable sort of the sync blocks by Start: equal times keep their order,
// and a block without a readable Start keeps the time of the block before
// it, so it travels behind that one. What precedes the first sync and the
// footer stay where they are. A block that did not end its line gets a CR LF
// when something other than what followed it comes after it now. A text
// already in order comes back byte for byte, with moved 0.
ReorderResult ReorderSyncBlocks(std::string_view text);

// The editor command: the blocks' region replaced as one change the user can
// undo, the caret kept at its offset. Returns how many blocks moved; with 0
// the text is not touched.
int OnReorderTags(IEditBuffer& edit);

}  // namespace cw
