// The "(*.*)" filters of the file dialogs list every file, as they read.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <functional>
#include <utime.h>

#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/ui/FileDialogs.h"
#include "player/ui/CPlayer.h"
#include "tests/ui/AppTestSupport.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

// Qt fills a folder's listing in the background, so this polls until `expected` appears, for up to
// 300 rounds of 10 ms, about 3 seconds. On a timeout it returns what it last saw, and the caller's
// comparison fails. The names are sorted, so the view's own order does not matter.
QStringList Listed(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int attempt = 0; attempt < 300; ++attempt) {
        QTest::qWait(10);
        names.clear();
        // Asked for anew in each round, because a plain model index must not be kept while the
        // event loop runs and the model may change.
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < view->model()->rowCount(root); ++i) {
            names << view->model()->index(i, 0, root).data().toString();
        }
        if (names.contains(expected)) {
            break;
        }
    }
    names.sort();
    return names;
}

// A Qt file dialog over a folder holding "a.smi" and "noext".
class FileDialogs : public ::testing::Test {
protected:
    // Static because it runs while `dialog` is still being initialised; it uses nothing but the
    // directories passed in.
    static QString FolderWithTwoFiles(const cw::test::FreshUserDirs& dirs) {
        const QString folder = QString::fromStdString(dirs.Path(QStringLiteral("files")));
        QDir().mkpath(folder);
        cw::test::WriteAll((folder + QStringLiteral("/noext")).toStdString(), "x");
        cw::test::WriteAll((folder + QStringLiteral("/a.smi")).toStdString(), "x");
        return folder;
    }

    // The tests find the list, the type box and the name field by the object names that Qt gives
    // its own widgets; a native dialog has none of these.
    FileDialogs() { dialog.setOption(QFileDialog::DontUseNativeDialog); }

