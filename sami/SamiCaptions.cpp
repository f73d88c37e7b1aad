/*
 * Cuts SAMI text into pieces and turns a caption's markup into styled UTF-8 lines. FindSyncBlocks
 * divides the text at its SYNC tags, AppendCaptionParts divides one block at its P tags, and
 * CaptionLines lays out the bytes of a part through a LineBuilder of its own, so no look carries
 * over from one part to the next. Blocks and parts are byte offsets, so they hold only for the
 * very text they were read from. ReadSamiStyle stands apart from that path and reads the class
 * rules and the font from the header.
 */
#include "sami/SamiCaptions.h"

#include <algorithm>
#include <climits>

#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "platform/Utf8.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace cw {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TokenText(std::string_view text, const MarkupToken& t) {
    return text.substr(t.begin, t.end - t.begin);
}

// ParseColor finds an entry by binary search on its lower-cased input, so a name added out of
// order or with a capital letter may never be found.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The HTML colour names and the common CSS ones, sorted by name.
constexpr NamedColor kColorNames[] = {
    {"aqua", 0x00FFFF},        {"beige", 0xF5F5DC},       {"black", 0x000000},      {"blue", 0x0000FF},
    {"brown", 0xA52A2A},       {"chocolate", 0xD2691E},   {"coral", 0xFF7F50},      {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},        {"darkblue", 0x00008B},    {"darkgray", 0xA9A9A9},   {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},    {"darkred", 0x8B0000},     {"deeppink", 0xFF1493},   {"deepskyblue", 0x00BFFF},
    {"dodgerblue", 0x1E90FF},  {"fuchsia", 0xFF00FF},     {"gold", 0xFFD700},       {"gray", 0x808080},
    {"green", 0x008000},       {"greenyellow", 0xADFF2F}, {"grey", 0x808080},       {"hotpink", 0xFF69B4},
    {"indigo", 0x4B0082},      {"ivory", 0xFFFFF0},       {"khaki", 0xF0E68C},      {"lavender", 0xE6E6FA},
    {"lightblue", 0xADD8E6},   {"lightgray", 0xD3D3D3},   {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00},        {"magenta", 0xFF00FF},    {"maroon", 0x800000},
    {"navy", 0x000080},        {"olive", 0x808000},       {"orange", 0xFFA500},     {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},      {"pink", 0xFFC0CB},        {"plum", 0xDDA0DD},       {"purple", 0x800080},
    {"red", 0xFF0000},         {"royalblue", 0x4169E1},   {"salmon", 0xFA8072},     {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},      {"skyblue", 0x87CEEB},     {"snow", 0xFFFAFA},       {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},   {"tan", 0xD2B48C},         {"teal", 0x008080},       {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},   {"violet", 0xEE82EE},      {"wheat", 0xF5DEB3},      {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},      {"yellowgreen", 0x9ACD32},
};

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The look a caption's markup gives the text that follows.
struct Look {
    // Empty means the markup set no colour, which is not the same as black.
    std::optional<std::uint32_t> rgb;
    bool bold = false;
    bool italic = false;
};

// Lays out one caption part.
class LineBuilder {
public:
    explicit LineBuilder(TextEncoding encoding) : encoding_(encoding) {}

    // Token kinds not named here put nothing in the line. The closing Break is needed because a
    // line enters the result only when it is broken, and the last one seldom has a BR after it.
    void Run(std::string_view part) {
        for (std::size_t pos = 0; pos < part.size();) {
            const MarkupToken t = NextMarkupToken(part, pos);
            if (t.kind == TokenKind::Text)
                Text(TokenText(part, t));
            else if (t.kind == TokenKind::Stray)
                Show("<");
            else if (t.kind == TokenKind::Tag)
                Tag(TokenText(part, t));
            pos = t.end;
        }
        Break();
    }

