// F9 on real libmpv: whatever shape the text is in, the preview shows the
// caption of the caret's line, read back from the engine's sub-text.
#include <gtest/gtest.h>
#include <mpv/client.h>

#include <QTest>
#include <string>

#include "editor/ui/CCuewrightView.h"
#include "platform/TextCodec.h"
#include "player/mpv/MpvMediaControl.h"
#include "tests/common/TempDir.h"
#include "tests/player/MapProfile.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

// The engine generates this picture itself, so the tests need no clip on disk. It lasts 5 seconds,
// and the captions waited for must appear within that time.
constexpr const char* kClip = "av://lavfi:testsrc=duration=5:size=160x120:rate=25";

// Reads the caption the engine shows now. Without an mpv control it returns a text no caption
// equals, so a failed wait tells the reason; a property that cannot be read counts as empty. The
// string belongs to mpv, so it is copied before mpv_free releases it.
std::string SubText(CCuewrightView& view) {
    auto* control = dynamic_cast<cw::MpvMediaControl*>(&view.player.mediaControl());
    if (!control) return "(no engine)";
    char* text = mpv_get_property_string(control->Handle(), "sub-text");
    std::string result = text ? text : "";
    mpv_free(text);
    return result;
}

// A view whose player runs the real engine, silent and unseen, and opens
// the test clip.
struct EngineView {
    // The order matters: the runtime directory is redirected and the message catcher is in place
    // before the view is built, and being last, the view is destroyed while all of them still
    // exist.
    cw::test::TempDir dir;
    cw::test::EnvOverride runtime{"XDG_RUNTIME_DIR", dir.MakeDir("run")};
    cw::test::MessageCatcher messages;
    cw::test::MapProfile profile;
    CCuewrightView view{profile, nullptr,
                        [](CPlayer::PostToUi post) {
                            auto control = std::make_unique<cw::MpvMediaControl>(std::move(post));
                            control->Create({"null", "null", 5000, {}});
                            return CPlayer::Media{std::move(control), nullptr};
                        },
                        [](QWidget*, cw::MediaFilter) { return std::optional<std::string>(kClip); }};
    EngineView() { view.OnInitialUpdate(); }
};

TEST(PreviewEngine, EveryShapeOfText_ShowsTheCaptionOfTheCaretLine) {
    EngineView engine;
    CCuewrightView& view = engine.view;
    const cw::test::MessageCatcher& messages = engine.messages;

    const std::string first = "\xC3\xB9\xC2\xB0";   // 첫째, CP949
    const std::string second = "\xB5\xD1\xC2\xB0";  // 둘째
    const std::string body =
        "<SYNC Start=500><P Class=KRCC>" + first + "\r\n<SYNC Start=1200><P Class=KRCC>" + second + "\r\n";
    const struct {
        const char* what;
        std::string text;
        std::string shown;  // UTF-8
        // The cases are CP949 unless they name another codec, as the last one does. The expected
        // text is UTF-8 throughout, so an undecodable byte such as 0x80 is expected as U+FFFD, the
        // bytes EF BF BD.
        const cw::ITextCodec& codec = cw::Cp949Codec();
    } cases[] = {
        {"body only", body, "둘째"},
        {"leading blank line", "\r\n<SAMI>\r\n<BODY>\r\n" + body + "</BODY>\r\n</SAMI>\r\n", "둘째"},
        {"leading comment", "<!-- draft -->\r\n<SAMI><BODY>\r\n" + body, "둘째"},
        {"lower-case tags",
         "<sami><body>\r\n<sync start=500><p class=krcc>" + first + "\r\n<sync start=1200><p class=krcc>" + second +
             "\r\n</body></sami>\r\n",
         "둘째"},
        {"one invalid byte",
         "<SAMI><BODY>\r\n<SYNC Start=500><P Class=KRCC>" + first + "\x80\r\n<SYNC Start=1200><P Class=KRCC>" + second +
             "\x80!\r\n",
         "둘째\xEF\xBF\xBD!"},
        {"a UTF-8 document",
         "<SAMI><BODY>\r\n<SYNC Start=500><P Class=KRCC>첫째\r\n<SYNC Start=1200><P Class=KRCC>둘째\r\n", "둘째",
         cw::Utf8Codec()},
    };
    view.Commands().Run("media/open");
    ASSERT_TRUE(view.player.WindowExists());
    for (const auto& c : cases) {
        cw::SetTextAs(view.subtitleEdit.Buffer(), c.text, c.codec);
        // Puts the caret at the start of the line holding the second sync, wherever the case's
        // wrapping moved it.
        const int caretLine = view.subtitleEdit.Buffer().LineIndex(view.subtitleEdit.Buffer().LineFromChar(
            static_cast<int>(view.subtitleEdit.Buffer().GetText().rfind("1200"))));
        view.subtitleEdit.Buffer().SetSel(caretLine, caretLine);
        // The second sync is at 1200 ms, so it is reached one second into the preview. The first
        // caption, at 500, comes up before it, which is why the check below waits for a match and
        // does not read once.
        view.Commands().Run("media/play-edited");  // plays from 0.2 s
        ASSERT_TRUE(view.player.WindowExists()) << c.what;
        EXPECT_TRUE(QTest::qWaitFor([&] { return SubText(view) == c.shown; }, 3000))
            << c.what << ": shows \"" << SubText(view) << "\" at " << view.player.GetPositionMs() << " ms";
    }
    EXPECT_TRUE(messages.seen.empty());
}