    QComboBox* Types() { return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

    // Must stay above `dialog`, whose initialiser creates its folder in here. Members are
    // destroyed in reverse order, so the dialog also goes before the directories.
    cw::test::FreshUserDirs dirs;
    QFileDialog dialog{nullptr, QStringLiteral("Open"), FolderWithTwoFiles(dirs)};
};

// Qt reads "*.*" literally and matches only names with a dot in them, so "noext" appears only if
// SetNameFilters() treats the pattern as every file.
TEST_F(FileDialogs, StarDotStarFilter_ListsNamesWithoutAnExtensionToo) {
    cw::SetNameFilters(dialog,
                       QStringList{QStringLiteral("Cuewright Files (*.smi)"), QStringLiteral("All Files (*.*)")});
    dialog.show();
    EXPECT_EQ(Listed(dialog, QStringLiteral("a.smi")), QStringList{QStringLiteral("a.smi")});

    // The user picks the second filter.
    QComboBox* types = Types();
    ASSERT_NE(types, nullptr);
    // A key press counts as the user's choice and makes the dialog apply the filter; setting the
    // index from code would only change the text shown.
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->currentText(), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

TEST_F(FileDialogs, FilterGivenByParts_ShowsOnlyItsTextAndReadsStarDotStarAmongItsPatterns) {
    // Neither file matches "*.avi", so both can be listed only through the "*.*" beside it. The
    // type box shows "Media" alone, without the patterns.
    cw::SetNameFilters(dialog, std::vector<cw::NameFilter>{{QStringLiteral("Media"), {"*.avi", "*.*"}}});
    dialog.show();
    ASSERT_NE(Types(), nullptr);
    EXPECT_EQ(Types()->currentText(), QStringLiteral("Media"));
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

TEST(FileDialogsStart, Folder_DocumentsElseLastUsedForTheKindElseHome) {
    cw::test::FreshUserDirs dirs;
    cw::IniProfile profile(dirs.ProfileFile());
    // Shared by all dialogs that start in a working folder, and the profile is a local of this
    // test. That is why it is set back to nullptr at the end, before the profile is destroyed.
    cw::UseFolderProfile(&profile);
    const QString work = QString::fromStdString(dirs.Path(QStringLiteral("work")));
    const QString clips = QString::fromStdString(dirs.Path(QStringLiteral("clips")));
    QDir().mkpath(work);
    QDir().mkpath(clips);
    // Makes a new dialog for each question, so no folder is carried over from an earlier one. The
    // dialog is never shown; only its starting directory is read.
    const auto startsIn = [](std::string_view kind) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        cw::StartInWorkingFolder(dialog, kind);
        return dialog.directory().absolutePath();
    };

    EXPECT_EQ(startsIn(cw::kMediaFolder), QDir::homePath());
    {
        // A chosen file's folder is kept for its kind only, in a section of its own.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        cw::StartInWorkingFolder(dialog, cw::kMediaFolder);
        // Stands in for the user choosing a file. The file need not exist, since only its folder
        // is recorded.
        emit dialog.fileSelected(clips + QStringLiteral("/a.mp4"));
    }
    EXPECT_EQ(profile.GetProfileString("Folders", "Media", ""), clips.toStdString());
    EXPECT_EQ(startsIn(cw::kMediaFolder), clips);
    // The folder was recorded for media only, so subtitles still start at home.
    EXPECT_EQ(startsIn(cw::kSubtitleFolder), QDir::homePath());

    // The document's folder comes first, for every kind.
    cw::SetDocumentPathForDialogs(work + QStringLiteral("/doc.smi"));
    // The media kind has a recorded folder too, so this shows that the document's folder wins over
    // it.
    EXPECT_EQ(startsIn(cw::kMediaFolder), work);
    EXPECT_EQ(startsIn(cw::kExternalSubtitleFolder), work);
    cw::SetDocumentPathForDialogs(QString());
    // A kept folder that has gone since is home again.
    QDir(clips).removeRecursively();
    EXPECT_EQ(startsIn(cw::kMediaFolder), QDir::homePath());
    cw::UseFolderProfile(nullptr);
}

// The media Open dialog starts on its video filter; a path typed to a file of
// another kind opens all the same, as long as the file is there.
TEST(MediaFileDialog, APathTypedToAnExistingFileOpensWhateverFilterIsShown) {
    cw::test::FreshUserDirs dirs;
    const QString elsewhere = QString::fromStdString(dirs.Path(QStringLiteral("music")));
    QDir().mkpath(elsewhere);
    const QString song = elsewhere + QStringLiteral("/song.m4a");
    cw::test::WriteAll(song.toStdString(), "x");
    struct Case {
        QString typed;
        bool inItsFolder;  // the dialog shows the file's folder
        bool opens;
    };
    const Case cases[] = {
        {song, false, true},
        {song, true, true},
        {QStringLiteral("song.m4a"), true, true},
        {elsewhere + QStringLiteral("/missing.m4a"), true, false},
    };
    for (const Case& c : cases) {
        // The document's folder decides where the dialog starts: `elsewhere` when the case wants
        // the file's own folder, and not there otherwise. The bare name "song.m4a" can be found
        // only in the first situation.
        cw::SetDocumentPathForDialogs(c.inItsFolder ? elsewhere + QStringLiteral("/doc.smi") : QString());
        bool enabled = false;
        QString filter;
        cw::test::ModalDriver<QFileDialog> drive([&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // A failed ASSERT leaves only this lambda, with the dialog still open; the driver's
            // watchdog then rejects it after 5 seconds.
            ASSERT_NE(name, nullptr);
            ASSERT_NE(buttons, nullptr);
            // Read before any typing, so it is the filter that the dialog opened with.
            filter = dialog->selectedNameFilter();
            dialog->activateWindow();
            name->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); })) << "keys go to the name field";
            name->selectAll();
            QTest::keyClicks(name, c.typed);
            QTest::qWait(100);  // the folder's listing comes in the background
            enabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
            // Return is pressed only where the file should open. In every other case the dialog is
            // rejected, so it closes whatever state the button is in, and `enabled` carries the
            // finding to the checks below.
            if (enabled && c.opens) {
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                dialog->reject();
            }
        });
        const std::optional<std::string> chosen = CPlayer::RunMediaFileDialog(nullptr, cw::MediaFilter::Open);
        EXPECT_TRUE(drive.driven);
        EXPECT_TRUE(filter.startsWith(QStringLiteral("동영상"))) << filter.toStdString();
        // The document path is shared by all dialogs, so it is cleared before the next case or
        // test.
        cw::SetDocumentPathForDialogs(QString());
        if (c.opens) {
            EXPECT_TRUE(enabled) << c.typed.toStdString();
            // The bare name must also come back as the full path of the song.
            EXPECT_EQ(chosen, std::optional<std::string>(song.toStdString()));
        } else {
            EXPECT_FALSE(enabled) << c.typed.toStdString();
            EXPECT_EQ(chosen, std::nullopt) << c.typed.toStdString();
        }
    }
}