    std::vector<CaptionLine> lines;

private:
    // Blanks are not shown when met but only noted, so a run of them, even one split by tags,
    // comes out as a single space. The bytes between blanks and entities are converted in whole
    // chunks, from chunk up to the current position.
    void Text(std::string_view bytes) {
        std::size_t chunk = 0;
        const auto flush = [&](std::size_t upTo) {
            if (upTo > chunk) {
                scratch_.clear();
                AppendAsUtf8(scratch_, bytes.substr(chunk, upTo - chunk), encoding_);
                Show(scratch_);
            }
        };
        // Going byte by byte cannot split a character: neither in UTF-8 nor in CP949 is a later
        // byte of a character ever a blank or '&'.
        for (std::size_t i = 0; i < bytes.size();) {
            if (IsSpace(bytes[i])) {
                flush(i);
                // The first blank of a run decides the look of the one space that stands for it.
                if (!pendingSpace_) spaceLook_ = CurrentLook();
                pendingSpace_ = true;
                chunk = ++i;
            } else if (bytes[i] == '&') {
                const EntityRef ref = ReadEntity(bytes, i);
                // A decoded character goes straight to Show, past the blank test above, so a space
                // written as an entity is kept and not folded. With "a&amp;b", "a" is flushed, "&"
                // is shown, and the next chunk starts at "b".
                if (ref.status == EntityStatus::Decoded || ref.status == EntityStatus::Unterminated) {
                    flush(i);
                    scratch_.clear();
                    AppendUtf8(scratch_, ref.codePoint);
                    Show(scratch_);
                    i += ref.length;
                    chunk = i;
                } else {
                    ++i;  // shown as written
                }
            } else {
                ++i;
            }
        }
        flush(bytes.size());
    }

    void Tag(std::string_view tag) {
        const TagName name = ReadTagName(tag);
        const auto is = [&](std::string_view upper) { return EqualsCaseBlind(name.name, upper); };
        if (is("BR")) {
            Break();
        } else if (is("FONT")) {
            // A closing FONT brings back the whole look saved by its opening tag, and one with no
            // opening tag left changes nothing.
            if (name.closing) {
                if (!fonts_.empty()) {
                    look_ = fonts_.back();
                    fonts_.pop_back();
                }
                return;
            }
            // The look is saved before the attributes change it, and saved even when the tag has
            // none, so that each closing tag pairs with its own opening one.
            fonts_.push_back(look_);
            if (const auto color = TagAttribute(tag, "color"))
                if (const auto rgb = ParseColor(*color)) look_.rgb = rgb;
            if (const auto style = TagAttribute(tag, "style")) {
                // The words are looked for anywhere in the style text, whatever property they
                // belong to, and can only switch a look on; going back is left to the closing tag.
                const std::string css = LowerAscii(*style);
                if (css.find("italic") != std::string::npos) look_.italic = true;
                if (css.find("bold") != std::string::npos) look_.bold = true;
            }
        } else if (is("B") || is("STRONG")) {
            Count(bold_, name.closing);
        } else if (is("I") || is("EM")) {
            Count(italic_, name.closing);
        } else if (is("U")) {
            Count(underline_, name.closing);
        } else if (is("RT")) {
            // The reading is put in parentheses after its base: "A<RP>(</RP><RT>b</RT><RP>)</RP>"
            // gives "A(b)", because what stands inside RP is dropped by Show.
            Show(name.closing ? ")" : "(");
        } else if (is("RP")) {
            // The fallback parentheses of a ruby; the reading gets its own.
            inFallback_ = !name.closing;
        }
    }

    // Depths are counted so that nested tags of one kind end only with the outermost. Stopping at
    // zero keeps a stray closing tag from cancelling a later opening one.
    static void Count(int& depth, bool closing) { depth = closing ? std::max(0, depth - 1) : depth + 1; }

    CaptionSpan CurrentLook() const {
        CaptionSpan look;
        look.rgb = look_.rgb;
        look.bold = look_.bold || bold_ > 0;
        look.italic = look_.italic || italic_ > 0;
        look.underline = underline_ > 0;
        return look;
    }

