// The Qt side of the subtitle edit control: key dispatch, shortcuts left to
// the window, the text limit on user input, input methods, colours, and the
// byte bookkeeping under the widget's own editing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface.h>
#include <random>
#include <string>
#include <vector>

#include "editor/ui/SubtitleEdit.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"

namespace {

const std::string kGa = "\xB0\xA1";  // 가
const std::string kNa = "\xB3\xAA";  // 나
const QString kGaText = QString(QChar(0xAC00));
const QString kNaText = QString(QChar(0xB098));

class SubtitleEditTest : public ::testing::Test {
protected:
    SubtitleEditTest() {
        edit.resize(400, 300);
        edit.SetSettings(&settings);
        edit.SetActionHandler([this](int action) {
            actions.push_back(action);
            textAtAction.push_back(buffer.GetText());
        });
        buffer.SetMaxTextHandler([this] { ++maxTextCalls; });
    }

    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}, bool repeat = false) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text, repeat);
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text, repeat);
        QApplication::sendEvent(&edit, &release);
    }

    void Compose(const QString& preedit, const QString& commit = {}) {
        QInputMethodEvent e(preedit, {});
        if (!commit.isEmpty()) e.setCommitString(commit);
        QApplication::sendEvent(&edit, &e);
    }

    cw::EditorSettings settings;
    SubtitleEdit edit;
    cw::IEditBuffer& buffer = edit.Buffer();
    std::vector<int> actions;
    std::vector<std::string> textAtAction;
    int maxTextCalls = 0;
};

// What the text says its lines are, against what the control reports.
void ExpectLinesMatchText(const cw::IEditBuffer& buffer) {
    const std::string text = buffer.GetText();
    ASSERT_EQ(buffer.GetLength(), static_cast<int>(text.size()));
    std::vector<int> starts{0};
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(static_cast<int>(i + 2));
    }
    ASSERT_EQ(buffer.GetLineCount(), static_cast<int>(starts.size()));
    for (std::size_t l = 0; l < starts.size(); ++l) {
        const int end = l + 1 < starts.size() ? starts[l + 1] - 2 : static_cast<int>(text.size());
        const int line = static_cast<int>(l);
        ASSERT_EQ(buffer.LineIndex(line), starts[l]) << "line " << l;
        ASSERT_EQ(buffer.LineLength(line), end - starts[l]) << "line " << l;
        ASSERT_EQ(buffer.GetLine(line),
                  text.substr(static_cast<std::size_t>(starts[l]), static_cast<std::size_t>(end - starts[l])));
        ASSERT_EQ(buffer.LineFromChar(starts[l]), line);
    }
}

// ---- key dispatch ----

TEST_F(SubtitleEditTest, KeyDispatch_DefaultTable_ComparesOnlyCtrlAndLeavesTextAlone) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int action;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 0},
        {Qt::Key_F1, ctrl, 2},
        {Qt::Key_F1, Qt::ShiftModifier, 0},
        {Qt::Key_F1, ctrl | Qt::ShiftModifier, 2},
        {Qt::Key_F1, Qt::AltModifier, 0},
        {Qt::Key_F2, Qt::NoModifier, 1},
        {Qt::Key_F2, ctrl, 3},
        {Qt::Key_F3, Qt::NoModifier, 9},
        {Qt::Key_F3, ctrl, 12},
        {Qt::Key_F4, Qt::NoModifier, 10},
        {Qt::Key_F4, ctrl, 11},
        {Qt::Key_F5, Qt::NoModifier, 7},
        {Qt::Key_F5, ctrl, 8},
        {Qt::Key_F6, Qt::NoModifier, 4},
        {Qt::Key_F7, Qt::NoModifier, 6},
        {Qt::Key_F8, Qt::NoModifier, 5},
        {Qt::Key_F9, Qt::NoModifier, 13},
        {Qt::Key_F10, Qt::NoModifier, -1},
        {Qt::Key_F11, Qt::NoModifier, -1},
        {Qt::Key_F12, Qt::NoModifier, -1},
        {Qt::Key_F6, ctrl, -1},
        {Qt::Key_F9, ctrl, -1},
        {Qt::Key_F12, ctrl, -1},
        {Qt::Key_A, Qt::NoModifier, -1},
    };
    buffer.SetText("x");
    buffer.SetSel(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        actions.clear();
        const std::string before = buffer.GetText();
        Press(c.key, c.mods);
        if (c.action < 0) {
            EXPECT_TRUE(actions.empty());
        } else {
            EXPECT_EQ(actions, std::vector<int>{c.action});
        }
        EXPECT_EQ(buffer.GetText(), before);  // the key went on to the widget, which types nothing for it
    }
    EXPECT_FALSE(buffer.GetModify());
}

