/*
 * Integer writes go into a map and onto the end of a log, and integer reads look the map up under
 * the same folded name. String writes report success but are not kept, so a string read gives the
 * caller's default.
 */
#pragma once
// A settings store in memory for the player's tests: integers only, names
// case-insensitive, with a log of the writes in order.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/Profile.h"

namespace cw::test {

class MapProfile final : public IProfile {
public:
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const override {
        // A lookup by find tells a missing key from a stored 0 and adds no entry.
        const auto it = ints_.find(Key(section, key));
        return it == ints_.end() ? defaultValue : it->second;
    }
    std::string GetProfileString(std::string_view, std::string_view, std::string_view defaultValue) const override {
        return std::string(defaultValue);
    }
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) override {
        ints_[Key(section, key)] = value;
        // The log keeps repeated writes that the map overwrites.
        writes.push_back(Key(section, key) + "=" + std::to_string(value));
        return true;
    }
    bool WriteProfileString(std::string_view, std::string_view, std::string_view) override { return true; }

    std::vector<std::string> writes;

private:
    // Player and x become player/x, the form the log shows too.
    static std::string Key(std::string_view section, std::string_view key) {
        std::string k = std::string(section) + "/" + std::string(key);
        std::transform(k.begin(), k.end(), k.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return k;
    }
    std::map<std::string, int> ints_;
};

}  // namespace cw::test
