/*
 * Drives the settings dialog through its widgets, as a user would, and checks what reaches an
 * EditorSettings. Values go from the settings into three pages; accept() checks the pages, and
 * StoreInto copies them out, so nothing changes before that last step. SettingsDialog::Run does
 * all of it modally and reports whether OK was chosen. A bad key table keeps the dialog open,
 * while an empty number is only refilled with the previous one. MessageCatcher collects the
 * warnings, so each test can compare their text and number.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "settings/EditorSettings.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/GeneralSettingsPage.h"
#include "settings/ui/ReservedSentencesPage.h"
#include "settings/ui/SettingsDialog.h"
#include "settings/ui/ShortcutKeysPage.h"
#include "tests/ui/DialogTestSupport.h"

namespace cw {
namespace {

// The warning for a key table with a key used twice or a text that is no function key: the user
// shortcut settings are wrong.
const QString kBadKeys = QStringLiteral("사용자 단축키 설정이 잘못되었습니다");

// The six colour numbers all differ, so two swapped channels or swapped colours would show.
// layout.title and fontTag.face appear on no tab; their marks prove that storing the dialog leaves
// such fields alone. The shortcut keys keep their defaults.
EditorSettings Sample() {
    EditorSettings settings;
    settings.editFontFace = "바탕";
    settings.editFontSize = "11";
    settings.textColor = {10, 20, 30};
    settings.backColor = {200, 210, 220};
    settings.syncGap = 350;
    for (int k = 0; k < kReservedSentenceCount; ++k) {
        settings.reservedSentences[static_cast<std::size_t>(k)] = "문장 " + std::to_string(k);
    }
    settings.layout.title = "untouched";
    settings.fontTag.face = "untouched";
    return settings;
}

// The list follows the page's object tree, so a test that compares the whole list also fixes the
// order of the labels.
QStringList LabelTexts(const QWidget* page) {
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

// The dialog shown on one tab: its page laid out as the user sees it.
void ShowTab(SettingsDialog& dialog, int tab) {
    // Positions such as y() mean something only after the page has been laid out, so tests that
    // compare them call this first.
    dialog.show();
    dialog.tabs()->setCurrentIndex(tab);
}

// Types into an edit as the keyboard does: replacing what is selected.
void Type(QLineEdit* edit, const QString& text, bool replaceAll = true) {
    // keyClicks sends one key at a time, so a check on each change also sees the steps between:
    // "256" passes through 2 and 25. With replaceAll off, end(false) drops the selection and the
    // keys are added at the end.
    edit->setFocus();
    if (replaceAll) {
        edit->selectAll();
    } else {
        edit->end(false);
    }
    QTest::keyClicks(edit, text);
}

// Selecting everything first makes one Backspace empty the edit in a single step, without shorter
// numbers on the way.
void Erase(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, so this runs ahead of every
    // test in the suite.
    static void SetUpTestSuite() { test::EnsureApplication(); }
};

TEST_F(SettingsDialogTest, OpensOnTheFirstOfItsThreeTabsWithTheViewsValues) {
    EditorSettings settings = Sample();
    settings.shortcutKeys[13] = 65;  // a code put into the profile by hand
    SettingsDialog dialog(settings);
    ASSERT_EQ(dialog.tabs()->count(), 3);
    EXPECT_EQ(dialog.tabs()->tabText(0), QStringLiteral("기본 설정"));
    EXPECT_EQ(dialog.tabs()->tabText(1), QStringLiteral("예약 문장"));
    EXPECT_EQ(dialog.tabs()->tabText(2), QStringLiteral("사용자 키"));
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);

    const GeneralSettingsPage* page1 = dialog.generalPage();
    EXPECT_EQ(page1->faceCombo()->currentText(), QStringLiteral("바탕"));
    EXPECT_EQ(page1->sizeCombo()->currentText(), QStringLiteral("11"));
    const QStringList colours = {"10", "20", "30", "200", "210", "220"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(page1->colourEdit(i)->text(), colours[i]) << i;
    }
    EXPECT_EQ(page1->gapEdit()->text(), "350");

    // Ten rows from the top: sentence 0 is Ctrl+1's, the last row Ctrl+0's.
    ShowTab(dialog, 1);
    const ReservedSentencesPage* page2 = dialog.sentencesPage();
    QStringList rows;
    for (int k = 1; k <= 9; ++k) {
        rows.append(QStringLiteral("예약 문장 %1").arg(k));
    }
    rows.append(QStringLiteral("예약 문장 0"));
    rows.append(QStringLiteral("Ctrl 키와 조합해서 쓰세요!"));
    EXPECT_EQ(LabelTexts(page2), rows);
    for (int k = 0; k < kReservedSentenceCount; ++k) {
        EXPECT_EQ(page2->sentenceEdit(k)->text(), QStringLiteral("문장 %1").arg(k));
        // Compares each row with the one above, so the order on screen must match the index; row 0
        // has none above it.
        if (k > 0) {
            EXPECT_GT(page2->sentenceEdit(k)->y(), page2->sentenceEdit(k - 1)->y());
        }
    }

    const ShortcutKeysPage* page3 = dialog.keysPage();
    for (int i = 0; i < kShortcutCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Function keys are stored as codes from 112 for F1 to 123 for F12, so code - 111 is the
        // number shown. Code 65 at index 13 is outside that range and must show as an empty box,
        // not as some other key.
        const QString expected = i == 13 ? QString() : QStringLiteral("F%1").arg(settings.shortcutKeys[at] - 111);
        EXPECT_EQ(page3->keyCombo(i)->currentText(), expected) << i;
        EXPECT_EQ(page3->ctrlBox(i)->isChecked(), settings.shortcutCtrl[at] == 1) << i;
    }
}

TEST_F(SettingsDialogTest, GeneralPage_ShowsItsLabelsAndTheFaceAndSizeLists) {
    SettingsDialog dialog(EditorSettings{});
    const GeneralSettingsPage* page = dialog.generalPage();
    EXPECT_EQ(LabelTexts(page), (QStringList{"글꼴", "크기", "글자 색(RGB)", "배경 색(RGB)", "싱크 보정치",
                                             "RGB 는 0 ~ 255 범위 입니다."}));
    EXPECT_EQ(page->faceCombo()->count(), 6);
    EXPECT_EQ(page->faceCombo()->itemText(0), QStringLiteral("견명조"));
    EXPECT_EQ(page->sizeCombo()->count(), 27);
    EXPECT_EQ(page->sizeCombo()->itemText(26), QStringLiteral("32"));
    // The default face has no list entry and shows as typed.
    EXPECT_EQ(page->faceCombo()->currentText(), QStringLiteral("굴림"));
}

TEST_F(SettingsDialogTest, KeyPage_ListsTheFourteenActionsInTwoColumnsOfSeven) {
    ShortcutLabels given;
    std::vector<std::string> names;
    // names is filled completely before the next loop reads it, because a growing vector moves its
    // strings and would break any pointer or view into them.
    for (int i = 0; i < kShortcutCount; ++i) names.push_back("action " + std::to_string(i));
    for (int i = 0; i < kShortcutCount; ++i) given[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
    SettingsDialog dialog(EditorSettings{}, given);
    const ShortcutKeysPage* page = dialog.keysPage();
    const QStringList labels = LabelTexts(page);
    for (int i = 0; i < kShortcutCount; ++i) {
        // The fourteen action labels must come first, in index order. The column captions are
        // looked up below by text alone, so they may stand anywhere after them.
        EXPECT_EQ(labels[i], QString::fromStdString(names[static_cast<std::size_t>(i)]));
        QStringList keys;
        for (int k = 0; k < page->keyCombo(i)->count(); ++k) {
            keys.append(page->keyCombo(i)->itemText(k));
        }
        EXPECT_EQ(keys, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"}));
    }
    // "<FONT> 삽입" must show its tag, not be taken for markup.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_TRUE(labels.contains("(Ctrl 키)"));
    EXPECT_TRUE(labels.contains("(기능 키)"));
    ShowTab(dialog, 2);
    // Box 7 opens the second column: level with box 0 and wholly to the right of it. Box 6 is
    // still in the first column, below box 5.
    EXPECT_EQ(page->keyCombo(7)->y(), page->keyCombo(0)->y());
    EXPECT_GT(page->keyCombo(7)->x(), page->keyCombo(0)->x() + page->keyCombo(0)->width());
    EXPECT_GT(page->keyCombo(6)->y(), page->keyCombo(5)->y());
}

TEST_F(SettingsDialogTest, Ok_CopiesEveryPageIntoTheSettingsAndLeavesTheOthersAlone) {
    EditorSettings settings = Sample();
    SettingsDialog dialog(settings);
    GeneralSettingsPage* page1 = dialog.generalPage();
    // setEditText enters a text as typed, so the face and the size need not be picked from their
    // lists.
    page1->faceCombo()->setEditText("Noto Sans CJK KR");
    page1->sizeCombo()->setEditText("9");
    Type(page1->colourEdit(0), "99");
    Type(page1->colourEdit(5), "0");
    Type(page1->gapEdit(), "800");
    EXPECT_FALSE(page1->holdToTimeCheck()->isChecked()) << "off unless chosen";
    EXPECT_FALSE(page1->snapToKeyframesCheck()->isChecked());
    page1->holdToTimeCheck()->setChecked(true);
    dialog.sentencesPage()->sentenceEdit(9)->setText("열 번째");
    dialog.keysPage()->keyCombo(12)->setEditText("F12");
    dialog.keysPage()->ctrlBox(12)->setChecked(false);

    test::MessageCatcher messages;
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.seen.empty());
    // accept() only checks and closes; the values reach settings here. The checks below mix
    // changed fields with neighbours left alone, such as green beside red, so a copy into the
    // wrong field would be noticed.
    dialog.StoreInto(settings);
    EXPECT_EQ(settings.editFontFace, "Noto Sans CJK KR");
    EXPECT_EQ(settings.editFontSize, "9");
    EXPECT_EQ(settings.textColor.red, 99);
    EXPECT_EQ(settings.textColor.green, 20);
    EXPECT_EQ(settings.backColor.blue, 0);
    EXPECT_EQ(settings.backColor.red, 200);
    EXPECT_EQ(settings.syncGap, 800);
    EXPECT_EQ(settings.holdToTime, 1);
    EXPECT_EQ(settings.snapToKeyframes, 0);
    EXPECT_EQ(settings.reservedSentences[9], "열 번째");
    EXPECT_EQ(settings.reservedSentences[0], "문장 0");
    // F12 is 111 + 12 = 123. Key 0 was not touched and keeps F1's 112.
    EXPECT_EQ(settings.shortcutKeys[12], 123);
    EXPECT_EQ(settings.shortcutCtrl[12], 0);
    EXPECT_EQ(settings.shortcutKeys[0], 112);
    EXPECT_EQ(settings.layout.title, "untouched");
    EXPECT_EQ(settings.fontTag.face, "untouched");
}

TEST_F(SettingsDialogTest, Ok_WithACollidingKeyWarnsAndStaysOpenOnTheShownTab) {
    SettingsDialog dialog(Sample());
    dialog.keysPage()->ctrlBox(8)->setChecked(false);  // </FONT> on plain F5 like <FONT>
    test::MessageCatcher messages;
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].text, kBadKeys);
    EXPECT_EQ(messages.seen[0].caption, "Cuewright");
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
    // The mistake is on the third tab, but the dialog stays on the tab the user was looking at.
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);

    // Only the pair of key and Ctrl has to be unique: index 7 becomes Ctrl+F5 and index 8 stays
    // plain F5. The catcher is not cleared, so the count of 1 at the end shows that the second
    // accept() gave no warning.
    dialog.keysPage()->ctrlBox(7)->setChecked(true);  // <FONT> moves to Ctrl+F5: valid again
    // </FONT> would now collide with <FONT> on Ctrl+F5 were it still ticked; it is not.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.seen.size(), 1u);
}

TEST_F(SettingsDialogTest, Ok_RefusesKeysThatAreNoFunctionKey) {
    // The text must match a key name exactly: lower case, an inner blank and an empty box are all
    // refused. Each text gets a fresh dialog, so no earlier entry plays a part.
    for (const char* typed : {"f5", "F 5", ""}) {
        SettingsDialog dialog(Sample());
        dialog.keysPage()->keyCombo(4)->setEditText(typed);
        test::MessageCatcher messages;
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(messages.Texts(), QStringList{kBadKeys}) << typed;
        EXPECT_EQ(dialog.keysPage()->keyCombo(4)->currentText(), QString::fromUtf8(typed));  // kept as entered
    }
}

TEST_F(SettingsDialogTest, LeavingTheKeyTabWithABadTableWarnsOnceAndChangesTabAnyway) {
    SettingsDialog dialog(Sample());
    test::MessageCatcher messages;
    // Tab 2 is the key page, and its check runs on leaving it. Moving between the other two tabs
    // must not start it.
    dialog.tabs()->setCurrentIndex(1);
    dialog.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(messages.seen.empty());  // the key page was never shown

    dialog.tabs()->setCurrentIndex(2);
    dialog.keysPage()->keyCombo(0)->setEditText("F2");  // F2 twice without Ctrl
    dialog.tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
    EXPECT_EQ(messages.Texts(), QStringList{kBadKeys});
    // Coming back to the key tab checks nothing and resets nothing, so the wrong entry can be
    // corrected and the warning count stays at 1.
    dialog.tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.keysPage()->keyCombo(0)->currentText(), "F2");  // as the user left it
    EXPECT_EQ(messages.seen.size(), 1u);
}

TEST_F(SettingsDialogTest, Cancel_LeavesEverySettingAsItWasEvenAfterTheKeyCheckRan) {
    EditorSettings settings = Sample();
    const EditorSettings before = settings;
    test::MessageCatcher messages;
    // Run blocks until the dialog closes, so the driver has to be set up beforehand; it makes the
    // edits once the dialog is up.
    test::ModalDriver<SettingsDialog> driver([](SettingsDialog* dialog) {
        Type(dialog->generalPage()->colourEdit(1), "77");
        dialog->generalPage()->faceCombo()->setEditText("돋움");
        dialog->sentencesPage()->sentenceEdit(0)->setText("바뀐 문장");
        dialog->tabs()->setCurrentIndex(2);
        dialog->keysPage()->keyCombo(3)->setEditText("F11");
        dialog->tabs()->setCurrentIndex(0);  // the key check runs and passes
        dialog->findChild<QPushButton*>("cancel")->click();
    });
    EXPECT_FALSE(SettingsDialog::Run(nullptr, settings));
    // Proves that the edits were really made. Otherwise the unchanged settings below would say
    // nothing about Cancel.
    EXPECT_TRUE(driver.driven);
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_EQ(settings.textColor.green, before.textColor.green);
    EXPECT_EQ(settings.editFontFace, before.editFontFace);
    EXPECT_EQ(settings.reservedSentences, before.reservedSentences);
    EXPECT_EQ(settings.shortcutKeys, before.shortcutKeys);
    EXPECT_EQ(settings.shortcutCtrl, before.shortcutCtrl);
}

TEST_F(SettingsDialogTest, Run_ReturnsTrueAndCopiesAfterOk) {
    EditorSettings settings = Sample();
    test::ModalDriver<SettingsDialog> driver([](SettingsDialog* dialog) {
        // 0 is a valid gap and must be stored as such, not taken for an empty entry.
        Type(dialog->generalPage()->gapEdit(), "0");
        dialog->generalPage()->sizeCombo()->setEditText("14");
        dialog->findChild<QPushButton*>("ok")->click();
    });
    EXPECT_TRUE(SettingsDialog::Run(nullptr, settings));
    EXPECT_EQ(settings.syncGap, 0);
    EXPECT_EQ(settings.editFontSize, "14");
    EXPECT_EQ(FontPointSize(settings.editFontSize), 14);
}

TEST_F(SettingsDialogTest, ColourEdit_TypingPastTwoFiftyFiveWarnsOnceAndLeavesTwoFiftyFive) {
    SettingsDialog dialog(Sample());
    dialog.show();
    QLineEdit* red = dialog.generalPage()->colourEdit(0);
    test::MessageCatcher messages;
    Erase(red);  // empty: refused, the previous number comes back
    EXPECT_EQ(messages.Texts(), QStringList{"정수를 입력하십시오."});
    EXPECT_EQ(red->text(), "10");
    EXPECT_EQ(dialog.focusWidget(), red);

    messages.seen.clear();
    Type(red, "3");  // replaces the selected text without a message
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_EQ(red->text(), "3");
    // Adds to the 3 already there: 30 is still in range, 300 is not, so the warning comes on the
    // second zero and the edit is set to 255.
    Type(red, "00", false);
    EXPECT_EQ(messages.Texts(), QStringList{"0에서 255 사이의 정수를 입력하십시오."});
    EXPECT_EQ(messages.seen[0].caption, "Cuewright");
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(red->text(), "255");

    messages.seen.clear();
    QLineEdit* backBlue = dialog.generalPage()->colourEdit(5);
    Type(backBlue, "256");
    EXPECT_EQ(messages.Texts(), QStringList{"0에서 255 사이의 정수를 입력하십시오."});
    EXPECT_EQ(backBlue->text(), "255");
    // Of the three keys only the 1 gets in, and it replaces the selected 255.
    Type(backBlue, "x1y");  // digits only
    EXPECT_EQ(backBlue->text(), "1");
}

TEST_F(SettingsDialogTest, ColourEdit_WithTheGapEmptyRefillsTheGapAndFocusesIt) {
    SettingsDialog dialog(Sample());
    dialog.show();
    GeneralSettingsPage* page = dialog.generalPage();
    Erase(page->gapEdit());  // no check while the gap itself is typed
    test::MessageCatcher messages;
    // A change in a colour edit also checks the gap. The empty gap gets back the 350 the dialog
    // was opened with and takes the focus, while the 5 just typed stays in its own edit.
    Type(page->colourEdit(2), "5");
    EXPECT_EQ(messages.Texts(), QStringList{"정수를 입력하십시오."});
    EXPECT_EQ(page->gapEdit()->text(), "350");
    EXPECT_EQ(dialog.focusWidget(), page->gapEdit());
    EXPECT_EQ(page->colourEdit(2)->text(), "5");
}

TEST_F(SettingsDialogTest, Ok_WithAnEmptyGapWarnsThenClosesKeepingThePreviousGap) {
    EditorSettings settings = Sample();
    SettingsDialog dialog(settings);
    Type(dialog.generalPage()->colourEdit(0), "1");
    dialog.sentencesPage()->sentenceEdit(4)->setText("다섯");
    Erase(dialog.generalPage()->gapEdit());
    test::MessageCatcher messages;
    // An empty gap does not hold the dialog open as a bad key table does: it warns, falls back to
    // 350 and closes. The edits on the other fields and pages are still stored.
    dialog.accept();
    EXPECT_EQ(messages.Texts(), QStringList{"정수를 입력하십시오."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.StoreInto(settings);
    EXPECT_EQ(settings.syncGap, 350);
    EXPECT_EQ(settings.textColor.red, 1);
    EXPECT_EQ(settings.reservedSentences[4], "다섯");
}

}  // namespace
}  // namespace cw