TEST_F(SubtitleEditTest, KeyDispatch_AutoRepeatFiresEachTime) {
    Press(Qt::Key_F1);
    Press(Qt::Key_F1, Qt::NoModifier, {}, true);
    Press(Qt::Key_F1, Qt::NoModifier, {}, true);
    EXPECT_EQ(actions, (std::vector<int>{0, 0, 0}));
}

TEST_F(SubtitleEditTest, KeyDispatch_CharacterKeyStoredByHand_ActsFirstThenTypes) {
    settings.shortcutKeys[5] = 'A';
    settings.shortcutCtrl[5] = 0;
    buffer.SetText("");
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(actions, std::vector<int>{5});
    EXPECT_EQ(textAtAction, std::vector<std::string>{""});  // the action ran before the widget typed
    EXPECT_EQ(buffer.GetText(), "a");
    EXPECT_TRUE(buffer.GetModify());

    // Shift is not compared: 'A' typed with Shift acts as well.
    Press(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    EXPECT_EQ(actions, (std::vector<int>{5, 5}));
    EXPECT_EQ(buffer.GetText(), "aA");
}

TEST_F(SubtitleEditTest, KeyDispatch_ReadsTheTableAtEveryKeyPress) {
    Press(Qt::Key_F11);
    EXPECT_TRUE(actions.empty());
    settings.shortcutKeys[13] = 122;  // F11, changed after SetSettings
    Press(Qt::Key_F11);
    EXPECT_EQ(actions, std::vector<int>{13});
    settings.shortcutCtrl[13] = 2;  // never matches
    Press(Qt::Key_F11);
    Press(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(actions, std::vector<int>{13});
}

TEST_F(SubtitleEditTest, KeyDispatch_ActionEditingTheTextKeepsItsResult) {
    edit.SetActionHandler([this](int) { buffer.ReplaceSel("<SYNC Start=1000><P Class=KRCC>\r\n", false); });
    buffer.SetText("abc");
    Press(Qt::Key_F1);
    EXPECT_EQ(buffer.GetText(), "<SYNC Start=1000><P Class=KRCC>\r\nabc");
    EXPECT_EQ(buffer.GetCaret(), 33);
}

// ---- shortcuts of the window win over the widget ----

class SubtitleEditWindowTest : public ::testing::Test {
protected:
    SubtitleEditWindowTest() {
        auto* layout = new QVBoxLayout(&window);
        edit = new SubtitleEdit(&window);
        buffer = &edit->Buffer();
        layout->addWidget(edit);
        for (const QKeySequence& key : keys) {
            auto* action = new QAction(&window);
            action->setShortcut(key);
            QObject::connect(action, &QAction::triggered, [this, key] { fired.append(key); });
            window.addAction(action);
        }
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        buffer->SetText("one two\r\nthree");
        buffer->SetSel(4, 4);
    }

    QWidget window;
    SubtitleEdit* edit = nullptr;
    cw::IEditBuffer* buffer = nullptr;
    const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_A),    QKeySequence(Qt::Key_Tab),
                                   QKeySequence(Qt::SHIFT | Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_Left),
                                   QKeySequence(Qt::CTRL | Qt::Key_Z),    QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                                   QKeySequence(Qt::CTRL | Qt::Key_1)};
    QList<QKeySequence> fired;
};

