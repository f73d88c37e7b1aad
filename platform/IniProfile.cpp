/*
 * Holds INI settings in memory as sections and entries in file order, with hash indexes from
 * folded names to positions. Construction parses the file line by line through SectionNamed and
 * Put, and the Write calls use the same two, so both treat duplicates alike. A store ends in
 * Flush, which serializes the whole model and replaces the file, unless an update is open; then
 * dirty_ carries the pending write to the outermost EndUpdate. AppendQuoted emits only escapes
 * that ParseQuoted accepts.
 */
#include "platform/IniProfile.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/FileIO.h"
#include "platform/Utf8.h"

namespace cw {

namespace {

// Plain arithmetic instead of tolower, so the locale has no say and bytes of 0x80 and up, as in
// UTF-8 Hangul, pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare case-insensitively in ASCII only, as the registry's do.
std::string Folded(std::string_view name) {
    std::string out(name);
    for (auto& c : out) c = Lower(c);
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Copies printable ASCII and well-formed UTF-8 as they are and escapes the rest: a control byte
// 0x07 becomes \x07 and a lone 0xE9 becomes \xE9, so stray bytes do not spoil the file as text.
void AppendQuoted(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        if (b >= 0x20 && b < 0x7F) {
            out += c;
            ++i;
        } else if (const Utf8Sequence sequence = ReadUtf8(s, i); b >= 0x80 && sequence.wellFormed) {
            out.append(s.substr(i, sequence.length));
            i += sequence.length;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            ++i;
        }
    }
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses a quoted text starting at s[pos] == '"'; pos ends after the closing
// quote. Nothing on a missing quote or an unknown escape.
std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& pos) {
    std::string out;
    std::size_t i = pos + 1;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) return std::nullopt;
        switch (s[i + 1]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                const int hi = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                const int lo = i + 3 < s.size() ? HexDigit(s[i + 3]) : -1;
                if (hi < 0 || lo < 0) return std::nullopt;
                // Exactly two digits count, so \x414 is the byte 0x41 followed by the character 4.
                // All four bytes are skipped here, since the step of two at the loop's end fits
                // only the short escapes.
                out += static_cast<char>(hi * 16 + lo);
                i += 4;
                continue;
            }
            default:
                return std::nullopt;
        }
        i += 2;
    }
    return std::nullopt;
}

// Rest of a line after a value: only blanks or a comment may follow.
bool OnlyCommentLeft(std::string_view rest) {
    rest = Trim(rest);
    return rest.empty() || rest.front() == ';' || rest.front() == '#';
}

// True for a name that Load could split, trim or take for a comment if it stood bare. One test
// serves section and key names alike, so a key holding ] is quoted too.
bool NeedsQuotes(std::string_view name) {
    if (name.empty() || IsSpace(name.front()) || IsSpace(name.back())) return true;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '=' || c == ';' || c == '#' || c == '[' || c == ']' || c == '"' || c == '\\')
            return true;
    }
    // Bytes that are not UTF-8 would make the file something other than text.
    for (std::size_t i = 0; i < name.size();) {
        const Utf8Sequence sequence = ReadUtf8(name, i);
        if (!sequence.wellFormed) return true;
        i += sequence.length;
    }
    return false;
}

void AppendName(std::string& out, std::string_view name) {
    if (NeedsQuotes(name))
        AppendQuoted(out, name);
    else
        out.append(name);
}

// from_chars takes a minus but no plus, so one leading plus is removed first; +-5 is refused, as
// it would otherwise read as -5. The number must fill the text: 12ab fails, and so does
// 2147483648, which overflows.
std::optional<int> ParseInt(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (plus && !text.empty() && text.front() == '-') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

IniProfile::IniProfile(std::string path) : path_(std::move(path)) { Load(); }

void IniProfile::Load() {
    std::string bytes;
    if (!ReadWholeFile(path_, bytes)) return;
    std::string_view rest(bytes);
    // A byte order mark would hide the first line's [ or ; from the tests below. Serialize does
    // not write it back.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);

    // Points into sections_, which may reallocate when SectionNamed adds a section. current is
    // reassigned from that very call, so no older pointer is used afterwards.
    Section* current = nullptr;
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, eol));
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            std::string name;
            std::size_t pos = 1;
            while (pos < line.size() && IsSpace(line[pos])) ++pos;
            if (pos < line.size() && line[pos] == '"') {
                // A quoted name may hold ], so the closing bracket is looked for only after the
                // closing quote.
                auto quoted = ParseQuoted(line, pos);
                std::string_view after = pos <= line.size() ? Trim(line.substr(pos)) : std::string_view();
                if (!quoted || after.empty() || after.front() != ']') {
                    current = nullptr;  // entries under a broken header have no home
                    continue;
                }
                name = std::move(*quoted);
            } else {
                const std::size_t close = line.find(']');
                if (close == std::string_view::npos) {
                    current = nullptr;
                    continue;
                }
                name = std::string(Trim(line.substr(1, close - 1)));
            }
            // A header that comes up again, in any ASCII case, reopens its section, and later
            // entries join the earlier ones.
            current = &SectionNamed(name);
            continue;
        }

        if (current == nullptr) continue;
        std::string key;
        std::size_t pos = 0;
        // A quoted key may hold =, so the separator is sought after its closing quote: "a=b" = 5
        // gives the key a=b and the value 5.
        if (line.front() == '"') {
            auto quoted = ParseQuoted(line, pos);
            if (!quoted) continue;
            while (pos < line.size() && IsSpace(line[pos])) ++pos;
            if (pos >= line.size() || line[pos] != '=') continue;
            key = std::move(*quoted);
        } else {
            pos = line.find('=');
            if (pos == std::string_view::npos) continue;
            key = std::string(Trim(line.substr(0, pos)));
            if (key.empty()) continue;
        }
        const std::string_view text = Trim(line.substr(pos + 1));

        // Start from the failure case and let a successful parse replace it, so a broken quote or
        // a bare word such as yes keeps its raw text for Serialize.
        Value value = Unreadable{std::string(text)};
        if (!text.empty() && text.front() == '"') {
            std::size_t end = 0;
            auto quoted = ParseQuoted(text, end);
            if (quoted && OnlyCommentLeft(text.substr(end))) value = std::move(*quoted);
        } else if (const auto number = ParseInt(text)) {
            value = *number;
        }

        Put(*current, key, std::move(value));
    }
}

