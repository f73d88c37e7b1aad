/*
 * Drives four Qt dialogs through their own widgets (font tag, layout code, batch correction and
 * export) and checks what they show and what their `fields` or `choice` hold afterwards. Most
 * tests build a dialog on the stack, set widgets or send keys, close it with accept(), reject() or
 * a key, and then read result() and the fields. The static Run calls return only once their dialog
 * has closed, so those tests first construct a ModalDriver, whose timer works the open dialog. An
 * accept() that is refused shows a message box, and a MessageCatcher that is already alive records
 * and closes it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtText.h"
#include "sami/export/ExportWriter.h"
#include "sami/ui/BatchCorrectionDialog.h"
#include "sami/ui/ExportDialog.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "settings/EditorSettings.h"
#include "tests/ui/DialogTestSupport.h"

namespace cw {
namespace {

// The texts come back in list order with blanks untouched, so comparing the result also checks
// order, duplicates and leading spaces.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int k = 0; k < combo->count(); ++k) {
        items.append(combo->itemText(k));
    }
    return items;
}

// Pads each number to two digits with a zero: 6 gives "06" and 32 gives "32", 27 entries in all.
// Both dialogs with a size list are compared against this.
QStringList Sizes() {
    QStringList sizes;
    for (int n = 6; n <= 32; ++n) {
        sizes.append(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    return sizes;
}

// Hangul syllables in code order, the order that both face lists must show.
const QStringList kSortedFaces = {"견명조", "굴림", "돋움", "명조", "바탕", "신명조"};

// Widgets cannot be constructed before a QApplication exists, so the suite hook makes one before
// the first test. EnsureApplication() keeps an application that is already there.
class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureApplication(); }
};

TEST_F(DialogTest, FontDialog_ListsExactlyItsItemsSortedWithTheColoursLeadingBlanks) {
    FontTagDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("폰트 태그 설정"));
    EXPECT_EQ(Items(dialog.faceCombo()), kSortedFaces);
    EXPECT_EQ(Items(dialog.sizeCombo()), Sizes());
    // The blanks are part of the item texts and reach the fields as they are. A blank sorts before
    // letters, which puts "white" last. The layout dialog lists the same colours without blanks.
    EXPECT_EQ(Items(dialog.colorCombo()), (QStringList{" black", " blue", " red", "white"}));
    EXPECT_TRUE(dialog.faceCombo()->isEditable());
    EXPECT_EQ(dialog.boldCheck()->text(), QStringLiteral("굵게"));
    EXPECT_EQ(dialog.italicCheck()->text(), QStringLiteral("기울임 체"));
    QStringList labels;
    // findChildren() walks the children in the order they were added, so this comparison also
    // fixes the order in which the labels are created.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels.append(label->text());
    }
    EXPECT_EQ(labels, (QStringList{"자막 글꼴", "글꼴 크기", "자막 색"}));
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        buttons.append(button->text());
    }
    EXPECT_EQ(buttons, (QStringList{"확인", "취소"}));
    // The default button is the one that Enter presses.
    EXPECT_TRUE(dialog.findChild<QPushButton*>("ok")->isDefault());
}

TEST_F(DialogTest, FontDialog_SelectsTheFirstItemBeginningWithTheStoredTextOrShowsItAsTyped) {
    EditorSettings settings;  // face "돋움체" is no item; size "12"; colour "white"
    FontTagDialog dialog;
    dialog.LoadFrom(settings);
    // The match runs one way only: an item must begin with the stored text. The item "돋움" is
    // shorter than the stored "돋움체", so nothing is selected and the stored text is shown as typed.
    EXPECT_EQ(dialog.faceCombo()->currentIndex(), -1);
    EXPECT_EQ(dialog.faceCombo()->currentText(), QStringLiteral("돋움체"));
    EXPECT_EQ(dialog.sizeCombo()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(dialog.colorCombo()->currentText(), QStringLiteral("white"));
    EXPECT_FALSE(dialog.boldCheck()->isChecked());

    // Each of these is only a beginning. "굴" finds "굴림"; "1" skips "06" to "09" and finds "10"; "
    // BL" finds " black" ahead of " blue", which shows that case is ignored while the leading
    // blank counts.
    settings.fontTag.face = "굴";
    settings.fontTag.size = "1";
    settings.fontTag.color = " BL";
    settings.fontTag.bold = 1;
    settings.fontTag.italic = 7;  // any non-zero value ticks the box
    dialog.LoadFrom(settings);
    EXPECT_EQ(dialog.faceCombo()->currentText(), QStringLiteral("굴림"));
    EXPECT_EQ(dialog.sizeCombo()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(dialog.colorCombo()->currentText(), QStringLiteral(" black"));
    EXPECT_TRUE(dialog.boldCheck()->isChecked());
    EXPECT_TRUE(dialog.italicCheck()->isChecked());
}

TEST_F(DialogTest, FontDialog_OkReadsTypedTextAsTypedWithoutAddingItToTheList) {
    FontTagDialog dialog;
    dialog.LoadFrom(EditorSettings{});
    dialog.show();
    dialog.activateWindow();
    // Focus takes effect only in the active window, and the key presses below are meant for a
    // focused edit. If the window never becomes active, the test ends here instead of failing
    // later for a less clear reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.faceCombo()->setFocus();
    dialog.faceCombo()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.faceCombo()->lineEdit(), "Noto Sans");
    dialog.sizeCombo()->setFocus();
    dialog.sizeCombo()->lineEdit()->clear();
    QTest::keyClicks(dialog.sizeCombo()->lineEdit(), "1");  // no completion to "10"
    // Index 1 is " blue", and its leading blank is expected in the field below.
    dialog.colorCombo()->setCurrentIndex(1);
    dialog.italicCheck()->setChecked(true);
    // Called directly instead of through the button; the fields are read from the widgets by the
    // time it returns.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fields.face, "Noto Sans");
    EXPECT_EQ(dialog.fields.size, "1");
    EXPECT_EQ(dialog.fields.color, " blue");
    // A ticked box reads as 1. LoadFrom() turns any non-zero number into a tick, so a stored 7
    // would come back as 1.
    EXPECT_EQ(dialog.fields.italic, 1);
    EXPECT_EQ(dialog.fields.bold, 0);
    // Six is the length of kSortedFaces: "Noto Sans" went into the field but not into the list.
    EXPECT_EQ(dialog.faceCombo()->count(), 6);
}

TEST_F(DialogTest, FontDialog_RunGivesTheFieldsAfterOkAndNothingAfterCancel) {
    EditorSettings settings;
    settings.fontTag.face = "바탕";
    {
        // Has to exist before Run is called, because Run blocks until the dialog closes and only
        // the driver's timer can press a button meanwhile. The enclosing block ends this driver
        // before the next one starts.
        test::ModalDriver<FontTagDialog> driver([](FontTagDialog* dialog) {
            dialog->boldCheck()->setChecked(true);
            dialog->findChild<QPushButton*>("ok")->click();
        });
        const auto fields = FontTagDialog::Run(nullptr, settings);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->face, "바탕");
        // The size was never touched, so this is the default from EditorSettings, passed through
        // the dialog.
        EXPECT_EQ(fields->size, "12");
        EXPECT_EQ(fields->bold, 1);
        EXPECT_FALSE(driver.timedOut);
    }
    {
        test::ModalDriver<FontTagDialog> driver([](FontTagDialog* dialog) {
            dialog->boldCheck()->setChecked(true);
            dialog->findChild<QPushButton*>("cancel")->click();
        });
        // The box was ticked before Cancel, so an empty result means that the edit was dropped.
        // The check of `driven` below shows that the dialog did open and was handed to the lambda.
        EXPECT_FALSE(FontTagDialog::Run(nullptr, settings).has_value());
        EXPECT_TRUE(driver.driven);
    }
}

// Nothing is loaded here: the starting values come from the constructor alone, unlike the font
// dialog, which takes its values from the settings.
TEST_F(DialogTest, LayoutDialog_HasNoTitleBarAndOpensWithTheFixedValues) {
    LayoutCodeDialog dialog;
    // Without a title bar there is no caption to read, so the heading is a label inside the
    // dialog. That label therefore comes first in the label list at the end of this test.
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.findChild<QLabel*>("heading")->text(), QStringLiteral("레이아웃 코드 설정"));
    EXPECT_EQ(dialog.titleEdit()->text(), QString());
    EXPECT_EQ(dialog.faceCombo()->currentText(), QStringLiteral("굴림"));
    EXPECT_EQ(dialog.sizeCombo()->currentText(), QStringLiteral("09"));
    EXPECT_EQ(dialog.colorCombo()->currentText(), QStringLiteral("white"));
    EXPECT_EQ(dialog.styleCombo()->currentText(), QStringLiteral("normal"));
    EXPECT_EQ(Items(dialog.faceCombo()), kSortedFaces);
    EXPECT_EQ(Items(dialog.sizeCombo()), Sizes());
    EXPECT_EQ(Items(dialog.colorCombo()), (QStringList{"black", "blue", "red", "white"}));
    EXPECT_EQ(Items(dialog.styleCombo()), (QStringList{"BOLD", "normal"}));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels.append(label->text());
    }
    EXPECT_EQ(labels,
              (QStringList{"레이아웃 코드 설정", "자막 타이틀", "자막 글꼴", "글꼴 크기", "자막 색", "스타일"}));
}

// The keys go to a child edit and not to the dialog, so these cases cover the whole way from the
// focused field to the dialog's confirm or cancel.
TEST_F(DialogTest, LayoutDialog_EnterConfirmsAndEscapeCancelsFromTheKeyboard) {
    {
        LayoutCodeDialog dialog;
        dialog.show();
        dialog.titleEdit()->setFocus();
        QTest::keyClicks(dialog.titleEdit(), "My title");
        QTest::keyClick(dialog.titleEdit(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.fields.title, "My title");
        EXPECT_EQ(dialog.fields.face, "굴림");
    }
    {
        LayoutCodeDialog dialog;
        dialog.show();
        dialog.styleCombo()->setFocus();
        dialog.styleCombo()->setEditText(QStringLiteral("italic"));
        // By default an editable combo box adds its typed text to the list on Return. The count of
        // 2 below shows that this one does not, while the typed style still reaches the fields.
        QTest::keyClick(dialog.styleCombo()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.fields.style, "italic");
        EXPECT_EQ(dialog.styleCombo()->count(), 2);
    }
    {
        LayoutCodeDialog dialog;
        dialog.show();
        dialog.titleEdit()->setFocus();
        QTest::keyClicks(dialog.titleEdit(), "x");
        QTest::keyClick(dialog.titleEdit(), Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // The "x" is still in the edit at this point; a cancelled dialog does not copy it to the
        // fields.
        EXPECT_EQ(dialog.fields.title, "");
    }
}

TEST_F(DialogTest, LayoutDialog_RunGivesTheValuesAfterOkAndNothingAfterCancel) {
    {
        test::ModalDriver<LayoutCodeDialog> driver([](LayoutCodeDialog* dialog) {
            dialog->titleEdit()->setText("제목");
            // "yellow" is not one of the four listed colours, so this also checks that typed text
            // survives a modal run.
            dialog->colorCombo()->setEditText("yellow");
            dialog->findChild<QPushButton*>("ok")->click();
        });
        const auto fields = LayoutCodeDialog::Run(nullptr);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->title, "제목");
        EXPECT_EQ(fields->face, "굴림");
        EXPECT_EQ(fields->size, "09");
        EXPECT_EQ(fields->color, "yellow");
        EXPECT_EQ(fields->style, "normal");
    }
    {
        // Opens with the fixed values again, whatever the last run gave.
        std::string shownTitle = "?";
        // The "?" cannot be confused with a real title: if the lambda never ran, the comparison
        // with an empty string below would fail.
        test::ModalDriver<LayoutCodeDialog> driver([&shownTitle](LayoutCodeDialog* dialog) {
            shownTitle = dialog->titleEdit()->text().toStdString();
            dialog->titleEdit()->setText("other");
            dialog->reject();
        });
        EXPECT_FALSE(LayoutCodeDialog::Run(nullptr).has_value());
        EXPECT_EQ(shownTitle, "");
    }
}

TEST_F(DialogTest, BatchCorrectionDialog_OpensWithZerosAndAllSyncsAndFollowsTheRadioButtons) {
    BatchCorrectionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("싱크 일괄 수정"));
    EXPECT_EQ(dialog.fromEdit()->text(), "0");
    EXPECT_EQ(dialog.toEdit()->text(), "0");
    EXPECT_EQ(dialog.amountEdit()->text(), "0");
    EXPECT_TRUE(dialog.allRadio()->isChecked());
    EXPECT_EQ(dialog.allRadio()->text(), QStringLiteral("전체 수정"));
    EXPECT_EQ(dialog.rangeRadio()->text(), QStringLiteral("선택 수정"));
    // Mode 1 stands for all syncs and mode 2 for the range. The field changes with the click
    // itself, before any accept().
    EXPECT_EQ(dialog.fields.mode, 1);
    dialog.rangeRadio()->click();
    EXPECT_EQ(dialog.fields.mode, 2);
    EXPECT_FALSE(dialog.allRadio()->isChecked());
    EXPECT_TRUE(dialog.fromEdit()->isEnabled());
    dialog.allRadio()->click();
    EXPECT_EQ(dialog.fields.mode, 1);
    EXPECT_TRUE(dialog.fromEdit()->isEnabled());  // the range stays editable in either mode
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        buttons.append(button->text());
    }
    EXPECT_EQ(buttons, (QStringList{"실행", "취소"}));
}

TEST_F(DialogTest, BatchCorrectionDialog_RangeEditsTakeDigitsOnlyAndTheAmountTakesASign) {
    BatchCorrectionDialog dialog;
    dialog.show();
    // The edit starts with "0", which would otherwise stay in front of the typed digits.
    dialog.fromEdit()->clear();
    // Refused characters are dropped one by one and the rest go on: the minus, the "a" and the
    // space vanish, leaving "123". Typing is what is tested here, since setText() is not held back
    // by a validator, and later tests use that to enter bad values.
    QTest::keyClicks(dialog.fromEdit(), "-1a2 3");
    EXPECT_EQ(dialog.fromEdit()->text(), "123");
    dialog.amountEdit()->clear();
    QTest::keyClicks(dialog.amountEdit(), "-500");
    EXPECT_EQ(dialog.amountEdit()->text(), "-500");
}

TEST_F(DialogTest, BatchCorrectionDialog_ANonIntegerEntryIsRefusedWithFocusOnItAndTheDialogStaysOpen) {
    // Must be alive before accept(): its timer presses OK on the message box, and without it the
    // box would wait for a user.
    test::MessageCatcher messages;
    BatchCorrectionDialog dialog;
    // Both this edit and the from edit are bad. The amount is read first, so it alone is reported
    // and gets the focus.
    dialog.amountEdit()->setText("-");
    dialog.fromEdit()->setText("");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.seen.size(), 1u);  // the first bad edit only
    EXPECT_EQ(messages.seen[0].text, "정수를 입력하십시오.");
    EXPECT_EQ(messages.seen[0].caption, "Cuewright");
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The dialog is never shown in this test. focusWidget() still names the child that last asked
    // for the focus, so no active window is needed.
    EXPECT_EQ(dialog.focusWidget(), dialog.amountEdit());
    EXPECT_EQ(dialog.amountEdit()->selectedText(), "-");

    dialog.amountEdit()->setText("100");
    // The all-syncs button is still checked, so this also shows that the range ends must read as
    // numbers even when the range is not in use.
    dialog.toEdit()->setText("99999999999");  // too large for a time: refused, not cut
    dialog.fromEdit()->setText("5");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The catcher keeps everything since it was made: one message for each of the two refused
    // calls.
    EXPECT_EQ(messages.Texts(), (QStringList{"정수를 입력하십시오.", "정수를 입력하십시오."}));
    EXPECT_EQ(dialog.focusWidget(), dialog.toEdit());
}

TEST_F(DialogTest, BatchCorrectionDialog_FromAboveToIsRefusedButAZeroToIsNoUpperEnd) {
    test::MessageCatcher messages;
    BatchCorrectionDialog dialog;
    // The order of the two ends is tested in range mode: 2000 to 1000 runs backwards and is
    // refused, while the negative amount is a valid shift.
    dialog.rangeRadio()->click();
    dialog.fromEdit()->setText("2000");
    dialog.toEdit()->setText("1000");
    dialog.amountEdit()->setText("-500");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(), QStringList{"쀍!"});
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages.seen[0].caption, "Cuewright");
    EXPECT_EQ(dialog.fromEdit()->text(), "2000");  // the entries stay as typed
    EXPECT_EQ(dialog.toEdit()->text(), "1000");

    dialog.toEdit()->setText("0");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Still the one message from the first accept(), so the second raised none.
    EXPECT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(dialog.fields.mode, 2);
    EXPECT_EQ(dialog.fields.from, 2000);
    // A "to" of 0 is stored as this large number, so code that uses the fields can compare times
    // with it like with any other end.
    EXPECT_EQ(dialog.fields.to, 999999999);
    EXPECT_EQ(dialog.fields.amount, -500);
}

TEST_F(DialogTest, BatchCorrectionDialog_TwoPointsStartAsTheRangesEndsAndThePreviewFollowsTheEntries) {
    // Four syncs at 1000, 2000, 3000 and 9000 ms; the last holds only &nbsp;, which makes it a
    // blank one.
    const std::string text =
        "<SYNC Start=1000><P Class=KRCC>a\r\n<SYNC Start=2000><P Class=KRCC>b\r\n"
        "<SYNC Start=3000><P Class=KRCC>c\r\n<SYNC Start=9000><P Class=KRCC>&nbsp;\r\n";
    // Collects one entry per call of the dialog's preview callback. It is declared before the
    // dialog that holds a reference to it, so it is destroyed after it.
    std::vector<std::vector<SyncMark>> ghosts;
    BatchCorrectionDialog dialog;
    dialog.SetDocument({text, Cp949Codec(), [&](const std::vector<SyncMark>& marks) { ghosts.push_back(marks); }});
    // Index 0 is the first point and 1 the second; the "from" edit holds a point's present time
    // and the "to" edit its new time. With all syncs in scope, the points are the first and last
    // sync.
    EXPECT_EQ(dialog.pointFromEdit(0)->text(), "1000");
    EXPECT_EQ(dialog.pointFromEdit(1)->text(), "9000");
    EXPECT_EQ(dialog.pointToEdit(1)->text(), "9000");
    // A shift of 0 moves nothing, and shows no ghost.
    EXPECT_EQ(dialog.previewSummary()->text(), QStringLiteral("범위 안의 싱크 4개 중 바뀌는 싱크가 없습니다."));
    // SetDocument() has already made a preview on its own and reported it once.
    ASSERT_EQ(ghosts.size(), 1u);

    dialog.rangeRadio()->click();
    dialog.fromEdit()->setText("1500");
    dialog.toEdit()->setText("3000");
    // The points sit on real syncs and not on the typed ends: in 1500 to 3000 the first sync is
    // 2000 and the last is 3000.
    EXPECT_EQ(dialog.pointFromEdit(0)->text(), "2000");
    EXPECT_EQ(dialog.pointFromEdit(1)->text(), "3000");

    dialog.show();
    dialog.pointToEdit(1)->clear();
    // Real key presses, as from a user. Typing a point selects the two-point kind by itself, which
    // the next check relies on.
    QTest::keyClicks(dialog.pointToEdit(1), "4000");
    EXPECT_TRUE(dialog.kindRadio(CorrectionKind::TwoPoints)->isChecked());
    // Brings the summary and rows up to date at once, so the checks below need not wait for the
    // event loop.
    dialog.UpdatePreview();
    // The first point stays at 2000 and the second goes from 3000 to 4000. Of the two syncs in
    // range only the one at 3000 moves, by +1000.
    EXPECT_EQ(dialog.previewSummary()->text(),
              QStringLiteral("범위 안의 싱크 2개 중 1개가 바뀝니다. 가장 큰 변화 +1000 ms, 중간값 +1000 ms"));
    ASSERT_EQ(dialog.previewRows()->count(), 2);
    EXPECT_EQ(dialog.previewRows()->item(1)->text(), QStringLiteral("3000 → 4000  (+1000)"));
    ASSERT_FALSE(ghosts.empty());
    // The ghosts cover the whole document and not just the range, so there are four: index 2 is
    // the sync moved from 3000 to 4000, and index 3 is the blank one at 9000.
    ASSERT_EQ(ghosts.back().size(), 4u);
    EXPECT_EQ(ghosts.back()[2].number.value, 4000);
    EXPECT_TRUE(ghosts.back()[3].blank);
    // Typed points stay when the range changes.
    dialog.fromEdit()->setText("0");
    // The range is now 0 to 3000 and its first sync is 1000, yet the edit keeps 2000, although
    // only the second point's new time was typed.
    EXPECT_EQ(dialog.pointFromEdit(0)->text(), "2000");

    // Entries that do not read: no preview, and the ghosts go.
    dialog.pointFromEdit(1)->setText("2000");
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.previewSummary()->text(), QStringLiteral("입력한 값을 읽을 수 없어 미리 볼 수 없습니다."));
    EXPECT_TRUE(ghosts.back().empty());
    const std::size_t shown = ghosts.size();
    dialog.reject();
    EXPECT_EQ(ghosts.size(), shown);  // already gone: nothing more to clear
}

TEST_F(DialogTest, BatchCorrectionDialog_PointsAtOneTimeAndABadFrameRateAreRefusedWithFocusOnTheirEdit) {
    test::MessageCatcher messages;
    BatchCorrectionDialog dialog;
    dialog.kindRadio(CorrectionKind::TwoPoints)->click();
    // Two points at one time give no scale. The second one gets the focus, as the one to change.
    dialog.pointFromEdit(0)->setText("500");
    dialog.pointFromEdit(1)->setText("500");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.focusWidget(), dialog.pointFromEdit(1));

    // The equal points stay in their edits. The last accept() below succeeds all the same, so the
    // points are checked only while their own kind is chosen.
    dialog.kindRadio(CorrectionKind::FrameRate)->click();
    dialog.fpsToCombo()->setEditText("fast");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The combo takes the focus for its edit field, whose text is selected.
    EXPECT_TRUE(dialog.focusWidget() == dialog.fpsToCombo() || dialog.focusWidget() == dialog.fpsToCombo()->lineEdit());
    EXPECT_EQ(dialog.fpsToCombo()->lineEdit()->selectedText(), "fast");
    EXPECT_EQ(messages.Texts(), (QStringList{QStringLiteral("두 싱크는 서로 다른 시간이어야 합니다."),
                                             QStringLiteral("프레임 속도는 0보다 크고 1000 이하인 수로 입력하세요.")}));

    QStringList offered;
    for (int k = 0; k < dialog.fpsFromCombo()->count(); ++k) offered.append(dialog.fpsFromCombo()->itemText(k));
    EXPECT_EQ(offered, (QStringList{"23.976", "24", "25", "29.97", "30"}));
    dialog.fpsToCombo()->setEditText("24");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.fields.kind, CorrectionKind::FrameRate);
    // The item reads "23.976", but the field holds the exact ratio 24000/1001, or 23.976023976 and
    // so on. The two differ by about one part in a million, far more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(dialog.fields.fpsFrom, 24000.0 / 1001.0);
    EXPECT_DOUBLE_EQ(dialog.fields.fpsTo, 24.0);
}

TEST_F(DialogTest, BatchCorrectionDialog_AutomaticAlignmentMovesTheCaptionsOntoTheSpeechAndIsOfferedOnlyWithIt) {
    // Forty captions 3 s apart, 1.5 s long; the speech is the same, 2.3 s later.
    std::string text = "<SAMI><BODY>\r\n";
    std::vector<TimeSpan> speech;
    for (int k = 0; k < 40; ++k) {
        // Starts at 5000, 8400, 11800, 14000 and so on, so the gaps are 3400, 3400 and 2200 ms in
        // turn. With even gaps, a shift that is off by one whole caption would fit almost as well
        // as the right one.
        const int start = 5000 + k * 3000 + (k % 3) * 400;
        text += "<SYNC Start=" + std::to_string(start) + "><P Class=KRCC>a\r\n";
        text += "<SYNC Start=" + std::to_string(start + 1500) + "><P Class=KRCC>&nbsp;\r\n";
        // For the first caption, 5000 to 6500, the speech runs from 7300 to 8800.
        speech.push_back({start + 2300, start + 3800});
    }
    text += "</BODY></SAMI>\r\n";
    {
        BatchCorrectionDialog dialog;
        // No source of speech is given, so the automatic kind cannot be chosen.
        dialog.SetDocument({text, Cp949Codec()});
        EXPECT_FALSE(dialog.kindRadio(CorrectionKind::Aligned)->isEnabled());
    }
    int asked = 0;
    test::MessageCatcher messages;
    BatchCorrectionDialog dialog;
    bool heard = false;
    // The third member, the ghost callback, is left empty. The fourth hands over the speech; an
    // empty list means that the sound has not been read yet, and `asked` counts the calls.
    dialog.SetDocument({text, Cp949Codec(), {}, [&] {
                            ++asked;
                            return heard ? speech : std::vector<TimeSpan>{};
                        }});
    ASSERT_TRUE(dialog.kindRadio(CorrectionKind::Aligned)->isEnabled());
    dialog.kindRadio(CorrectionKind::Aligned)->click();
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.previewSummary()->text(), QStringLiteral("동영상의 소리를 아직 읽지 못했습니다."));
    // Without speech there is nothing to align to, so accept() is refused with the same words that
    // the preview shows.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("동영상의 소리를 아직 읽지 못했습니다.")});

    // From here on the callback gives the speech. The dialog must ask again after an empty answer
    // for the next preview to change.
    heard = true;
    dialog.UpdatePreview();
    // Forty captions with a start and an end sync each make 80, and every one moves by the same
    // 2300 ms.
    EXPECT_EQ(dialog.previewSummary()->text(),
              QStringLiteral("범위 안의 싱크 80개 중 80개가 바뀝니다. 가장 큰 변화 +2300 ms, 중간값 +2300 ms"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(asked, 3);  // found once, then kept
    EXPECT_EQ(dialog.fields.kind, CorrectionKind::Aligned);
    // Applies the accepted fields to the same text: the first sync goes from 5000 to 7300. A
    // single Undo() then restores everything, so the correction has to be one undo step.
    MemoryEditBuffer edit(text);
    OnBatchSyncCorrection(edit, dialog.fields);
    EXPECT_NE(edit.GetText().find("<SYNC Start=7300><P Class=KRCC>a"), std::string::npos);
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
}

TEST_F(DialogTest, BatchCorrectionDialog_RunGivesTheFieldsAfterOkAndNothingAfterCancel) {
    {
        test::ModalDriver<BatchCorrectionDialog> driver([](BatchCorrectionDialog* dialog) {
            dialog->rangeRadio()->click();
            dialog->fromEdit()->setText("1000");
            dialog->toEdit()->setText("2000");
            dialog->amountEdit()->setText("250");
            dialog->findChild<QPushButton*>("ok")->click();
        });
        const auto fields = BatchCorrectionDialog::Run(nullptr);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->mode, 2);
        EXPECT_EQ(fields->from, 1000);
        EXPECT_EQ(fields->to, 2000);
        EXPECT_EQ(fields->amount, 250);
    }
    {
        test::ModalDriver<BatchCorrectionDialog> driver(
            [](BatchCorrectionDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        EXPECT_FALSE(BatchCorrectionDialog::Run(nullptr).has_value());
        // The driver's watchdog also ends a dialog without a result, so these two checks show that
        // it was Escape that closed it.
        EXPECT_TRUE(driver.driven);
        EXPECT_FALSE(driver.timedOut);
    }
}

// The formats are the export list's: one radio button each, in its order,
// and the one checked is the one the path, the file list, the save dialog
// and the choice go by.
TEST_F(DialogTest, ExportDialog_ShowsOneRadioButtonPerFormatAndFollowsTheCheckedOne) {
    // Two classes, KRCC and ENCC, so each format writes two files with the lower-case class name
    // before the extension.
    ExportDialog dialog(ExportClasses("<SYNC Start=1><P Class=KRCC>a<P Class=ENCC>b\r\n"));
    dialog.choice.path = "/home/user/movie.srt";
    // The path was set on `choice` directly, so this is needed to carry it into the widgets.
    dialog.ShowChoice();
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    const std::span<const ExportWriter* const> writers = ExportWriters();
    ASSERT_EQ(static_cast<std::size_t>(radios.size()), writers.size());
    EXPECT_TRUE(radios.front()->isChecked());
    const ExportWriter* prompted = nullptr;
    // Takes the place of the save dialog, which would block the test. It notes the format it was
    // asked for and returns the path unchanged.
    dialog.promptTarget = [&](QWidget*, const QString& current, const ExportWriter& format) {
        prompted = &format;
        return current;
    };
    for (std::size_t k = 0; k < writers.size(); ++k) {
        const ExportWriter& writer = *writers[k];
        const QString extension = ToQString(writer.Extension());
        QRadioButton* radio = radios[static_cast<qsizetype>(k)];
        EXPECT_EQ(radio->text(), ToQString(writer.Label()));
        EXPECT_EQ(radio->objectName(), ToQString(writer.Name()));
        EXPECT_EQ(dialog.formatRadio(writer), radio);
        radio->click();
        // Only the extension is replaced: the name stays "movie" whichever format was checked
        // before.
        EXPECT_EQ(dialog.pathEdit()->text(), "/home/user/movie." + extension);
        EXPECT_EQ(dialog.TargetFiles(),
                  (QStringList{"/home/user/movie.krcc." + extension, "/home/user/movie.encc." + extension}));
        dialog.browseButton()->click();
        EXPECT_EQ(prompted, &writer);
        // Copies the widgets back into `choice`. If it failed, the two checks below would read old
        // values.
        ASSERT_TRUE(dialog.ReadChoice());
        EXPECT_EQ(dialog.choice.format, &writer);
        EXPECT_EQ(dialog.choice.path, "/home/user/movie." + std::string(writer.Extension()));
    }
}

// Readers that are not ours decide which colours survive: the dialog names
// each format there, and the class it writes shows as written.
TEST_F(DialogTest, ExportDialog_SaysWhichColoursSurviveInEachFormat) {
    ExportDialog dialog(ExportClasses("<SYNC Start=1><P Class=KRCC>a\r\n"));
    // A child widget counts as visible only once its window is shown.
    dialog.show();
    ASSERT_NE(dialog.colourNote(), nullptr);
    EXPECT_TRUE(dialog.colourNote()->isVisible());
    // The note contains "<c.yellow>", which rich text would take for a tag and not display.
    EXPECT_EQ(dialog.colourNote()->textFormat(), Qt::PlainText);
    for (const ExportWriter* writer : ExportWriters())
        EXPECT_TRUE(dialog.colourNote()->text().contains(ToQString(writer->Label()))) << writer->Name();
    EXPECT_TRUE(dialog.colourNote()->text().contains(QStringLiteral("<c.yellow>")));
}

}  // namespace
}  // namespace cw
