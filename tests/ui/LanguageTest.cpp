// The program in the user's language: Korean as written under a Korean UI
// locale, English from the installed translation under any other, in the
// windows as shown and in the portable libraries' messages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "app/ui/AboutDialog.h"
#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SaveQuestionDialog.h"
#include "app/ui/StartupOptions.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/commands/CommandRunner.h"
#include "platform/FileIO.h"
#include "platform/Translate.h"
#include "platform/ui/QtTranslations.h"
#include "sami/SyncChecker.h"
#include "sami/ui/BatchCorrectionDialog.h"
#include "sami/ui/ExportDialog.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/SettingsDialog.h"
#include "tests/ui/AppTestSupport.h"

namespace {

const QStringList kBuildTree{QStringLiteral(CUEWRIGHT_BINARY_DIR "/translations")};

// Hangul syllables and jamo.
bool HasHangul(const QString& text) {
    // Any one of the three ranges is enough for a match: U+1100 to U+11FF and U+3130 to U+318F are
    // jamo, U+AC00 to U+D7A3 the composed syllables. "20자" matches on its last character alone.
    static const QRegularExpression hangul(
        QStringLiteral("[\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}\\x{AC00}-\\x{D7A3}]"));
    return text.contains(hangul);
}

// The words of Latin letters in a Korean text that are not names, tags,
// units or keys the Korean texts write as they are.
QStringList EnglishWords(QString text) {
    // A menu item's key follows a tab, in Qt's key names.
    text.truncate(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
    // The comparison is exact and case-sensitive, so a word needs an entry for each spelling in
    // use: SMI and smi, Lantree and lantree. A new name or unit in a Korean text fails the Korean
    // run until it is added here.
    static const QStringList kept{
        QStringLiteral("Cuewright"), QStringLiteral("Lantree"), QStringLiteral("SAMI"), QStringLiteral("SMI"),
        QStringLiteral("smi"), QStringLiteral("SYNC"), QStringLiteral("FONT"), QStringLiteral("BODY"),
        QStringLiteral("nbsp"), QStringLiteral("ms"), QStringLiteral("fps"), QStringLiteral("Ctrl"),
        QStringLiteral("RGB"), QStringLiteral("SRT"), QStringLiteral("WebVTT"), QStringLiteral("ASS"),
        QStringLiteral("UTF"), QStringLiteral("CP"), QStringLiteral("CAP"), QStringLiteral("NUM"),
        QStringLiteral("SCRL"), QStringLiteral("https"), QStringLiteral("lantree"), QStringLiteral("FFmpeg"),
        QStringLiteral("Chromium"), QStringLiteral("yellow"), QStringLiteral("github"), QStringLiteral("io"),
        QStringLiteral("cuewright"),
        // Class names, as the document writes them.
        QStringLiteral("KRCC"), QStringLiteral("ENCC")};
    // Runs of two letters or more, so the single letter of a mnemonic such as "(&O)" is passed
    // over. Digits and punctuation end a run: "UTF-8" gives "UTF" and is kept out of the result by
    // the list above.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString w = match.next().captured();
        if (!kept.contains(w)) {
            found << w;
        }
    }
    return found;
}

// Every text the window shows: its title, labels, buttons, group and tab
// titles, list headings, menus and the actions' texts and tips.
QStringList ShownTexts(QWidget* window) {
    // Works on windows that were never shown, and calls itself for tab pages. A text may be listed
    // more than once, which does no harm to callers that look at each text or search for one.
    QStringList texts{window->windowTitle()};
    // Each page of a tab widget in turn.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A page that is not current is hidden, and the visibility test below would skip its
            // widgets. Each page is therefore made current and read with itself as the window. The
            // last page stays selected afterwards and is read once more by the loop below.
            tabs->setCurrentIndex(i);
            texts << tabs->tabText(i) << ShownTexts(tabs->widget(i));
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would appear if the window were shown, so an
        // unopened dialog can be read too. Menus are exempt because they stay hidden until they
        // pop up.
        if (!w->isVisibleTo(window) && !qobject_cast<QMenu*>(w)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            texts << button->text() << button->toolTip();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            texts << group->title();
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (int i = 0; i < tree->headerItem()->columnCount(); ++i) {
                texts << tree->headerItem()->text(i);
            }
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            // A plain text edit counts only when it is read-only. What stands in an editable one
            // is the user's text, not the program's.
            texts << menu->title();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w); text && text->isReadOnly()) {
            texts << text->toPlainText();
        }
    }
    // Actions are not widgets, so the loop above misses them. The invisible ones are left out, as
    // the user cannot meet their texts.
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->isVisible()) {
            texts << action->text() << action->statusTip() << action->toolTip();
        }
    }
    // Many widgets have no tip or title. With the empty strings gone, the size of the list is the
    // number of real texts, which the caller checks.
    texts.removeAll(QString());
    return texts;
}

