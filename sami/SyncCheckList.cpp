/*
 * Keeps the sync findings together with the text they were made from, so that one can be found
 * again after an edit.
 */
#include "sami/SyncCheckList.h"

#include "platform/TextCodec.h"

namespace cw {

void SyncCheckList::Run(std::string text) {
    const TextEncoding encoding = encoding_ ? *encoding_ : DetectTextEncoding(text);
    findings_ = shots_ ? CheckSyncs(text, encoding, limits_, *shots_) : CheckSyncs(text, encoding, limits_);
    // Moved last, since the detection and the check above still read text.
    checked_ = std::move(text);
    ran_ = true;
}

std::optional<std::size_t> SyncCheckList::Locate(std::size_t index, std::string text) {
    if (index >= findings_.size()) return std::nullopt;
    if (IsOf(text)) return index;
    // Copied, as is the covered text, because Run() replaces both findings_ and checked_.
    const Finding old = findings_[index];
    const std::string covered = checked_.substr(old.begin, old.end - old.begin);
    Run(std::move(text));
    std::optional<std::size_t> best;
    std::size_t bestDistance = 0;
    for (std::size_t k = 0; k < findings_.size(); ++k) {
        const Finding& f = findings_[k];
        if (f.kind != old.kind || std::string_view(checked_).substr(f.begin, f.end - f.begin) != covered) continue;
        const std::size_t distance = f.begin > old.begin ? f.begin - old.begin : old.begin - f.begin;
        // Of two equally near, the one earlier in the list stays.
        if (!best || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace cw
