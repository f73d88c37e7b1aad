#pragma once
// The sync checker window's list: the findings of the text as last checked,
// and where one of them stands after the user has edited the text since.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sami/SyncChecker.h"

namespace cw {

class SyncCheckList {
public:
    explicit SyncCheckList(const SyncCheckLimits& limits = {}) : limits_(limits) {}

    // The list stands for no text until it runs again with these.
    void SetLimits(const SyncCheckLimits& limits) {
        limits_ = limits;
        ran_ = false;
    }
    const SyncCheckLimits& Limits() const { return limits_; }
    // The encoding of the texts to come, the document's; until set, each
    // text's is detected. Another encoding, too, stands for no text.
    void SetEncoding(TextEncoding encoding) {
        if (encoding_ == encoding) return;
        encoding_ = encoding;
        ran_ = false;
    }

    // The shots of the open medium, or none: the texts to come are checked
    // against them too.
    void SetShots(std::optional<ShotCheck> shots) {
        shots_ = std::move(shots);
        ran_ = false;
    }
    void Run(std::string text);
    const std::vector<Finding>& Findings() const { return findings_; }
    // Whether the list was made from this text.
    bool IsOf(std::string_view text) const { return ran_ && text == checked_; }

    // Where finding `index` of the list stands in text. When the text has
    // changed since, the list is made again from it, and the finding is the
    // one of the same kind over the same bytes nearest the old place; null
    // when there is none, or no such index.
    std::optional<std::size_t> Locate(std::size_t index, std::string text);

private:
    SyncCheckLimits limits_;
    std::optional<TextEncoding> encoding_;
    std::optional<ShotCheck> shots_;
    std::string checked_;
    std::vector<Finding> findings_;
    bool ran_ = false;
};

}  // namespace cw