// Runs each test once per UI language in GetParam(). The translations go in before a test builds
// its first window, because a text is translated when it is looked up, and come out in the
// destructor so that the next language starts without them.
class LanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    LanguageTest() {
        // The application object must exist first: the next statement dereferences
        // QCoreApplication::instance().
        cw::test::EnsureApplication();
        translations =
            cw::InstallTranslations(*QCoreApplication::instance(), {QString::fromLatin1(GetParam())}, kBuildTree);
    }
    ~LanguageTest() override { cw::RemoveTranslations(translations); }

    // Decides with the program's own function which set of texts to expect, so the first test
    // below, which checks that function against fixed answers, supports the others.
    bool Korean() const { return cw::IsKoreanUiLanguage({QString::fromLatin1(GetParam())}); }

    // The main window as started, and every dialog and window of the program.
    QStringList EveryWindowsTexts() {
        // Declared before the application, so it is destroyed after it and the directories outlast
        // everything the application does while closing.
        cw::test::FreshUserDirs dirs;
        CCuewrightApp app;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns a list.
        EXPECT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        CCuewrightView* view = app.MainFrame()->GetActiveView();
        QStringList texts = ShownTexts(app.MainFrame());
        cw::ShortcutLabels labels;
        // The labels run parallel to kShortcutTable: entry i belongs to the command in row i. A
        // row whose command the view does not find keeps its default label.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (const cw::Command* command = view->Commands().Find(cw::kShortcutTable[i].command)) {
                labels[i] = command->shortcutLabel;
            }
        }
        const cw::EditorSettings settings;
        // Owns the dialogs until the function returns. None of them is shown; ShownTexts() reads
        // them as they would appear.
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.emplace_back(new cw::SettingsDialog(settings, labels));
        dialogs.emplace_back(new cw::BatchCorrectionDialog);
        dialogs.emplace_back(new cw::ExportDialog({}));
        dialogs.emplace_back(new cw::FontTagDialog);
        dialogs.emplace_back(new cw::LayoutCodeDialog);
        dialogs.emplace_back(new cw::LayoutCodeViewer(cw::LayoutCodeText{}));
        dialogs.emplace_back(new cw::RubyReadingDialog);
        dialogs.emplace_back(new AboutDialog);
        dialogs.emplace_back(new SaveQuestionDialog);
        for (const auto& dialog : dialogs) {
            texts << ShownTexts(dialog.get());
        }
        // The checker belongs to the view and is only borrowed here, so it stays out of the owning
        // vector. It rechecks first, so that its labels are read as they stand after a check.
        cw::SyncCheckerWindow& checker = view->SyncCheckWindow();
        checker.Recheck();
        texts << ShownTexts(&checker);
        app.MainFrame()->close();
        return texts;
    }

    cw::InstalledTranslations translations;
};

TEST(UiLanguageTest, KoreanIsKoAloneOrWithARegionOrCodeSet) {
    // The first language decides: Korean ahead of English counts, English ahead of Korean does
    // not. "kok-IN" is Konkani and guards against comparing just the first two letters; the empty
    // list must give false and not fail.
    const struct {
        QStringList languages;
        bool korean;
    } cases[] = {
        {{QStringLiteral("ko")}, true},
        {{QStringLiteral("ko-KR"), QStringLiteral("en-US")}, true},
        {{QStringLiteral("ko_KR.UTF-8")}, true},
        {{QStringLiteral("en-US"), QStringLiteral("ko-KR")}, false},
        {{QStringLiteral("kok-IN")}, false},
        {{QStringLiteral("C")}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cw::IsKoreanUiLanguage(c.languages), c.korean) << c.languages.join(',').toStdString();
    }
}

