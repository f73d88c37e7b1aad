/*
 * Checks what FindSyncMarks reports for SAMI caption text: where the number of each sync tag lies,
 * what it reads as, and whether the caption after it shows nothing. Marks turns the result into
 * comparable records and cuts the digits out of the text by the returned offsets, so the table
 * test checks extent and value together. A second test pins the raw offsets.
 */
#include "sami/SyncMarks.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

struct Seen {
    std::string number;
    int value;
    bool blank;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Marks(std::string_view text) {
    std::vector<Seen> seen;
    for (const SyncMark& m : FindSyncMarks(text))
        seen.push_back(
            {std::string(text.substr(m.number.begin, m.number.end - m.number.begin)), m.number.value, m.blank});
    return seen;
}

TEST(SyncMarks, EveryScannedNumberWithWhetherItsCaptionShowsAnything) {
    // A caption counts as blank when it holds nothing but spaces, line breaks, nbsp entities in
    // either letter case, br tags or a comment. The closing body and sami tags after the last sync
    // do not make it visible.
    const std::string text =
        "<SAMI><BODY>\r\n"
        "<SYNC Start=1000><P Class=KRCC>\xC7\xD1\xB1\xDB\r\n"
        "<SYNC Start=2500><P Class=KRCC>&nbsp;\r\n"
        "<SYNC START=3000><P CLASS=KRCC><FONT color=\"red\">a</FONT><br>b\r\n"
        "<SYNC START=-20><P CLASS=KRCC> &NBSP; <br> \r\n"
        "<SYNC START=4000><P CLASS=KRCC><!-- hidden -->\r\n"
        "<SYNC START=5000>\r\n"
        "</BODY></SAMI>\r\n";
    EXPECT_EQ(Marks(text), (std::vector<Seen>{{"1000", 1000, false},
                                              {"2500", 2500, true},
                                              {"3000", 3000, false},
                                              {"-20", -20, true},
                                              {"4000", 4000, true},
                                              {"5000", 5000, true}}));
}

TEST(SyncMarks, TheOffsetsAreThoseOfTheNumbersInTheText) {
    // The tag has 12 bytes before its number, and end is one past the last digit. The second tag
    // begins at byte 21, so its number starts at 21 + 12 = 33.
    const std::string text = "<SYNC Start=12><P>x\r\n<SYNC Start=345>";
    const auto marks = FindSyncMarks(text);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].number.begin, 12u);
    EXPECT_EQ(marks[0].number.end, 14u);
    EXPECT_EQ(marks[1].number.begin, 33u);
    EXPECT_EQ(marks[1].number.end, 36u);
    EXPECT_FALSE(marks[0].blank);
    EXPECT_TRUE(marks[1].blank) << "nothing follows the last one";
    EXPECT_TRUE(FindSyncMarks("").empty());
    EXPECT_TRUE(FindSyncMarks("no syncs here").empty());
}

}  // namespace
}  // namespace cw
