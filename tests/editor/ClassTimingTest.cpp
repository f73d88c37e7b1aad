// The timing keys in the classes chosen: the lines they write, where they
// leave the caret, and the choice itself as the document's classes change.
#include "editor/ClassTiming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ClassChoice.h"
#include "editor/HoldToTime.h"
#include "editor/TimingCommands.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "player/PositionSource.h"
#include "sami/CaptionTimeline.h"
#include "sami/SamiFormat.h"
#include "sami/SyncCommands.h"

namespace cw {
namespace {

const std::vector<std::string> kKorean{"KRCC"};
const std::vector<std::string> kBoth{"KRCC", "ENCC"};

int Caret(const IEditBuffer& e) {
    int s = 0, t = 0;
    e.GetSel(s, t);
    return t;
}

// The default class writes exactly what the single-class keys always wrote,
// wherever the caret is and whatever is selected.
TEST(ClassTiming, TheDefaultClassWritesTheLinesOfOld) {
    const std::string text = "<SYNC START=10><P CLASS=KRCC>\r\nab\r\ncd";
    for (const auto& [start, end] : {std::pair{0, 0}, {31, 31}, {32, 33}, {37, 37}}) {
        SCOPED_TRACE(start);
        MemoryEditBuffer expected, actual, unnamed;
        for (MemoryEditBuffer* e : {&expected, &actual, &unnamed}) {
            e->SetText(text);
            e->SetSel(start, end);
        }
        InsertSyncLine(expected, 4321);
        InsertClassSyncLines(actual, 4321, kKorean);
        InsertClassSyncLines(unnamed, 4321, {});
        EXPECT_EQ(actual.GetText(), expected.GetText());
        EXPECT_EQ(unnamed.GetText(), expected.GetText());
        EXPECT_EQ(Caret(actual), Caret(expected));
    }
    EXPECT_EQ(ClassBlankSyncLineText(77, kKorean), BlankSyncLineText(77));
    EXPECT_EQ(ClassBlankSyncLineText(77, {}), BlankSyncLineText(77));
}

TEST(ClassTiming, AnotherClassWritesItsOwnParagraph) {
    MemoryEditBuffer e;
    e.SetText("Hello\r\nBye\r\n");
    const std::vector<std::string> english{"ENCC"};
    InsertClassSyncLines(e, 1000, english);
    EXPECT_EQ(e.GetText(), "<SYNC START=1000><P CLASS=ENCC>\r\nHello\r\nBye\r\n");
    EXPECT_EQ(e.GetLine(e.LineFromChar(-1)), "Bye");
    InsertClassBlankSyncLine(e, 2500, english);
    EXPECT_EQ(e.GetText(),
              "<SYNC START=1000><P CLASS=ENCC>\r\nHello\r\n<SYNC START=2500><P CLASS=ENCC>&nbsp;\r\nBye\r\n");
}

// A pasted script that alternates the languages line by line is timed in one
// pass: each press takes as many lines as there are classes.
TEST(ClassTiming, EveryClassTakesALinePerClassAndGoesOnPastThem) {
    MemoryEditBuffer e;
    e.SetCodec(Utf8Codec());
    e.SetText("안녕\r\nHello\r\n잘 가\r\nBye\r\n");
    InsertClassSyncLines(e, 1000, kBoth);
    InsertClassBlankSyncLine(e, 1800, kBoth);
    InsertClassSyncLines(e, 2000, kBoth);
    EXPECT_EQ(e.GetText(),
              "<SYNC START=1000><P CLASS=KRCC>\r\n안녕\r\n<P CLASS=ENCC>\r\nHello\r\n"
              "<SYNC START=1800><P CLASS=KRCC>&nbsp;<P CLASS=ENCC>&nbsp;\r\n"
              "<SYNC START=2000><P CLASS=KRCC>\r\n잘 가\r\n<P CLASS=ENCC>\r\nBye\r\n");
    EXPECT_EQ(Caret(e), e.GetLength());
    // Every sync carries both classes' captions, as the timeline reads them.
    const CaptionTimeline timeline = ReadCaptionTimeline(e.GetText(), TextEncoding::Utf8);
    ASSERT_EQ(timeline.classes.size(), 2u);
    for (const ClassStream& stream : timeline.classes) {
        SCOPED_TRACE(stream.name);
        ASSERT_EQ(stream.syncs.size(), 3u);
        EXPECT_FALSE(stream.syncs[0].Blank());
        EXPECT_TRUE(stream.syncs[1].Blank());
        EXPECT_FALSE(stream.syncs[2].Blank());
    }
    EXPECT_EQ(timeline.classes[1].syncs[2].lines.size(), 1u);
}

TEST(ClassTiming, EveryClassNearTheEndOfTheText) {
    const std::vector<std::string> three{"KRCC", "ENCC", "JPCC"};
    struct Case {
        const char* text;
        int caret;
        std::vector<std::string> classes;
        const char* expected;
        int line;  // where the caret goes on to
    };
    const Case cases[] = {
        // No line left for the second class: it gets nothing.
        {"a\r\nb", 3, kBoth, "a\r\n<SYNC START=5><P CLASS=KRCC>\r\nb", 2},
        // The empty last line after a final line break is a line.
        {"a\r\nb\r\n", 3, kBoth, "a\r\n<SYNC START=5><P CLASS=KRCC>\r\nb\r\n<P CLASS=ENCC>\r\n", 4},
        {"x\r\ny\r\nz\r\nw", 0, three,
         "<SYNC START=5><P CLASS=KRCC>\r\nx\r\n<P CLASS=ENCC>\r\ny\r\n<P CLASS=JPCC>\r\nz\r\nw", 6},
        // The caret inside a line splits it there, as one class does.
        {"ab\r\ncd\r\n", 1, kBoth, "a<SYNC START=5><P CLASS=KRCC>\r\nb\r\n<P CLASS=ENCC>\r\ncd\r\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryEditBuffer e;
        e.SetText(c.text);
        e.SetSel(c.caret, c.caret);
        InsertClassSyncLines(e, 5, c.classes);
        EXPECT_EQ(e.GetText(), c.expected);
        EXPECT_EQ(e.LineFromChar(-1), c.line);
        e.Undo();
        EXPECT_EQ(e.GetText(), c.text);
    }
}

// One class chosen in a file of two: the re-timings and nudges touch the
// caret's sync alone, as always; every class: the whole moment.
TEST(ClassTiming, OnlyEveryClassMovesTheMoment) {
    const std::string text =
        "<SYNC START=1000><P CLASS=KRCC>\r\nka\r\n<SYNC START=1000><P CLASS=ENCC>\r\nA\r\n"
        "<SYNC START=3000><P CLASS=ENCC>\r\nB\r\n";
    ClassChoice choice;
    choice.Reset({{"KRCC", "ko-KR"}, {"ENCC", "en-US"}});
    choice.Choose(1);
    MemoryEditBuffer e;
    e.SetText(text);
    e.SetSel(40, 40);  // the ENCC sync at 1000
    OnShiftSync(e, +100, choice);
    EXPECT_EQ(e.GetText(),
              "<SYNC START=1000><P CLASS=KRCC>\r\nka\r\n<SYNC START=1100><P CLASS=ENCC>\r\nA\r\n"
              "<SYNC START=3000><P CLASS=ENCC>\r\nB\r\n");
    e.SetText(text);
    e.SetSel(40, 40);
    choice.Next();
    ASSERT_TRUE(choice.All());
    OnShiftSync(e, +100, choice);
    EXPECT_EQ(e.GetText(),
              "<SYNC START=1100><P CLASS=KRCC>\r\nka\r\n<SYNC START=1100><P CLASS=ENCC>\r\nA\r\n"
              "<SYNC START=3000><P CLASS=ENCC>\r\nB\r\n");
    // A caption line has no sync: nothing moves.
    e.SetText(text);
    e.SetSel(33, 33);
    OnShiftSync(e, +100, choice);
    RetimeMoment(e, 5);
    EXPECT_EQ(e.GetText(), text);
    EXPECT_FALSE(e.CanUndo());
}

// A waveform mark dragged: the mark's number and its moment's others.
TEST(ClassTiming, RetimeMomentAtAMarksNumber) {
    MemoryEditBuffer e;
    e.SetText("<SYNC START=700>a\r\n<SYNC START=700>b\r\n<SYNC START=7000>c\r\n");
    RetimeMomentAt(e, SyncNumber{31, 34, 700}, 12345);
    EXPECT_EQ(e.GetText(), "<SYNC START=12345>a\r\n<SYNC START=12345>b\r\n<SYNC START=7000>c\r\n");
    EXPECT_EQ(Caret(e), 21 + 12 + 5);  // after the second number, the first written two bytes longer
}

class StillAt final : public IPositionSource {
public:
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return 9000; }
};

TEST(ClassTiming, HeldKeyBlankIsTheChosenClassesBlank) {
    ClassChoice choice;
    choice.Reset({{"KRCC", "ko-KR"}, {"ENCC", "en-US"}});
    choice.Choose(2);
    MemoryEditBuffer e;
    OnReleaseHeldSync(e, StillAt(), 500, choice);
    EXPECT_EQ(e.GetText(), "<SYNC START=8500><P CLASS=KRCC>&nbsp;<P CLASS=ENCC>&nbsp;\r\n");
}

TEST(ClassChoice, ChoicesFollowTheDocumentsClasses) {
    ClassChoice choice;
    EXPECT_EQ(choice.Written(), kKorean);
    EXPECT_EQ(choice.ChoiceCount(), 1);
    choice.Next();
    EXPECT_EQ(choice.Chosen(), 0);  // one class has no "every class" beside it
    EXPECT_EQ(choice.PreviewClass(), "");

    choice.Update({{"KRCC", "ko-KR"}, {"ENCC", "en-US"}});
    EXPECT_EQ(choice.ChoiceCount(), 3);
    EXPECT_EQ(choice.Chosen(), 0);
    EXPECT_EQ(choice.PreviewClass(), "KRCC");
    choice.Next();
    EXPECT_EQ(choice.Written(), std::vector<std::string>{"ENCC"});
    EXPECT_EQ(choice.PreviewClass(), "ENCC");
    // Read again in another order, another case: still English.
    choice.Update({{"encc", ""}, {"KRCC", "ko-KR"}});
    EXPECT_EQ(choice.Chosen(), 0);
    EXPECT_EQ(choice.Written(), std::vector<std::string>{"encc"});
    choice.Next();
    choice.Next();
    EXPECT_TRUE(choice.All());
    EXPECT_EQ(choice.Written(), (std::vector<std::string>{"encc", "KRCC"}));
    EXPECT_EQ(choice.PreviewClass(), "");
    choice.Next();
    EXPECT_EQ(choice.Chosen(), 0);
    choice.Choose(2);
    // A class more: every class stays chosen, now of three.
    choice.Update({{"KRCC", "ko-KR"}, {"ENCC", "en-US"}, {"JPCC", "ja"}});
    EXPECT_TRUE(choice.All());
    EXPECT_EQ(choice.Written().size(), 3u);
    // Down to one: that one.
    choice.Update({{"ENCC", "en-US"}});
    EXPECT_FALSE(choice.All());
    EXPECT_EQ(choice.Written(), std::vector<std::string>{"ENCC"});
    // The chosen class gone: the first.
    choice.Choose(0);
    choice.Update({{"KRCC", "ko-KR"}, {"JPCC", "ja"}});
    EXPECT_EQ(choice.Chosen(), 0);
    choice.Choose(7);  // no such choice: nothing changes
    EXPECT_EQ(choice.Chosen(), 0);
    // A new document starts on its first class.
    choice.Choose(1);
    choice.Reset({{"KRCC", "ko-KR"}, {"JPCC", "ja"}});
    EXPECT_EQ(choice.Chosen(), 0);
}

}  // namespace
}  // namespace cw