    // A blank keeps the look it was written in.
    void Show(std::string_view utf8) {
        if (inFallback_) return;
        // A zero byte would end the text for readers in C (FFmpeg reads no cue
        // of an SRT after it); a browser shows no control character, so none
        // is kept. Dropped rather than replaced: U+FFFD would show a mark where
        // the SAMI player showed nothing.
        std::size_t i = 0;
        while (i < utf8.size() && ControlCharacterAt(utf8, i) == 0) ++i;
        // Declared outside the block below because utf8 is made to view it and is still read after
        // that block ends.
        std::string kept;
        if (i < utf8.size()) {
            kept.assign(utf8.substr(0, i));
            while (i < utf8.size()) {
                const std::size_t control = ControlCharacterAt(utf8, i);
                if (control == 0) kept += utf8[i];
                // Steps over a control character whole, one or two bytes, and over any other byte
                // singly.
                i += std::max<std::size_t>(control, 1);
            }
            utf8 = kept;
        }
        // Returning before the pending space is touched lets a blank survive a run that held
        // nothing but control characters.
        if (utf8.empty()) return;
        // The space is written only once something follows it on a line that already has text, so
        // lines neither start nor end with a folded blank.
        if (pendingSpace_ && !line_.empty()) Append(spaceLook_, " ");
        pendingSpace_ = false;
        Append(CurrentLook(), utf8);
    }

    void Append(const CaptionSpan& look, std::string_view utf8) {
        // Neighbouring text of the same look grows one span; a new span starts only where the look
        // changes.
        if (line_.empty() || !line_.back().SameLook(look)) {
            line_.push_back(look);
        }
        line_.back().text.append(utf8);
    }

    // Ends the line and keeps it only if it shows something: spaces and no-break spaces (C2 A0 in
    // UTF-8) count as nothing, so "&nbsp;" alone gives no line. Looks, depths and open FONT tags
    // are left alone, so bold begun before a BR goes on after it.
    void Break() {
        const bool shows = std::any_of(line_.begin(), line_.end(), [](const CaptionSpan& span) {
            std::string_view s = span.text;
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (s[i] == ' ') continue;
                if (s.compare(i, 2, "\xC2\xA0") == 0) {
                    ++i;
                    continue;
                }
                return true;
            }
            return false;
        });
        if (shows) lines.push_back(std::move(line_));
        // Also needed after the move, which leaves the vector valid but with no promise that it is
        // empty.
        line_.clear();
        pendingSpace_ = false;
    }

    TextEncoding encoding_;
    CaptionLine line_;
    std::string scratch_;
    bool pendingSpace_ = false;
    CaptionSpan spaceLook_;
    bool inFallback_ = false;
    Look look_;
    std::vector<Look> fonts_;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
};

}  // namespace

// Reads the leading number of the Start value, with an optional minus sign. "1000ms" gives 1000
// and the form Trailing. Without a Start attribute the default result comes back; with one that
// has no digits, such as "-", only the text is filled in.
SyncStart ReadSyncStart(std::string_view syncTag) {
    SyncStart start;
    const auto value = TagAttribute(syncTag, "Start");
    if (!value) return start;
    start.text = *value;
    const std::string_view v = *value;
    std::size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < v.size() && IsDigit(v[i])) ++i;
    if (i == digits) return start;
    start.value = ReadSyncValue(v.substr(0, i));
    start.form = i < v.size() ? SyncStartForm::Trailing : SyncStartForm::Plain;
    // INT_MAX and INT_MIN can be real values or the limit put in place of a larger number, and
    // only the digits tell which. "002147483647" loses its zeros, equals the printed value and
    // stays Plain; "2147483648" read as INT_MAX does not match and becomes TooLarge.
    if (start.form == SyncStartForm::Plain && (start.value == INT_MAX || start.value == INT_MIN)) {
        // A pinned value differs from what is written once its leading zeros go.
        std::string written(v.substr(0, digits));
        // Stops at the last digit, so a number of nothing but zeros keeps one.
        std::size_t first = digits;
        while (first + 1 < v.size() && v[first] == '0') ++first;
        written.append(v.substr(first));
        if (written != FormatInt(start.value)) start.form = SyncStartForm::TooLarge;
    }
    return start;
}