// The Open dialogs of a medium and of an external subtitle start with an
// empty name box, so Open waits for a file rather than for the box cleared.
TEST(OpenFileDialogs, StartWithAnEmptyNameBoxAndOpenDisabled) {
    cw::test::FreshUserDirs dirs;
    cw::IniProfile profile(dirs.ProfileFile());
    CCuewrightView view(profile);
    // Wraps the three calls in one signature so that a single loop can run them; their results do
    // not matter, since each dialog is rejected.
    const std::function<void()> runs[] = {
        [] { (void)CPlayer::RunMediaFileDialog(nullptr, cw::MediaFilter::Open); },
        [] { (void)CPlayer::RunMediaFileDialog(nullptr, cw::MediaFilter::Play); },
        [&view] { (void)view.PromptExternalSubtitle(); },
    };
    int index = 0;
    for (const auto& run : runs) {
        QString typed;
        // Starts as true, the opposite of what is expected, so a dialog that was never examined
        // cannot pass.
        bool enabled = true;
        cw::test::ModalDriver<QFileDialog> drive([&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(buttons, nullptr);
            // Gives the dialog time to settle, so that a name filled in shortly after opening
            // would be noticed.
            QTest::qWait(50);
            typed = name->text();
            enabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
            dialog->reject();
        });
        run();
        EXPECT_TRUE(drive.driven) << index;
        EXPECT_TRUE(typed.isEmpty()) << index << ": " << typed.toStdString();
        EXPECT_FALSE(enabled) << index;
        ++index;
    }
}

// Every column of the detail list shows its texts whole (a Korean date is
// wider than Qt's dialog allows for), inside the list: in the program's
// Open dialogs, in whichever locale the suite runs (also run under ko_KR).
TEST(OpenFileDialogs, DetailColumnsShowTheirTextsWhole) {
    cw::test::FreshUserDirs dirs;
    const QString folder = QString::fromStdString(dirs.Path(QStringLiteral("clips")));
    QDir().mkpath(folder);
    for (const char* name : {"a clip with a rather long name.avi", "b.mkv"}) {
        const std::string path = (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
        // Gives the size column a real text to measure, beside the long name and the wide date.
        cw::test::WriteAll(path, std::string(123456, 'x'));
        // Late in December, late in the evening: the widest date there is.
        const utimbuf late{1798498680, 1798498680};  // 2026-12-28 22:58 UTC
        ASSERT_EQ(utime(path.c_str(), &late), 0);
    }
    // Makes the dialog open in the folder with the two files.
    cw::SetDocumentPathForDialogs(folder + QStringLiteral("/doc.smi"));
    QStringList cut;
    cw::test::ModalDriver<QFileDialog> drive([&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        // The rows arrive in the background, and widths measured before both are there would say
        // nothing. The short wait after it lets the columns settle.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) == 2; }));
        QTest::qWait(100);
        const QHeaderView* header = tree->header();
        // QTreeView makes sizeHintForColumn() protected, while the base class has it public. The
        // cast only opens access: the call is virtual and still runs the tree's version.
        const auto& view = static_cast<const QAbstractItemView&>(*tree);
        // Starts at 1, so the name column is not measured.
        for (int i = 1; i < header->count(); ++i) {
            const QString title = tree->model()->headerData(i, Qt::Horizontal).toString();
            const QString text = tree->model()->index(0, i, tree->rootIndex()).data().toString();
            // A column is cut in two ways: it is narrower than its widest text, or its right edge
            // lies beyond the visible area. For example, one at 500 that is 160 wide ends at 660
            // and is cut in a viewport of 640.
            if (header->sectionSize(i) < view.sizeHintForColumn(i) ||
                header->sectionViewportPosition(i) + header->sectionSize(i) > tree->viewport()->width()) {
                cut << title + QStringLiteral(": ") + text;
            }
        }
        dialog->reject();
    });
    (void)CPlayer::RunMediaFileDialog(nullptr, cw::MediaFilter::Open);
    cw::SetDocumentPathForDialogs(QString());
    // `cut` would also be empty if the dialog had never been measured, so this check has to go
    // with the next one.
    EXPECT_TRUE(drive.driven);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
