/*
 * Keeps the paths in a vector in list order and copies them to and from numbered profile keys.
 * Reading and writing both walk size_ slots, so keys numbered beyond that are neither read nor
 * cleared.
 */
#include "app/ui/RecentFileList.h"

#include <algorithm>

#include "platform/Profile.h"

namespace cw {

namespace {
constexpr const char* kSection = "Recent File List";
std::string KeyName(int i) { return "File" + std::to_string(i + 1); }
}  // namespace

void RecentFileList::ReadList(const IProfile& profile) {
    entries_.clear();
    for (int i = 0; i < size_; ++i) {
        std::string path = profile.GetProfileString(kSection, KeyName(i), "");
        // Gaps close up: with File2 empty, File3 becomes entry 1.
        if (!path.empty()) {
            entries_.push_back(std::move(path));
        }
    }
}

void RecentFileList::WriteList(IProfile& profile) const {
    for (int i = 0; i < size_; ++i) {
        profile.WriteProfileString(kSection, KeyName(i), i < static_cast<int>(entries_.size()) ? entries_[i] : "");
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // The match is exact, so two spellings of one file stay two entries.
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (static_cast<int>(entries_.size()) > size_) {
        entries_.resize(static_cast<std::size_t>(size_));
    }
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        entries_.erase(entries_.begin() + index);
    }
}

}  // namespace cw