TEST_F(SubtitleEditWindowTest, WithoutAcceleratorKeys_TheWidgetClaimsItsEditingKeys) {
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(buffer->GetText(), "one \ttwo\r\nthree");
    int s = 0, e = 0;
    buffer->GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 15));  // the widget's own select-all
}

TEST_F(SubtitleEditWindowTest, AcceleratorKeys_FireTheWindowActionsInstead) {
    edit->SetAcceleratorKeys(keys);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(fired, (QList<QKeySequence>{keys[1], keys[0], keys[2], keys[3], keys[5]}));
    EXPECT_EQ(buffer->GetText(), "one two\r\nthree");
    int s = 0, e = 0;
    buffer->GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(4, 4));

    // Keys not in the list still belong to the widget.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(buffer->GetText(), "one twox\r\nthree");
    EXPECT_EQ(fired.size(), 5);
}

TEST_F(SubtitleEditWindowTest, AcceleratorDigits_AreTheMainKeyboardsOnly) {
    edit->SetAcceleratorKeys(keys);
    QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_EQ(buffer->GetText(), "one two\r\nthree");  // and the widget types nothing for it
    QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, QList<QKeySequence>{keys[6]});
}

// ---- text limit on what the user types, pastes or composes ----

TEST_F(SubtitleEditTest, TextLimit_TypedKeysGoInWholeAndRaiseTheLimitOnce) {
    int lengthSeen = -1;
    buffer.SetMaxTextHandler([&] {
        ++maxTextCalls;
        lengthSeen = buffer.GetLength();
    });
    buffer.SetLimitText(6);
    buffer.SetText("abcd");
    buffer.SetSel(4, 4);
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(buffer.GetText(), "abcdx");
    EXPECT_EQ(maxTextCalls, 0);
    QTest::keyClick(&edit, Qt::Key_Return);  // a line break is two bytes
    EXPECT_EQ(buffer.GetText(), "abcdx\r\n");
    EXPECT_EQ(buffer.GetLimitText(), 10007);
    EXPECT_EQ(maxTextCalls, 1);
    EXPECT_EQ(lengthSeen, 7);  // reported once the key's text is in
    QTest::keyClick(&edit, Qt::Key_Y);
    QTest::keyClick(&edit, Qt::Key_Z);
    EXPECT_EQ(buffer.GetText(), "abcdx\r\nyz");
    EXPECT_EQ(maxTextCalls, 1);
    // Deleting never reports, nor does a key whose text frees as much as it adds.
    buffer.SetLimitText(3);
    buffer.SetSel(0, 2);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(buffer.GetText(), "cdx\r\nyz");
    EXPECT_EQ(maxTextCalls, 1);
    EXPECT_EQ(buffer.GetLimitText(), 3);
    ExpectLinesMatchText(buffer);
}

// A file loaded above the limit keeps the first key typed into it.
TEST_F(SubtitleEditTest, TextLimit_FirstKeyInALongFileIsKept) {
    buffer.SetLimitText(100000);
    buffer.SetText(std::string(150000, 'a'));
    buffer.SetSel(0, 0);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(buffer.GetLength(), 150001);
    EXPECT_EQ(buffer.GetRange(0, 2), "ba");
    EXPECT_EQ(buffer.GetLimitText(), 160001);
    EXPECT_EQ(maxTextCalls, 1);
}

