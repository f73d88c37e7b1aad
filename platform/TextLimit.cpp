/*
 * Computes the edit control's text limit for an insertion, raising it only when the grown text
 * would pass it.
 */
#include "platform/TextLimit.h"

#include <algorithm>
#include <limits>

namespace cw {

int LimitFor(int limit, std::size_t length, std::size_t selected, std::size_t added) {
    if (limit <= 0 || added <= selected) return limit;
    const std::size_t after = length - std::min(selected, length) + added;
    if (after <= static_cast<std::size_t>(limit)) return limit;
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // With limit 30000, 29990 bytes held and 20 added, this gives 40010; capping before adding the
    // headroom keeps the sum within int.
    return static_cast<int>(std::min(after, kMax - kLimitHeadroom) + kLimitHeadroom);
}

}  // namespace cw
