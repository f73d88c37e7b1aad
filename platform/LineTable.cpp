/*
 * Maps between byte offsets and lines through two parallel arrays, lengths and start offsets.
 * Assign and Replace update lengths and total at once but only cut back validStarts_; the const
 * queries Start, LineOf and PlaceOf then extend the mutable starts as needed, so even they write
 * to the object and concurrent calls need a lock.
 */
#include "platform/LineTable.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace cw {

void LineTable::Assign(std::vector<int> lengths) {
    len_ = std::move(lengths);
    if (len_.empty()) len_.push_back(0);
    // Only the breaks between lines count: lengths 3, 0 and 5 give 8 + 2 * 2 = 12, with starts 0,
    // 5 and 7.
    total_ = std::accumulate(len_.begin(), len_.end(), 0) + 2 * (Count() - 1);
    start_.assign(len_.size(), 0);
    validStarts_ = 1;
}

void LineTable::Replace(int first, int count, const std::vector<int>& lengths) {
    const auto from = len_.begin() + first;
    const auto to = from + count;
    total_ += 2 * (static_cast<int>(lengths.size()) - count) - std::accumulate(from, to, 0) +
              std::accumulate(lengths.begin(), lengths.end(), 0);
    if (static_cast<std::size_t>(count) == lengths.size()) {
        std::copy(lengths.begin(), lengths.end(), from);
    } else {
        len_.insert(len_.erase(from, to), lengths.begin(), lengths.end());
    }
    start_.resize(len_.size());
    // The first replaced line still starts where it did.
    validStarts_ = std::min(validStarts_, static_cast<std::size_t>(first) + 1);
}

int LineTable::Start(int line) const {
    const auto want = static_cast<std::size_t>(line) + 1;
    for (std::size_t i = validStarts_; i < want; ++i) start_[i] = start_[i - 1] + len_[i - 1] + 2;
    validStarts_ = std::max(validStarts_, want);
    return start_[static_cast<std::size_t>(line)];
}

int LineTable::LineOf(int offset) const {
    offset = std::clamp(offset, 0, total_);
    // Extend the known starts only as far as the offset needs.
    const std::size_t n = len_.size();
    while (validStarts_ < n && start_[validStarts_ - 1] <= offset) {
        start_[validStarts_] = start_[validStarts_ - 1] + len_[validStarts_ - 1] + 2;
        ++validStarts_;
    }
    const auto end = start_.begin() + static_cast<std::ptrdiff_t>(validStarts_);
    return static_cast<int>(std::upper_bound(start_.begin(), end, offset) - start_.begin()) - 1;
}

LineTable::Place LineTable::PlaceOf(int offset) const {
    offset = std::clamp(offset, 0, total_);
    const int line = LineOf(offset);
    return {line, offset - start_[static_cast<std::size_t>(line)]};
}

}  // namespace cw