TEST_F(SubtitleEditTest, TextLimit_PasteGoesInWhole) {
    buffer.SetLimitText(9);
    buffer.SetText("ab");
    buffer.SetSel(2, 2);
    QApplication::clipboard()->setText(QStringLiteral("c\n") + kGaText + kNaText + kGaText);
    buffer.Paste();
    EXPECT_EQ(buffer.GetText(), "abc\r\n" + kGa + kNa + kGa);
    EXPECT_EQ(buffer.GetLimitText(), 11 + 10000);
    EXPECT_EQ(maxTextCalls, 1);
    EXPECT_TRUE(buffer.GetModify());

    // The widget's own paste key goes the same way.
    buffer.SetLimitText(12);
    QApplication::clipboard()->setText(QStringLiteral("xyz\r\nw"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(buffer.GetText(), "abc\r\n" + kGa + kNa + kGa + "xyz\r\nw");
    EXPECT_EQ(buffer.GetLimitText(), 17 + 10000);
    EXPECT_EQ(maxTextCalls, 2);
    ExpectLinesMatchText(buffer);
}

TEST_F(SubtitleEditTest, Paste_ForeignLineBreaksBecomeCrLfAndTextEndsAtNul) {
    buffer.SetLimitText(0);
    QApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc\rd") + QChar(0x2029) + QStringLiteral("e") + QChar(0) +
                                       QStringLiteral("lost"));
    buffer.Paste();
    EXPECT_EQ(buffer.GetText(), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST_F(SubtitleEditTest, Copy_GivesReadableTextThatPastesBackToTheSameBytes) {
    const std::string text = kGa + "\r\nx\ry\x80" + kNa;
    buffer.SetText(text);
    buffer.SetSel(0, -1);
    buffer.Copy();
    EXPECT_EQ(QApplication::clipboard()->text().left(2), kGaText + QStringLiteral("\n"));
    buffer.SetText("");
    buffer.Paste();
    EXPECT_EQ(buffer.GetText(), text);
}

// ---- input methods ----

TEST_F(SubtitleEditTest, InputMethod_CompositionChangesNothingUntilCommitted) {
    buffer.SetText("ab");
    buffer.SetSel(1, 1);
    Compose(QString(QChar(0x3131)));  // ㄱ being composed
    EXPECT_EQ(buffer.GetText(), "ab");
    EXPECT_EQ(buffer.GetLength(), 2);
    EXPECT_FALSE(buffer.GetModify());
    Compose(kGaText);  // 가 being composed
    EXPECT_FALSE(buffer.GetModify());
    Compose({}, kGaText);
    EXPECT_EQ(buffer.GetText(), "a" + kGa + "b");
    EXPECT_EQ(buffer.GetCaret(), 3);
    EXPECT_TRUE(buffer.GetModify());
    EXPECT_TRUE(actions.empty());
    ExpectLinesMatchText(buffer);
}

TEST_F(SubtitleEditTest, InputMethod_CommitGoesInWholeAndCompositionGoesOn) {
    buffer.SetLimitText(5);
    buffer.SetText("ab");
    buffer.SetSel(2, 2);
    Compose(QString(QChar(0x3134)), kGaText + kNaText);  // commits 가나 while composing ㄴ
    EXPECT_EQ(buffer.GetText(), "ab" + kGa + kNa);
    EXPECT_EQ(buffer.GetLimitText(), 10006);
    EXPECT_EQ(maxTextCalls, 1);
    EXPECT_TRUE(edit.Composing());
    Compose({}, kNaText);
    EXPECT_EQ(buffer.GetText(), "ab" + kGa + kNa + kNa);
    EXPECT_FALSE(edit.Composing());
    EXPECT_EQ(maxTextCalls, 1);
}

// A stand-in for the input method: it composes what Compose shows and, as
// the input methods in use do on a reset, commits it where it was typed:
// at once (fcitx5), or in messages of its own a little later, the shown
// syllable cleared first (ibus); a broken one never answers.
class SubtitleEditCompositionTest : public SubtitleEditTest {
protected:
    enum class Commits { AtOnce, Later, Never };

    SubtitleEditCompositionTest() {
        edit.SetCompositionReset([this] {
            ++resets;
            switch (commits) {
                case Commits::AtOnce:
                    SendCommit();
                    break;
                case Commits::Later:
                    QTimer::singleShot(5, &edit, [this] { Compose({}); });
                    QTimer::singleShot(10, &edit, [this] { SendCommit(); });
                    break;
                case Commits::Never:
                    break;
            }
        });
    }

    void SendCommit() {
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(pending);
        pending.clear();
        QApplication::sendEvent(&edit, &commit);
    }

    void Show(const QString& syllable) {
        pending = syllable;
        Compose(syllable);
    }

    void ClickAtOffset(int offset) {
        const int caret = buffer.GetCaret();
        buffer.SetSel(offset, offset);
        const QPoint at = edit.cursorRect().center();
        buffer.SetSel(caret, caret);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, at);
    }

    Commits commits = Commits::AtOnce;
    QString pending;
    int resets = 0;
};

const QString kHanText = QString(QChar(0xD55C));  // 한
const std::string kHan = "\xC7\xD1";

TEST_F(SubtitleEditCompositionTest, Click_CommitsTheSyllableWhereItWasTypedThenMovesTheCaret) {
    edit.show();
    for (const Commits how : {Commits::AtOnce, Commits::Later}) {
        SCOPED_TRACE(how == Commits::AtOnce ? "commits at once" : "commits later");
        commits = how;
        resets = 0;
        buffer.SetText("AB");
        buffer.SetSel(1, 1);
        Show(kHanText);
        ASSERT_TRUE(edit.Composing());
        ClickAtOffset(0);
        EXPECT_EQ(resets, 1);
        EXPECT_FALSE(edit.Composing());
        EXPECT_EQ(buffer.GetText(), "A" + kHan + "B");
        EXPECT_EQ(buffer.GetCaret(), 0);
        EXPECT_TRUE(buffer.GetModify());
        QTest::keyClick(&edit, Qt::Key_X);
        EXPECT_EQ(buffer.GetText(), "xA" + kHan + "B");

        // Committed once: nothing is left to finish, and a click without a
        // composition does not disturb the input method.
        edit.FinishComposition();
        ClickAtOffset(2);
        QTest::qWait(30);
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(buffer.GetText(), "xA" + kHan + "B");
        EXPECT_EQ(buffer.GetCaret(), 2);
    }
}

// A command or the close box finishes the composition before it acts: with
// an input method that commits later, the syllable is in the text when
// FinishComposition returns. One that never answers is given up on.
TEST_F(SubtitleEditCompositionTest, Finish_WaitsForALaterCommitButNotForever) {
    commits = Commits::Later;
    buffer.SetText("AB");
    buffer.SetSel(2, 2);
    Show(kHanText);
    edit.FinishComposition();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(edit.Composing());
    EXPECT_EQ(buffer.GetText(), "AB" + kHan);
    QTest::qWait(30);
    EXPECT_EQ(buffer.GetText(), "AB" + kHan);

    commits = Commits::Never;
    Show(kNaText);
    QElapsedTimer waited;
    waited.start();
    edit.FinishComposition();
    EXPECT_LT(waited.elapsed(), 2000);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(buffer.GetText(), "AB" + kHan);
}

// A key the input method passes on while it composes (one it has no use
// for) sees the syllable in the text.
TEST_F(SubtitleEditCompositionTest, KeyPassedOn_FindsTheSyllableCommitted) {
    buffer.SetText("");
    Show(kHanText);
    Press(Qt::Key_F1);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(textAtAction.size(), 1u);
    EXPECT_EQ(textAtAction[0], kHan);
}

// Shift goes on to the widget while the input method composes a double
// consonant: the syllable stays open.
TEST_F(SubtitleEditCompositionTest, ModifierPassedOn_LeavesTheCompositionOpen) {
    buffer.SetText("");
    Show(kHanText);
    for (const int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) Press(key);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(edit.Composing());
    EXPECT_EQ(buffer.GetText(), "");
}

// The input method hands a key it has no use for (the comma) back through
// the window system's queue, and then shows the next syllable straight
// away: the comma goes in first, and the syllable after it.
TEST_F(SubtitleEditCompositionTest, KeyQueuedByTheInputMethod_GoesInBeforeItsNextComposition) {
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    buffer.SetText("A");
    buffer.SetSel(1, 1);
    const QString ja = QString(QChar(0xC790));     // 자
    const QString jieut = QString(QChar(0x3148));  // ㅈ, its first key
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        edit.windowHandle(), QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
    Show(jieut);
    Show(ja);
    Compose({}, ja);
    QApplication::processEvents();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(buffer.GetText(), "A,\xC0\xDA");
}

// A whole new text, set while a syllable shows, leaves nothing to finish: the
// syllable is not committed into it later.
TEST_F(SubtitleEditCompositionTest, SetText_EndsTheComposition) {
    buffer.SetText("AB");
    Show(kHanText);
    ASSERT_TRUE(edit.Composing());
    buffer.SetText("CD");
    EXPECT_FALSE(edit.Composing());
    edit.FinishComposition();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(buffer.GetText(), "CD");
}

// ---- characters CP949 cannot hold ----

TEST_F(SubtitleEditTest, Emoji_TypedIsKeptAsCharacterReference) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    buffer.SetText("a");
    buffer.SetSel(1, 1);
    Press(Qt::Key_unknown, Qt::NoModifier, emoji);
    EXPECT_EQ(buffer.GetText(), "a&#128512;");
    EXPECT_EQ(buffer.GetLength(), 10);
    EXPECT_EQ(buffer.LineLength(0), 10);
    EXPECT_EQ(buffer.GetCaret(), 10);
    buffer.SetSel(5, 5);  // inside the reference: its start
    EXPECT_EQ(buffer.GetCaret(), 1);
    EXPECT_EQ(buffer.GetRange(0, 4), "a");

    // It counts its full size against the limit.
    buffer.SetLimitText(15);
    buffer.SetSel(10, 10);
    Press(Qt::Key_unknown, Qt::NoModifier, emoji);
    EXPECT_EQ(buffer.GetText(), "a&#128512;&#128512;");
    EXPECT_EQ(buffer.GetLimitText(), 19 + 10000);
    EXPECT_EQ(maxTextCalls, 1);
}

TEST_F(SubtitleEditTest, CtrlWithAKeypadDigit_TypesNothing) {
    buffer.SetText("");
    Press(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("1"));
    Press(Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, QStringLiteral("2"));
    EXPECT_EQ(buffer.GetText(), "");
    Press(Qt::Key_3, Qt::KeypadModifier, QStringLiteral("3"));
    EXPECT_EQ(buffer.GetText(), "3");
    // Not even at the limit: nothing was about to be typed.
    buffer.SetLimitText(1);
    Press(Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("4"));
    EXPECT_EQ(maxTextCalls, 0);
}

TEST_F(SubtitleEditTest, ShiftEnter_BreaksTheLineLikeEnter) {
    buffer.SetText("ab");
    buffer.SetSel(1, 1);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(buffer.GetText(), "a\r\n\r\nb");
    EXPECT_EQ(buffer.GetCaret(), 5);
}

// The widget has no position between the CR and the LF of a line break.
TEST_F(SubtitleEditTest, SetSel_BetweenCrAndLf_MeansTheEndOfTheLine) {
    buffer.SetText("ab\r\ncd");
    buffer.SetSel(3, 3);
    EXPECT_EQ(buffer.GetCaret(), 2);
    buffer.SetSel(0, 3);
    int s = 0, e = 0;
    buffer.GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 2));
    EXPECT_EQ(buffer.GetRange(0, 3), "ab\r");  // ranges are bytes and may end anywhere
    EXPECT_EQ(buffer.LineFromChar(3), 0);
}

