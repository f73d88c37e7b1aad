#pragma once
// The byte layout of a text whose lines end in CR LF: each line's length
// without its break, kept up to date as lines are replaced, and each line's
// start offset. Starts are summed lazily, from the first changed line on and
// only as far as a question needs, so an edit costs no walk over the whole
// text.
#include <cstddef>
#include <vector>

namespace cw {

class LineTable {
public:
    // Where an offset falls: its line and its byte column there. A column at
    // or past the line's length is in the line's CR LF.
    struct Place {
        int line;
        int column;
    };

    // The whole table anew; no lengths at all is one empty line.
    void Assign(std::vector<int> lengths);
    // Lines first .. first + count - 1 become lines of the given lengths.
    void Replace(int first, int count, const std::vector<int>& lengths);

    int Count() const { return static_cast<int>(len_.size()); }
    // Bytes of the whole text, line breaks included.
    int Total() const { return total_; }
    int Length(int line) const { return len_[static_cast<std::size_t>(line)]; }
    int Start(int line) const;
    // The line holding offset (clamped to 0..Total()); a line's CR and LF
    // belong to it.
    int LineOf(int offset) const;
    Place PlaceOf(int offset) const;

private:
    std::vector<int> len_{0};
    mutable std::vector<int> start_{0};
    mutable std::size_t validStarts_ = 1;  // start_ holds the starts of this many first lines
    int total_ = 0;
};

}  // namespace cw
