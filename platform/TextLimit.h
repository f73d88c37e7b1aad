#pragma once
// The edit control's text limit. It never cuts an insertion: one that would
// take the text past the limit raises the limit first, and the control reports
// the raise once the insertion is in. The in-memory buffer and the Qt edit
// control both raise it here.
#include <cstddef>

namespace cw {

// What a raised limit leaves above the text.
inline constexpr int kLimitHeadroom = 10000;

// The limit for adding bytes in place of selected bytes of a text of length
// bytes: limit itself when the result fits or the text does not grow (a limit
// of 0 or less is no limit), else the new length + kLimitHeadroom, at most the
// largest int.
int LimitFor(int limit, std::size_t length, std::size_t selected, std::size_t added);

}  // namespace cw
