#pragma once
// The settings store as a per-user UTF-8 file of INI sections:
//
//   [General]
//   gf="굴림"
//   Gap=500
//
// Strings are in double quotes with the escapes \" \\ \r \n \t and \xHH (for
// other control bytes and bytes that are not UTF-8), so any value round-trips;
// integers are bare. A name that would not read back bare (holding = ; # [ ]
// " or \, a control byte, edge spaces, or empty) is quoted the same way.
//
// Reading follows the registry's rules: a value yields its default when it is
// absent, of the other type (a string read as an integer or an integer read as
// a string), or not readable (a bare value that is not a 32-bit integer, a
// broken quote). Unreadable values are kept as they stand when the file is
// rewritten; comment and junk lines are not. The last of duplicate keys wins.
// Section and key names compare case-insensitively (ASCII) and keep the
// spelling they were first given.
//
// The file is read once, at construction; a missing, unreadable or garbled
// file gives defaults for whatever cannot be read. Every write outside an
// update rewrites the file at once with WriteFileAtomic; inside BeginUpdate /
// EndUpdate (nesting) the file is written once, at the outermost EndUpdate.
// A file that cannot be written keeps the values in memory; the failure
// handler hears of it once, not at every write that fails the same way.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Profile.h"

namespace cw {

class IniProfile final : public IProfile {
public:
    explicit IniProfile(std::string path);

    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const override;
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) override;
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) override;
    void BeginUpdate() override;
    void EndUpdate() override;

    const std::string& path() const { return path_; }

    // Runs with the file error ("Access to %1 was denied." with the file's
    // path, ...) when a write of the file fails after the last one succeeded,
    // or at the first failure; a write that succeeds again rearms it.
    void SetWriteFailureHandler(std::function<void(const std::string& message)> handler) {
        writeFailed_ = std::move(handler);
    }
    bool Failing() const { return failing_; }

private:
    struct Unreadable {
        std::string text;  // the value as it stood in the file
    };
    using Value = std::variant<int, std::string, Unreadable>;
    struct Entry {
        std::string key;
        Value value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;                          // in file order
        std::unordered_map<std::string, std::size_t> index;  // folded key -> entry
    };

    void Load();
    std::string Serialize() const;
    const Value* Find(std::string_view section, std::string_view key) const;
    Section& SectionNamed(std::string_view name);
    static void Put(Section& section, std::string_view key, Value value);
    bool Store(std::string_view section, std::string_view key, Value value);
    bool Flush();

    std::string path_;
    std::vector<Section> sections_;                              // in file order
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> section
    int updateDepth_ = 0;
    bool dirty_ = false;
    bool failing_ = false;
    std::function<void(const std::string&)> writeFailed_;
};

}  // namespace cw