// ---- the bookkeeping under the widget's own editing ----

TEST_F(SubtitleEditTest, ByteBookkeeping_FollowsEveryKindOfEdit) {
    std::mt19937 random(20261222);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    buffer.SetLimitText(0);
    buffer.SetText("<SYNC Start=1000><P Class=KRCC>\r\n" + kGa + kNa + "\r\n\r\nx\ry\r\n\x81\x41\xC9\xA1");
    for (int step = 0; step < 400; ++step) {
        const int length = buffer.GetLength();
        const int op = pick(11);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        switch (op) {
            case 0:
                QTest::keyClick(&edit, static_cast<Qt::Key>(Qt::Key_A + pick(26)));
                break;
            case 1:
                QTest::keyClick(&edit, Qt::Key_Return);
                break;
            case 2:
                QTest::keyClick(&edit, Qt::Key_Backspace);
                break;
            case 3:
                QTest::keyClick(&edit, Qt::Key_Delete);
                break;
            case 4:
                Compose({}, pick(2) ? kGaText : kNaText + kGaText);
                break;
            case 5:
                buffer.SetSel(pick(length + 1), pick(length + 1));
                break;
            case 6:
                buffer.ReplaceSel(pick(2) ? "\r\n" + kGa + "\r\n" : "z\n\r", pick(2) == 0);
                break;
            case 7:
                QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
                break;  // the widget's undo
            case 8:
                QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
                break;  // and redo
            case 9:
                buffer.Cut();
                break;
            case 10:
                buffer.Paste();
                break;
        }
        ExpectLinesMatchText(buffer);
        if (HasFatalFailure()) return;
    }
}