// The footer starts out as the end of the text, which holds when no end tag is found. Such a tag
// counts only after a first sync, so one placed earlier cannot cut off the captions.
SamiBody FindSyncBlocks(std::string_view text) {
    SamiBody body;
    body.footer = text.size();
    for (std::size_t pos = 0; pos < text.size();) {
        const MarkupToken t = NextMarkupToken(text, pos);
        pos = t.end;
        if (t.kind != TokenKind::Tag) continue;
        const std::string_view tag = TokenText(text, t);
        if (TagNameIs(tag, "SYNC")) {
            SyncBlock block;
            block.begin = t.begin;
            block.tagEnd = t.end;
            block.start = ReadSyncStart(tag);
            body.blocks.push_back(block);
        } else if (!body.blocks.empty() && (TagNameIs(tag, "BODY", true) || TagNameIs(tag, "SAMI", true))) {
            body.footer = t.begin;
            break;
        }
    }
    // An end can be set only now, when the next block's start is known. The blocks therefore
    // touch: each ends where the next begins, and the last ends at the footer.
    for (std::size_t i = 0; i < body.blocks.size(); ++i)
        body.blocks[i].end = i + 1 < body.blocks.size() ? body.blocks[i + 1].begin : body.footer;
    return body;
}

// Adds to out without clearing it. Text between the SYNC tag and the first P becomes a part with
// an empty class name, and a part of no bytes is skipped, so "<SYNC Start=0><P Class=A>x" gives
// one part, "x". A part of blanks alone is kept.
void AppendCaptionParts(std::string_view text, const SyncBlock& block, std::vector<CaptionPart>& out) {
    // Reading from a view that stops at the block's end keeps any token from reaching into the
    // next block; offsets stay those of the full text, since the view starts at its first byte.
    const std::string_view bounded = text.substr(0, block.end);
    CaptionPart part;
    part.begin = block.tagEnd;
    for (std::size_t pos = block.tagEnd; pos < bounded.size();) {
        const MarkupToken t = NextMarkupToken(bounded, pos);
        pos = t.end;
        if (t.kind != TokenKind::Tag) continue;
        const std::string_view tag = TokenText(bounded, t);
        if (!TagNameIs(tag, "P")) continue;
        part.end = t.begin;
        if (part.end > part.begin) out.push_back(part);
        part.className = TagAttribute(tag, "Class").value_or(std::string_view{});
        part.begin = t.end;
    }
    part.end = bounded.size();
    if (part.end > part.begin) out.push_back(part);
}

// The first class of that name wins, whatever its case. The pointer leads into the classes vector,
// so adding to that vector may leave it dangling.
const StyleClass* SamiStyle::Find(std::string_view className) const {
    for (const StyleClass& c : classes)
        if (EqualsCaseBlind(c.name, className)) return &c;
    return nullptr;
}