// Unreadable values go out raw, without quotes, so the next Load classes them the same way.
// Integers are normalized: +5 in the file comes back as 5.
std::string IniProfile::Serialize() const {
    std::string out =
        "; Cuewright settings. Strings are in double quotes (escapes \\\" \\\\ \\r \\n \\t \\xHH),\n"
        "; integers are bare.\n";
    for (const auto& section : sections_) {
        out += "\n[";
        AppendName(out, section.name);
        out += "]\n";
        for (const auto& entry : section.entries) {
            AppendName(out, entry.key);
            out += '=';
            if (const int* number = std::get_if<int>(&entry.value))
                out += std::to_string(*number);
            else if (const std::string* text = std::get_if<std::string>(&entry.value))
                AppendQuoted(out, *text);
            else
                out += std::get<Unreadable>(entry.value).text;
            out += '\n';
        }
    }
    return out;
}

// The pointer aims into an entries vector and holds only until the next store, which may grow that
// vector or replace the value.
const IniProfile::Value* IniProfile::Find(std::string_view section, std::string_view key) const {
    const auto s = sectionIndex_.find(Folded(section));
    if (s == sectionIndex_.end()) return nullptr;
    const Section& found = sections_[s->second];
    const auto e = found.index.find(Folded(key));
    return e == found.index.end() ? nullptr : &found.entries[e->second].value;
}

IniProfile::Section& IniProfile::SectionNamed(std::string_view name) {
    // The size before push_back is the index the new section gets. Positions are kept rather than
    // pointers because they stay right when the vector grows.
    const auto [it, added] = sectionIndex_.try_emplace(Folded(name), sections_.size());
    if (added) sections_.push_back(Section{std::string(name), {}, {}});
    return sections_[it->second];
}

// Replaces the value of an existing key (keeping its spelling) or adds it.
void IniProfile::Put(Section& section, std::string_view key, Value value) {
    const auto [it, added] = section.index.try_emplace(Folded(key), section.entries.size());
    if (added)
        section.entries.push_back(Entry{std::string(key), std::move(value)});
    else
        section.entries[it->second].value = std::move(value);
}

int IniProfile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const {
    const Value* value = Find(section, key);
    const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string IniProfile::GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    const Value* value = Find(section, key);
    const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

bool IniProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    return Store(section, key, value);
}

bool IniProfile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
    return Store(section, key, std::string(value));
}

// The value enters memory before the file is touched, so the getters see it even if the write
// fails. Inside an update, true means only that it was stored; a later write error shows in the
// failure handler and Failing(), not here.
bool IniProfile::Store(std::string_view section, std::string_view key, Value value) {
    Put(SectionNamed(section), key, std::move(value));
    dirty_ = true;
    return updateDepth_ > 0 ? true : Flush();
}

void IniProfile::BeginUpdate() { ++updateDepth_; }

void IniProfile::EndUpdate() {
    // An unmatched call is ignored; at depth -1 the next BeginUpdate would reach only 0 and batch
    // nothing.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0 && dirty_) Flush();
}

// A failure leaves dirty_ set, so the next store or outermost EndUpdate writes everything again.
// failing_ remembers the last outcome: of three failures in a row the handler hears the first, and
// a success in between lets it hear the next.
bool IniProfile::Flush() {
    const FileResult written = WriteFileAtomic(path_, Serialize());
    if (!written) {
        if (!failing_ && writeFailed_) writeFailed_(written.message);
        failing_ = true;
        return false;
    }
    failing_ = false;
    dirty_ = false;
    return true;
}

}  // namespace cw