// The shown lines without the blanks at their ends, which the engine keeps
// from the source's line breaks.
std::string ShownLines(CCuewrightView& view) {
    std::string text = SubText(view);
    // Each pass takes one blank before a line break and searches again, so a run shrinks to
    // nothing: two blanks and a break become one blank and a break, then the break alone. A blank
    // at the very end, with no break after it, stays.
    for (std::size_t at; (at = text.find(" \n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// A file of two classes shows the class the timing keys write, or both
// stacked with every class chosen.
TEST(PreviewEngine, TwoClasses_ShowTheChosenClassOrBoth) {
    EngineView engine;
    CCuewrightView& view = engine.view;
    const cw::test::MessageCatcher& messages = engine.messages;
    cw::SetTextAs(view.subtitleEdit.Buffer(),
                  "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n"
                  ".ENCC {Name:English; lang:en-US;}\r\n--></STYLE></HEAD><BODY>\r\n"
                  "<SYNC Start=100><P Class=KRCC>첫째\r\n<P Class=ENCC>First\r\n"
                  "<SYNC Start=4000><P Class=KRCC>&nbsp;<P Class=ENCC>&nbsp;\r\n</BODY></SAMI>\r\n",
                  cw::Utf8Codec());
    // The choices come from the class definitions in the text, so they are read again after the
    // text is replaced. Two classes give three choices: each alone, then both.
    view.ReadClassesNow();
    ASSERT_EQ(view.TimingClasses().ChoiceCount(), 3);
    view.Commands().Run("media/open");
    ASSERT_TRUE(view.player.WindowExists());
    const char* shown[] = {"첫째", "First", "첫째\nFirst"};
    for (int choice = 0; choice < 3; ++choice) {
        view.ChooseClass(choice);
        // The caret is at the top of the text, on no sync line. The captions stay up from 100 to
        // 4000 ms, which gives the wait below time to see them.
        view.subtitleEdit.Buffer().SetSel(0, 0);
        view.Commands().Run("media/play-edited");
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownLines(view) == shown[choice]; }, 3000))
            << choice << ": shows \"" << SubText(view) << "\" at " << view.player.GetPositionMs() << " ms";
    }
    EXPECT_TRUE(messages.seen.empty());
}

}  // namespace