TEST_P(LanguageTest, EveryWindowShowsTheLocalesLanguageOnly) {
    const QStringList texts = EveryWindowsTexts();
    // Without a lower bound the loop below would pass on an empty list, for instance if
    // ShownTexts() stopped finding widgets.
    ASSERT_GT(texts.size(), 100);
    for (const QString& text : texts) {
        if (Korean()) {
            const QStringList words = EnglishWords(text);
            EXPECT_TRUE(words.isEmpty()) << words.join(' ').toStdString() << " in " << text.toStdString();
        } else {
            EXPECT_FALSE(HasHangul(text)) << text.toStdString();
        }
    }
    // Compares whole texts, not parts: "Options" must be the complete title or label of something
    // shown.
    const auto shows = [&texts](const char* text) { return texts.contains(QString::fromUtf8(text)); };
    // The loop above proves only that no foreign words appear. These texts prove that the expected
    // wording is there, in the main window's title and status as well as in the dialogs.
    if (Korean()) {
        EXPECT_TRUE(shows("제목 없음 - Lantree / Cuewright"));
        EXPECT_TRUE(shows("환경설정"));
        EXPECT_TRUE(shows("(기능 키)"));
        EXPECT_TRUE(shows("(Ctrl 키)"));
        EXPECT_TRUE(shows("준비"));
    } else {
        EXPECT_TRUE(shows("Untitled - Lantree / Cuewright"));
        EXPECT_TRUE(shows("Options"));
        EXPECT_TRUE(shows("(Func Key)"));
        EXPECT_TRUE(shows("(Ctrl Key)"));
        EXPECT_TRUE(shows("Ready"));
    }
}

TEST_P(LanguageTest, QtsOwnTextsAndThePortableMessagesFollow) {
    QMessageBox box;
    // The standard buttons get their texts from Qt's own translations, not from the program's.
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QPlainTextEdit edit;
    // createStandardContextMenu() hands the menu over to the caller, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions()) {
        items << action->text();
    }
    const QString folderType = QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));
    const std::string missing = cw::FileErrorMessage(ENOENT, "/x.smi", cw::FileOp::Open);
    // The Korean sentence is itself the lookup key, within the context "SyncChecker". FillIn()
    // then puts "20" for %1 and "16" for %2, so the placeholders have to survive translation.
    const std::string finding =
        cw::FillIn(cw::Translate("SyncChecker", "한 줄이 %1자입니다 (최대 %2자)"), {"20", "16"});
    if (Korean()) {
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("취소"));
        // Searched for within the joined texts because Qt's menu items also carry mnemonics and
        // shortcuts, which an exact comparison would have to spell out.
        EXPECT_TRUE(items.join('|').contains(QStringLiteral("붙여넣기"))) << items.join('|').toStdString();
        EXPECT_EQ(folderType, QStringLiteral("폴더"));
        EXPECT_EQ(missing, "/x.smi 파일을 찾을 수 없습니다.");
        EXPECT_EQ(finding, "한 줄이 20자입니다 (최대 16자)");
    } else {
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(items.join('|').contains(QStringLiteral("Paste"))) << items.join('|').toStdString();
        EXPECT_EQ(folderType, QStringLiteral("Folder"));
        EXPECT_EQ(missing, "/x.smi was not found.");
        EXPECT_EQ(finding, "A line is 20 characters long (at most 16)");
    }
}

TEST_P(LanguageTest, HelpAndAnUnknownOptionSpeakOneLanguage) {
    // The parser returns its message as text, so both cases can be compared here without starting
    // the program.
    const QString help = cw::ParseStartupOptions({QStringLiteral("cuewright"), QStringLiteral("--help")}).text;
    const QString unknown =
        cw::ParseStartupOptions({QStringLiteral("cuewright"), QStringLiteral("--bogus"), QStringLiteral("a.smi")}).text;
    if (Korean()) {
        EXPECT_TRUE(unknown.startsWith(QStringLiteral("cuewright: 알 수 없는 옵션 'bogus'.\n사용 방법: ")))
            << unknown.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("열 자막 파일"))) << help.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("[옵션] [파일]"))) << help.toStdString();
    } else {
        EXPECT_TRUE(unknown.startsWith(QStringLiteral("cuewright: Unknown option 'bogus'.\nUsage: ")))
            << unknown.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("The subtitle to open"))) << help.toStdString();
        // One check over both texts: a single Hangul character left in either the help or the
        // error fails it.
        EXPECT_FALSE(HasHangul(help + unknown)) << (help + unknown).toStdString();
    }
}

// Test names may hold only letters, digits and underscores, so "ko-KR" cannot serve as one. The
// name comes from the position: index 0 must stay the Korean locale in the list below, or the
// names would be swapped.
std::string LocaleName(const ::testing::TestParamInfo<const char*>& locale) {
    return locale.index == 0 ? "Korean" : "English";
}
INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest, ::testing::Values("ko-KR", "en-US"), LocaleName);

}  // namespace