SamiStyle ReadSamiStyle(std::string_view text, TextEncoding encoding) {
    SamiStyle style;
    std::size_t open = std::string_view::npos;
    // The search stops at the first STYLE tag, and gives up at a SYNC or BODY tag, so a STYLE tag
    // after either is not taken for the header's.
    for (std::size_t pos = 0; pos < text.size() && open == std::string_view::npos;) {
        const MarkupToken t = NextMarkupToken(text, pos);
        pos = t.end;
        if (t.kind != TokenKind::Tag) continue;
        const std::string_view tag = TokenText(text, t);
        if (TagNameIs(tag, "STYLE"))
            open = t.end;
        else if (TagNameIs(tag, "SYNC") || TagNameIs(tag, "BODY"))
            break;
    }
    if (open == std::string_view::npos) return style;
    style.present = true;
    std::size_t close = FindCaseBlind(text, "</STYLE", open);
    // An unclosed style runs to the end of the text.
    if (close == std::string_view::npos) close = text.size();

    // The rules usually sit inside "<!-- -->" to hide them from old
    // browsers; the markers are only blanks here, as are CSS comments.
    const std::string_view raw = text.substr(open, close - open);
    std::string css;
    css.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw.compare(i, 4, "<!--") == 0) {
            i += 4;
        } else if (raw.compare(i, 3, "-->") == 0) {
            i += 3;
        } else if (raw.compare(i, 2, "/*") == 0) {
            // A comment that is never closed takes the rest of the style with it.
            const std::size_t end = raw.find("*/", i + 2);
            i = end == std::string_view::npos ? raw.size() : end + 2;
        } else {
            css += raw[i++];
            continue;
        }
        css += ' ';
    }

    std::string_view rest = css;
    // Takes one rule per turn. A rule without its closing brace gets everything left as its
    // declarations and is the last, as rest is then empty.
    for (std::size_t brace; (brace = rest.find('{')) != std::string_view::npos;) {
        const std::string_view selector = Trim(rest.substr(0, brace));
        const std::size_t closing = rest.find('}', brace);
        const std::string_view declarations =
            rest.substr(brace + 1, closing == std::string_view::npos ? std::string_view::npos : closing - brace - 1);
        rest = closing == std::string_view::npos ? std::string_view{} : rest.substr(closing + 1);

        // Gives the first declaration of that property, cut at its first colon, so a value may
        // hold colons itself. For "Name:English; lang:en-US;" and "lang" it gives "en-US". The
        // result views css, which must stay unchanged while it is in use.
        const auto value = [&](std::string_view property) -> std::optional<std::string_view> {
            std::string_view d = declarations;
            while (!d.empty()) {
                const std::size_t semi = d.find(';');
                const std::string_view item = d.substr(0, semi);
                d = semi == std::string_view::npos ? std::string_view{} : d.substr(semi + 1);
                const std::size_t colon = item.find(':');
                if (colon != std::string_view::npos && EqualsCaseBlind(Trim(item.substr(0, colon)), property))
                    return Trim(item.substr(colon + 1));
            }
            return std::nullopt;
        };
        // A class counts only when the selector starts with the dot; everything after it is the
        // name. Name and language keep the text's own bytes, unlike the font family, which is
        // converted to UTF-8.
        if (!selector.empty() && selector[0] == '.') {
            StyleClass c;
            c.name = std::string(Trim(selector.substr(1)));
            c.lang = std::string(value("lang").value_or(std::string_view{}));
            style.classes.push_back(std::move(c));
        } else if (EqualsCaseBlind(selector, "P")) {
            if (auto family = value("font-family")) {
                // Only the first family of a list is taken, without its quotes: "'Gulim', Arial"
                // gives Gulim.
                std::string_view f = Trim(family->substr(0, family->find(',')));
                if (f.size() >= 2 && (f.front() == '\'' || f.front() == '"') && f.back() == f.front())
                    f = f.substr(1, f.size() - 2);
                // AppendAsUtf8 adds to the string, so without this a second P rule would join its
                // font to the first one's instead of replacing it.
                style.fontFamily.clear();
                AppendAsUtf8(style.fontFamily, f, encoding);
            }
        }
    }
    return style;
}

std::vector<CaptionLine> CaptionLines(std::string_view part, TextEncoding encoding) {
    LineBuilder builder(encoding);
    builder.Run(part);
    return std::move(builder.lines);
}

std::string PlainLine(const CaptionLine& line) {
    std::string out;
    for (const CaptionSpan& span : line) out += span.text;
    return out;
}

// Gives the length in bytes of the control character at pos, or 0 if there is none; pos must lie
// inside the text. U+0080 to U+009F take two bytes in UTF-8, C2 80 to C2 9F, so the no-break
// space, C2 A0, is just outside. Tab and line ends count as controls too.
std::size_t ControlCharacterAt(std::string_view utf8, std::size_t pos) {
    const auto b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x20 || b == 0x7F) return 1;
    if (b == 0xC2 && pos + 1 < utf8.size()) {
        const auto next = static_cast<unsigned char>(utf8[pos + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::optional<std::uint32_t> ParseColor(std::string_view value) {
    value = Trim(value);
    const bool hash = !value.empty() && value[0] == '#';
    const std::string_view digits = hash ? value.substr(1) : value;
    const bool allHex =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
    // Six hex digits pass with or without '#', three only with it.
    if (allHex && (digits.size() == 6 || (hash && digits.size() == 3))) {
        std::uint32_t rgb = 0;
        for (const char c : digits) {
            const auto d = static_cast<std::uint32_t>(HexDigit(c));
            // In the short form each digit is doubled: "#F80" grows from FF to FF88 to FF8800.
            rgb = digits.size() == 3 ? (rgb << 8) | (d << 4) | d : (rgb << 4) | d;
        }
        return rgb;
    }
    const std::string name = LowerAscii(value);
    // The search gives the first name not below the one sought, which may be another name or the
    // end, hence both tests after it.
    const auto* it = std::lower_bound(std::begin(kColorNames), std::end(kColorNames), name,
                                      [](const NamedColor& c, const std::string& n) { return c.name < n; });
    if (it != std::end(kColorNames) && it->name == name) return it->rgb;
    return std::nullopt;
}

}  // namespace cw
