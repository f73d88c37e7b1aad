#pragma once
// The captions of a SAMI text as players read them: sync blocks, the
// language classes of their paragraphs, the header's style, and the text a
// caption shows. Offsets are bytes of the document.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "sami/SamiMarkup.h"

namespace cw {

// How the Start value of a <SYNC> tag reads.
enum class SyncStartForm {
    Plain,     // an optional '-' and digits, nothing else
    Trailing,  // digits first, then something else ("1000ms", "1,500"): read up to the digits' end
    TooLarge,  // digits only, beyond the 32-bit range: the nearest value is read
    Missing,   // no Start attribute, or no digit at its start
};
struct SyncStart {
    SyncStartForm form = SyncStartForm::Missing;
    int value = 0;
    std::string_view text;  // the value as written, quotes removed
};
SyncStart ReadSyncStart(std::string_view syncTag);

// One <SYNC> tag outside comments and what follows it up to the next one.
struct SyncBlock {
    std::size_t begin = 0;   // the tag's '<'
    std::size_t tagEnd = 0;  // just after its '>'
    std::size_t end = 0;     // the next block's begin, or the footer
    SyncStart start;
    bool Readable() const { return start.form != SyncStartForm::Missing; }
};

// The body: blocks in text order, and where the footer begins: the first
// "</BODY>" or "</SAMI>" after a sync tag, or the end of the text.
struct SamiBody {
    std::vector<SyncBlock> blocks;
    std::size_t footer = 0;
};
SamiBody FindSyncBlocks(std::string_view text);

// The part of a block shown for one class: what follows a <P> up to the next
// <P> or the block's end. Text before a block's first <P>, and a <P> without
// CLASS, have an empty class.
struct CaptionPart {
    std::string_view className;
    std::size_t begin = 0;
    std::size_t end = 0;
};
void AppendCaptionParts(std::string_view text, const SyncBlock& block, std::vector<CaptionPart>& out);

// The class rules of the header's <STYLE> (".KRCC {Name:Korean; lang:kr-KR;}"),
// and the font family of its P rule. Empty when the text has no style.
struct StyleClass {
    std::string name;
    std::string lang;
};
struct SamiStyle {
    bool present = false;
    std::vector<StyleClass> classes;
    std::string fontFamily;  // UTF-8
    const StyleClass* Find(std::string_view className) const;
};
SamiStyle ReadSamiStyle(std::string_view text, TextEncoding encoding);

// A run of caption text with one look. Colours are 0xRRGGBB.
struct CaptionSpan {
    std::string text;  // UTF-8
    std::optional<std::uint32_t> rgb;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool SameLook(const CaptionSpan& other) const {
        return rgb == other.rgb && bold == other.bold && italic == other.italic && underline == other.underline;
    }
    bool operator==(const CaptionSpan&) const = default;
};
using CaptionLine = std::vector<CaptionSpan>;

// What a caption part shows, as a browser would lay it out: white space runs
// are one blank, <BR> breaks the line, entities are decoded, comments and
// unknown tags vanish, <FONT color> and its italic and bold style, <B>, <I>
// and <U> give the look, a ruby's reading follows its base in parentheses.
// Lines that show nothing (blanks and no-break spaces only) are left out, so
// a part of "&nbsp;" alone has no lines: it clears the screen. Control
// characters show nothing and are dropped.
std::vector<CaptionLine> CaptionLines(std::string_view part, TextEncoding encoding);
std::string PlainLine(const CaptionLine& line);

// The bytes of the control character at utf8[pos], 0 when there is none: C0
// (tab and line breaks too), DEL and C1 (U+0080 to U+009F).
std::size_t ControlCharacterAt(std::string_view utf8, std::size_t pos);

// A colour as FONT color writes it: "#RRGGBB", "RRGGBB", "#RGB" or a colour
// name, letters in any case.
std::optional<std::uint32_t> ParseColor(std::string_view value);

}  // namespace cw