// A lone CR brought next to a lone LF makes a CR LF, which is a line break
// in the text; the widget must break its line there too.
TEST_F(SubtitleEditTest, LoneCrMeetingLoneLf_BecomesALineBreakAsInTheMemoryBuffer) {
    struct Case {
        const char* text;
        int at;
        const char* insert;
    };
    const Case cases[] = {{"x\ny", 1, "\r"}, {"x\ry", 2, "\nz"}, {"a\r", 2, "\n\r\n\n"}, {"\n\n", 0, "\r\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cw::MemoryEditBuffer memory(c.text);
        buffer.SetText(c.text);
        for (cw::IEditBuffer* each : {static_cast<cw::IEditBuffer*>(&memory), &buffer}) {
            each->SetSel(c.at, c.at);
            each->ReplaceSel(c.insert, false);
        }
        EXPECT_EQ(buffer.GetText(), memory.GetText());
        // The widget has no place between CR and LF: its caret goes after the LF.
        const std::string text = memory.GetText();
        const int caret = memory.GetCaret();
        const bool insideBreak = caret > 0 && text.compare(static_cast<std::size_t>(caret) - 1, 2, "\r\n") == 0;
        EXPECT_EQ(buffer.GetCaret(), insideBreak ? caret + 1 : caret);
        ASSERT_EQ(buffer.GetLineCount(), memory.GetLineCount());
        for (int line = 0; line < memory.GetLineCount(); ++line)
            EXPECT_EQ(buffer.LineIndex(line), memory.LineIndex(line));
    }

    // Deleting what stood between them joins them; one undo takes both back.
    buffer.SetText("a\rX\nb");
    buffer.SetSel(2, 2);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(buffer.GetText(), "a\r\nb");
    EXPECT_EQ(buffer.GetLineCount(), 2);
    EXPECT_EQ(buffer.LineIndex(1), 3);
    buffer.Undo();
    EXPECT_EQ(buffer.GetText(), "a\rX\nb");
    EXPECT_EQ(buffer.GetLineCount(), 1);
}

// A zero byte shows as its stand-in, with a width of its own; the keys, the
// input method and undo work beside it as beside any character, and the
// widget never holds the zero itself.
TEST_F(SubtitleEditTest, ZeroByte_ShowsAsAStandInThatKeysTypeBesideAndDelete) {
    const std::string z(1, '\0');
    for (const cw::ITextCodec* codec : {&cw::Cp949Codec(), &cw::Utf8Codec()}) {
        SCOPED_TRACE(codec == &cw::Cp949Codec() ? "CP949" : "UTF-8");
        buffer.SetCodec(*codec);
        const std::string ga = cw::FromUtf8("가", *codec);
        const std::string na = cw::FromUtf8("나", *codec);
        const int g = static_cast<int>(ga.size());
        buffer.SetText("a" + z + ga + "\r\n" + z);
        const QChar standIn(codec->StandIn(0));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("a") + standIn + kGaText + QLatin1Char('\n') + standIn);
        QTextCursor c = edit.textCursor();
        c.setPosition(1);
        const int before = edit.cursorRect(c).left();
        c.setPosition(2);
        EXPECT_GT(edit.cursorRect(c).left(), before);

        buffer.SetSel(1, 1);
        QTest::keyClick(&edit, Qt::Key_X);
        EXPECT_EQ(buffer.GetText(), "ax" + z + ga + "\r\n" + z);
        QTest::keyClick(&edit, Qt::Key_Right);
        EXPECT_EQ(buffer.GetCaret(), 3);
        Compose({}, kNaText);
        EXPECT_EQ(buffer.GetText(), "ax" + z + na + ga + "\r\n" + z);
        buffer.SetSel(2, 2);
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_EQ(buffer.GetText(), "ax" + na + ga + "\r\n" + z);
        QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(buffer.GetText(), "ax" + na + ga + "\r\n");
        ExpectLinesMatchText(buffer);
        buffer.Undo();
        buffer.Undo();
        EXPECT_EQ(buffer.GetText(), "ax" + z + na + ga + "\r\n" + z);
        EXPECT_EQ(buffer.GetLength(), 6 + 2 * g);
        ExpectLinesMatchText(buffer);
        EXPECT_FALSE(edit.toPlainText().contains(QChar(0)));
    }
}

