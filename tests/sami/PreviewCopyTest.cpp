#include "sami/PreviewCopy.h"

#include <gtest/gtest.h>

#include <string>

#include "sami/LayoutCode.h"
#include "settings/EditorSettings.h"

namespace cw {
namespace {

const std::string kHanCp949 = "\xC7\xD1\xB1\xDB";         // 한글
const std::string kHanUtf8 = "\xED\x95\x9C\xEA\xB8\x80";  // 한글
const std::string kReplacement = "\xEF\xBF\xBD";
// A body as the copy writes it again: one sync per moment, a line each.
const std::string kBody = "<SYNC Start=1000>\r\n<P Class=KRCC>x\r\n";

TEST(PreviewCopy, KeepsTheTextsOwnHeaderStartingAtItsTagWrittenAsTheEngineWantsIt) {
    const EditorSettings settings;
    const struct {
        std::string text;
        std::string copy;
    } cases[] = {
        {"<SAMI>\r\n<BODY>\r\n<SYNC Start=1000><P Class=KRCC>" + kHanCp949 + "\r\n</BODY>",
         "<SAMI>\r\n<BODY>\r\n<SYNC Start=1000>\r\n<P Class=KRCC>" + kHanUtf8 + "\r\n</BODY>"},
        {"\r\n\r\n<SAMI>\r\n<BODY>\r\n" + kBody, "<SAMI>\r\n<BODY>\r\n" + kBody},  // leading blank lines
        {"<!-- made by hand -->\r\n<SAMI>\r\n" + kBody, "<SAMI>\r\n" + kBody},     // leading comment
        {"<sami>\r\n<body>\r\n<sync start=1000><p>x",
         "<SAMI>\r\n<body>\r\n<SYNC Start=1000>\r\n<P>x\r\n"},  // lower case
        {"<Sami Lang=ko>\r\n" + kBody, "<SAMI>\r\n" + kBody},   // attributes
    };
    for (const auto& c : cases) EXPECT_EQ(PreviewCopy(c.text, false, settings), c.copy) << c.text;
}

TEST(PreviewCopy, TextWithoutHeader_GetsTheLayoutCodesHeaderFromTheSettings) {
    EditorSettings settings;
    settings.layout.title = "\xEC\xA0\x9C\xEB\xAA\xA9";  // 제목, UTF-8 like every setting
    const std::string header = LayoutCodeView(settings).header;
    ASSERT_EQ(header.substr(0, 8), "<SAMI>\r\n");
    ASSERT_NE(header.find("<TITLE>\xEC\xA0\x9C\xEB\xAA\xA9</TITLE>"), std::string::npos);
    // A SAMI tag only after the first sync, or a longer name, is no header.
    for (const std::string& body : {kBody, "\r\n" + kBody, "<SAMIX>\r\n" + kBody})
        EXPECT_EQ(PreviewCopy(body, false, settings), header + body) << body;
    EXPECT_EQ(PreviewCopy("<SYNC Start=1000><P Class=KRCC>x<SAMI>", false, settings),
              header + kBody.substr(0, kBody.size() - 2) + "<SAMI>\r\n");
    EXPECT_EQ(PreviewCopy("", false, settings), header);
}

TEST(PreviewCopy, BytesThatAreNoCharacter_BecomeReplacementCharactersAndSpoilNothingElse) {
    const EditorSettings settings;
    const std::string head = "<SAMI>\r\n<SYNC Start=1>\r\n<P>";
    const struct {
        std::string caption;
        bool utf8;
        std::string shown;
    } cases[] = {
        // A stray byte, a lead byte at the end, a lead byte with a bad partner.
        {kHanCp949 + "\x80" + kHanCp949, false, kHanUtf8 + kReplacement + kHanUtf8},
        {kHanCp949 + "\xC7", false, kHanUtf8 + kReplacement},
        {"\xC7"
         "A" +
             kHanCp949,
         false, kReplacement + "A" + kHanUtf8},
        // UTF-8 stays as it is; what is ill formed in it is replaced as well.
        {kHanUtf8, true, kHanUtf8},
        {kHanUtf8 + "\xFF" + "a", true, kHanUtf8 + kReplacement + "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewCopy(head + c.caption, c.utf8, settings), head + c.shown + "\r\n") << c.caption;
}

// The engine ends each caption at the next sync and shows every paragraph of
// a sync at once; the copy gives it one sync per moment with what each class
// shows then.
TEST(PreviewCopy, WritesOneSyncPerMomentWithWhatEachClassShows) {
    const EditorSettings settings;
    const std::string head = "<SAMI>\r\n<BODY>\r\n";
    const auto sync = [](int start, const std::string& cls, const std::string& text) {
        return "<SYNC Start=" + std::to_string(start) + "><P Class=" + cls + ">" + text + "\r\n";
    };
    // Class runs: Korean with its blanks, then English from the start again.
    const std::string runs = head + sync(1000, "KRCC", "ko1") + sync(2000, "KRCC", "&nbsp;") +
                             sync(3000, "KRCC", "ko2") + sync(4000, "KRCC", "&nbsp;") + sync(1500, "ENCC", "en1") +
                             sync(3500, "ENCC", "&nbsp;") + "</BODY></SAMI>";
    EXPECT_EQ(PreviewCopy(runs, true, settings), head +
                                                     "<SYNC Start=1000>\r\n<P Class=KRCC>ko1\r\n"
                                                     "<SYNC Start=1500>\r\n<P Class=KRCC>ko1\r\n<P Class=ENCC>en1\r\n"
                                                     "<SYNC Start=2000>\r\n<P Class=ENCC>en1\r\n"
                                                     "<SYNC Start=3000>\r\n<P Class=KRCC>ko2\r\n<P Class=ENCC>en1\r\n"
                                                     "<SYNC Start=3500>\r\n<P Class=KRCC>ko2\r\n"
                                                     "<SYNC Start=4000>\r\n<P Class=KRCC>&nbsp;\r\n"
                                                     "</BODY></SAMI>");
    EXPECT_EQ(PreviewCopy(runs, true, settings, "encc"), head +
                                                             "<SYNC Start=1500>\r\n<P Class=ENCC>en1\r\n"
                                                             "<SYNC Start=3500>\r\n<P Class=ENCC>&nbsp;\r\n"
                                                             "</BODY></SAMI>");
    // English without blanks of its own ends with the Korean blank; markup
    // inside a caption is kept.
    const std::string shared = head + "<SYNC Start=1000><P Class=KRCC>ko<P Class=ENCC><i>en</i>\r\n" +
                               sync(3000, "KRCC", "&nbsp;") + "</BODY>";
    EXPECT_EQ(
        PreviewCopy(shared, true, settings, "ENCC"),
        head + "<SYNC Start=1000>\r\n<P Class=ENCC><i>en</i>\r\n<SYNC Start=3000>\r\n<P Class=ENCC>&nbsp;\r\n</BODY>");
}

}  // namespace
}  // namespace cw
