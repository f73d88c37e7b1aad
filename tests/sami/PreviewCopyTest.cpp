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
const std::string kBody = "<SYNC Start=1000><P Class=KRCC>";

TEST(PreviewCopy, KeepsTheTextsOwnHeaderStartingAtItsTagWrittenAsTheEngineWantsIt) {
    const EditorSettings settings;
    const struct {
        std::string text;
        std::string copy;
    } cases[] = {
        {"<SAMI>\r\n<BODY>\r\n" + kBody + kHanCp949, "<SAMI>\r\n<BODY>\r\n" + kBody + kHanUtf8},
        {"\r\n\r\n<SAMI>\r\n<BODY>\r\n" + kBody, "<SAMI>\r\n<BODY>\r\n" + kBody},  // leading blank lines
        {"<!-- made by hand -->\r\n<SAMI>\r\n" + kBody, "<SAMI>\r\n" + kBody},     // leading comment
        {"<sami>\r\n<body>\r\n<sync start=1000><p>x", "<SAMI>\r\n<body>\r\n<sync start=1000><p>x"},  // lower case
        {"<Sami Lang=ko>\r\n" + kBody, "<SAMI>\r\n" + kBody},                                        // attributes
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
    for (const std::string& body : {kBody, "\r\n" + kBody, kBody + "<SAMI>", "<SAMIX>\r\n" + kBody})
        EXPECT_EQ(PreviewCopy(body, false, settings), header + body) << body;
    EXPECT_EQ(PreviewCopy(kBody + kHanCp949, false, settings), header + kBody + kHanUtf8);
    EXPECT_EQ(PreviewCopy("", false, settings), header);
}

TEST(PreviewCopy, BytesThatAreNoCharacter_BecomeReplacementCharactersAndSpoilNothingElse) {
    const EditorSettings settings;
    const std::string head = "<SAMI>\r\n";
    // A stray byte, a lead byte at the end, a lead byte with a bad partner.
    EXPECT_EQ(PreviewCopy(head + kHanCp949 + "\x80" + kHanCp949, false, settings),
              head + kHanUtf8 + kReplacement + kHanUtf8);
    EXPECT_EQ(PreviewCopy(head + kHanCp949 + "\xC7", false, settings), head + kHanUtf8 + kReplacement);
    EXPECT_EQ(PreviewCopy(head +
                              "\xC7"
                              "A" +
                              kHanCp949,
                          false, settings),
              head + kReplacement + "A" + kHanUtf8);
    // UTF-8 stays as it is; what is ill formed in it is replaced as well.
    EXPECT_EQ(PreviewCopy(head + kHanUtf8, true, settings), head + kHanUtf8);
    EXPECT_EQ(PreviewCopy(head + kHanUtf8 + "\xFF" + "a", true, settings), head + kHanUtf8 + kReplacement + "a");
}

}  // namespace
}  // namespace cw