TEST_F(SubtitleEditTest, ModificationMark_SetByTheWidgetsOwnEditing) {
    buffer.SetText("abc");
    buffer.SetSel(3, 3);
    QTest::keyClick(&edit, Qt::Key_D);
    EXPECT_TRUE(buffer.GetModify());
    buffer.SetModify(false);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(buffer.GetText(), "abc");
    EXPECT_TRUE(buffer.GetModify());
    buffer.SetModify(false);
    buffer.SetSel(0, 1);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(buffer.GetText(), "bc");
    EXPECT_TRUE(buffer.GetModify());
    buffer.SetModify(false);
    buffer.SetSel(2, 2);
    buffer.Copy();
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_FALSE(buffer.GetModify());
}

TEST_F(SubtitleEditTest, ReplaceSelWithoutUndo_SurvivesTheWidgetsUndoKey) {
    buffer.SetText("abc");
    buffer.SetSel(3, 3);
    QTest::keyClick(&edit, Qt::Key_D);
    buffer.ReplaceSel("\t", false);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(buffer.GetText(), "abcd\t");
    EXPECT_FALSE(buffer.CanUndo());
}

// ---- painting ----

TEST_F(SubtitleEditTest, Colours_ReadFromTheSettingsAtEveryPaint) {
    settings.backColor = {300, 0, 256};  // low 8 bits only: 44, 0, 0
    settings.textColor = {0, 0, 255};
    QFont font = edit.font();
    font.setPixelSize(48);
    edit.setFont(font);
    buffer.SetText("MMMM");
    auto grabViewport = [&] { return edit.viewport()->grab().toImage(); };
    QImage image = grabViewport();
    const QPoint empty(image.width() - 5, image.height() - 5);
    EXPECT_EQ(image.pixelColor(empty), QColor(44, 0, 0));
    bool textSeen = false;
    for (int y = 0; y < image.height() && !textSeen; ++y) {
        for (int x = 0; x < image.width() && !textSeen; ++x) textSeen = image.pixelColor(x, y) == QColor(0, 0, 255);
    }
    EXPECT_TRUE(textSeen);

    // No copy is kept: a change shows at the next paint.
    settings.backColor = {10, 200, 30};
    image = grabViewport();
    EXPECT_EQ(image.pixelColor(empty), QColor(10, 200, 30));
}

TEST_F(SubtitleEditTest, SetRedrawAndScrollCaret) {
    edit.show();
    std::string text;
    for (int i = 0; i < 500; ++i) text += "line\r\n";
    buffer.SetText(text);
    buffer.SetRedraw(false);
    EXPECT_FALSE(edit.updatesEnabled());
    buffer.SetSel(buffer.GetLength(), buffer.GetLength());
    edit.verticalScrollBar()->setValue(0);
    buffer.SetRedraw(true);
    EXPECT_TRUE(edit.updatesEnabled());
    buffer.ScrollCaret();
    EXPECT_GT(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum() - 5);
}

TEST_F(SubtitleEditTest, Widget_HasNoWrapNoFrameAndBothScrollBars) {
    EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(edit.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(buffer.GetLimitText(), 30000);
}

}  // namespace
