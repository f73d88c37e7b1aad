/*
 * Sorts the sync blocks of a SAMI text by start time and copies their bytes in the new order.
 * ReorderSyncBlocks works on plain text and reports both the new text and the replaced region of
 * the old one. OnReorderTags applies that region to an editor buffer, and only when a block has
 * moved.
 */
#include "sami/TagReorder.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "platform/EditBuffer.h"
#include "sami/SamiCaptions.h"

namespace cw {

namespace {

// Length of the longest increasing run, not necessarily contiguous.
std::size_t LongestIncreasing(const std::vector<std::size_t>& values) {
    // tails[k] is the smallest value that can end an increasing run of k + 1 values. For 1, 2, 0
    // it goes [1], [1, 2], [0, 2], so the answer is 2.
    std::vector<std::size_t> tails;
    for (const std::size_t v : values) {
        const auto it = std::lower_bound(tails.begin(), tails.end(), v);
        if (it == tails.end())
            tails.push_back(v);
        else
            *it = v;
    }
    return tails.size();
}

}  // namespace

ReorderResult ReorderSyncBlocks(std::string_view text) {
    const SamiBody body = FindSyncBlocks(text);
    const std::vector<SyncBlock>& blocks = body.blocks;
    const std::size_t n = blocks.size();
    std::vector<int> keys(n);
    // Blocks ahead of the first readable Start get INT_MIN and so stay in front.
    int last = INT_MIN;
    for (std::size_t i = 0; i < n; ++i) {
        if (blocks[i].Readable()) last = blocks[i].start.value;
        keys[i] = last;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    ReorderResult result;
    // Starts 3000, 1000, 2000 give the order 1, 2, 0; two blocks can stay, so one moved. A text
    // without blocks gives 0 and returns before blocks.front() is used.
    result.moved = static_cast<int>(n - LongestIncreasing(order));
    if (result.moved == 0) {
        result.text = std::string(text);
        return result;
    }
    result.regionBegin = blocks.front().begin;
    result.regionEnd = body.footer;
    result.text.reserve(text.size() + 64);
    result.text.append(text.substr(0, blocks.front().begin));
    for (std::size_t k = 0; k < n; ++k) {
        const SyncBlock& block = blocks[order[k]];
        const std::string_view bytes = text.substr(block.begin, block.end - block.begin);
        result.text.append(bytes);
        // The old last block, when still last, has follower n, equal to its own index plus one, so
        // it gets no line end.
        const std::size_t follower = k + 1 < n ? order[k + 1] : n;
        const bool somethingAfter = k + 1 < n || body.footer < text.size();
        if (follower != order[k] + 1 && somethingAfter && (bytes.empty() || bytes.back() != '\n'))
            result.text.append("\r\n");
    }
    result.text.append(text.substr(body.footer));
    return result;
}

int OnReorderTags(IEditBuffer& edit) {
    const std::string text = edit.GetText();
    ReorderResult result = ReorderSyncBlocks(text);
    if (result.moved == 0) return 0;
    const int caret = edit.GetCaret();
    // The footer has the same length in both texts, so it marks the end of the replacement in the
    // new one.
    const std::size_t tail = text.size() - result.regionEnd;
    edit.SetSel(static_cast<int>(result.regionBegin), static_cast<int>(result.regionEnd));
    edit.ReplaceSel(
        std::string_view(result.text).substr(result.regionBegin, result.text.size() - result.regionBegin - tail), true);
    edit.SetSel(caret, caret);
    edit.ScrollCaret();
    return result.moved;
}

}  // namespace cw
