#pragma once
// The SAMI strings the program writes, as data, and the builders that fill
// them. Every builder takes and returns CP949 bytes; callers holding UTF-8
// settings encode them first.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cw {

// Header: each line is followed by CR LF, the last one included. Placeholders,
// in order: title, font size, font face, weight, colour. Line 18 has the only
// blank after an opening brace; the neighbours have none, and that stays.
inline constexpr std::array<std::string_view, 24> kHeaderTemplateLines = {
    "<SAMI>",
    "<HEAD>",
    "<TITLE>%s</TITLE>",
    "<STYLE TYPE=\"text/css\">",
    "<!--",
    "P {",
    "\tmargin-left:8pt;",
    "\tmargin-right:8pt;",
    "\tmargin-bottom:2pt;",
    "\tmargin-top:2pt;",
    "\ttext-align:center;",
    "\tfont-size:%spt;",
    "\tfont-family:'%s';",
    "\tfont-weight:%s;",
    "\tcolor:%s;",
    "}",
    ".KRCC {Name:Korean; lang:kr-KR; SAMIType:CC;}",
    "#STDPrn { Name:Standard Print;}",
    "#LargePrn {Name:Large Print;}",
    "#SmallPrn {Name:Small Print;}",
    "-->",
    "</STYLE>",
    "</HEAD>",
    "<BODY>",
};

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kSyncLineFormat = "<SYNC START=%d><P CLASS=KRCC>\r\n";
inline constexpr std::string_view kBlankSyncLineFormat = "<SYNC START=%d><P CLASS=KRCC>&nbsp;\r\n";
// The same lines for a class the document names: the sync line, and the
// paragraph line each further class's caption gets when one sync carries
// several; a blank sync writes a blank paragraph per class on its one line.
inline constexpr std::string_view kClassSyncLineFormat = "<SYNC START=%d><P CLASS=%s>\r\n";
inline constexpr std::string_view kClassParagraphLineFormat = "<P CLASS=%s>\r\n";
inline constexpr std::string_view kBlankSyncFormat = "<SYNC START=%d>";
inline constexpr std::string_view kBlankParagraphFormat = "<P CLASS=%s>&nbsp;";
inline constexpr std::string_view kLineBreakTag = "<BR>";
inline constexpr std::string_view kFontOpenTagFormat = "<FONT color=\"%s\" face=\"%s\" style=\"font-size: %spt;";
inline constexpr std::string_view kFontOpenTagItalic = " font-style: italic;";
inline constexpr std::string_view kFontOpenTagBold = " font-weight: Bold;";
inline constexpr std::string_view kFontOpenTagEnd = "\">";
inline constexpr std::string_view kFontCloseTag = "</FONT>";
// No line end after the last tag.
inline constexpr std::string_view kFooter = "\r\n</BODY>\r\n</SAMI>";

// What the line rule looks for, and where the layout code cuts.
inline constexpr std::string_view kSyncPattern = "<SYNC START=";
inline constexpr std::string_view kBodyOpenTag = "<BODY>";
inline constexpr std::string_view kBodyCloseTag = "</BODY>";

// Replaces each %s or %d of format, left to right, by the next value. Values
// are inserted as they are; a placeholder inside a value is not filled again.
std::string FillPlaceholders(std::string_view format, std::initializer_list<std::string_view> values);

// The decimal text of a number: no leading zeros, "-" when negative.
std::string FormatInt(int value);
void AppendInt(std::string& out, int value);

std::string FillHeader(std::string_view title, std::string_view fontSize, std::string_view fontFace,
                       std::string_view weight, std::string_view color);
std::string SyncLineText(int ms);
std::string BlankSyncLineText(int ms);
// Italic always comes before bold.
std::string FontOpenTag(std::string_view color, std::string_view face, std::string_view size, bool italic, bool bold);

// First occurrence of an ASCII pattern, letters compared without regard to
// case; npos when absent. The patterns used here start with '<', which is
// never the second byte of a Korean character, so a match always starts and
// ends on a character boundary.
std::size_t FindCaseBlind(std::string_view text, std::string_view pattern, std::size_t from = 0);

}  // namespace cw
