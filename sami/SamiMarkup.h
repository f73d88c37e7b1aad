#pragma once
// The markup of a SAMI text as players read it: tags, comments and entities,
// over the document's bytes in either of its two encodings (TextEncoding, in
// platform/TextEncoding.h; platform/TextCodec.h detects them). The bytes that
// make up markup ('<', '>', '&', ';', '=', '/', '!', quotes, white space,
// digits) are never part of a multi-byte character in CP949 or UTF-8, so a
// byte scan for them always lands on a character boundary.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// One step of a markup scan.
enum class TokenKind {
    Text,
    Tag,      // "<" then a letter, '/', '!' or '?', up to the first '>'
    Comment,  // "<!--" up to and including "-->", or to the end when unterminated
    Stray,    // a '<' with no '>' before the next '<' or line end: one byte
};
struct MarkupToken {
    TokenKind kind = TokenKind::Text;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool unterminated = false;  // a comment without "-->"
};
// The token that starts at pos (pos < text.size()). A '<' that begins neither
// a tag nor a comment, as in "1 <2>", is text of its own.
MarkupToken NextMarkupToken(std::string_view text, std::size_t pos);

// ASCII letters compared without regard to case, and lowered.
bool EqualsCaseBlind(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view s);

// A tag's name and whether it closes ("</FONT>"); tag includes '<' and '>'.
struct TagName {
    std::string_view name;
    bool closing = false;
};
TagName ReadTagName(std::string_view tag);
// Letters compared without regard to case; upperName is upper case.
bool TagNameIs(std::string_view tag, std::string_view upperName, bool closing = false);
// The value of the attribute, quotes removed; the name is matched without
// regard to case. Empty when the attribute has "=" and nothing after it.
std::optional<std::string_view> TagAttribute(std::string_view tag, std::string_view name);

// A character reference at text[pos] == '&'.
enum class EntityStatus {
    Decoded,       // "&amp;", "&#38;", "&#x26;"
    Unterminated,  // a known name or a number without its ';': still decoded
    Unknown,       // "&name;" with a name no reader knows, or a number that is no character
    NotEntity,     // a bare '&', as in "AT&T" or "& "
};
struct EntityRef {
    EntityStatus status = EntityStatus::NotEntity;
    std::size_t length = 1;  // bytes the reference takes
    char32_t codePoint = 0;  // valid for Decoded and Unterminated
};
EntityRef ReadEntity(std::string_view text, std::size_t pos);

// Line numbers from 1, one more after each LF; offsets asked for must not
// decrease from call to call.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int LineAt(std::size_t offset);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// One thing the debugging tools report: bytes [begin, end) of the text, its
// line, a keyword for scripts and a Korean description (UTF-8).
struct Finding {
    std::size_t begin = 0;
    std::size_t end = 0;
    int line = 0;
    std::string_view kind;
    std::string text;
};
// Puts findings in text order (a stable sort on begin) and fills in lines.
void NumberFindings(std::string_view text, std::vector<Finding>& findings);

}  // namespace cw
