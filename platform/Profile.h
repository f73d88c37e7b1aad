#pragma once
// The per-user settings store: named sections of named integer or string
// values. Names are case-insensitive. Values keep their type: reading a string
// value as an integer yields the default.
#include <string>
#include <string_view>

namespace cw {

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const = 0;
    // A stored empty string is returned as empty, not as the default.
    virtual std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const = 0;
    virtual bool WriteProfileInt(std::string_view section, std::string_view key, int value) = 0;
    virtual bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) = 0;
    // Writes between BeginUpdate and EndUpdate reach the disk once, at
    // EndUpdate, rather than one file write each. Calls nest.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

}  // namespace cw
