// The "(*.*)" filters of the file dialogs list every file, as they read.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>

#include "platform/IniProfile.h"
#include "platform/ui/FileDialogs.h"
#include "tests/ui/AppTestSupport.h"

namespace {

// Runs Qt's own file dialog offscreen over real temporary folders and checks the names its list
// shows and the folder it opens in. The filter tests share a fixture: they set the filters, show
// the dialog, then wait in Listed, because the list fills in the background. The start folder test
// works on state kept outside the dialogs, the folder profile and the document path; its checks
// build on one another in order, and it takes both back before it ends.
QStringList Listed(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // Up to 300 waits of 10 ms, about 3 s. A name that never turns up ends the loop with the last
    // listing, and the caller's comparison fails on that.
    for (int attempt = 0; attempt < 300; ++attempt) {
        QTest::qWait(10);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < view->model()->rowCount(root); ++i) {
            names << view->model()->index(i, 0, root).data().toString();
        }
        if (names.contains(expected)) {
            break;
        }
    }
    // Sorted, so the comparison does not hang on the view's own order.
    names.sort();
    return names;
}

// A Qt file dialog over a folder holding "a.smi" and "noext".
class FileDialogs : public ::testing::Test {
protected:
    static QString FolderWithTwoFiles(const cw::test::FreshUserDirs& dirs) {
        const QString folder = QString::fromStdString(dirs.Path(QStringLiteral("files")));
        QDir().mkpath(folder);
        cw::test::WriteAll((folder + QStringLiteral("/noext")).toStdString(), "x");
        cw::test::WriteAll((folder + QStringLiteral("/a.smi")).toStdString(), "x");
        return folder;
    }

    // The child widgets looked up by name exist only in Qt's widget dialog, not in a native one.
    FileDialogs() { dialog.setOption(QFileDialog::DontUseNativeDialog); }

    QComboBox* Types() { return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

    // Declared before the dialog, whose initializer already makes the folder through it.
    cw::test::FreshUserDirs dirs;
    QFileDialog dialog{nullptr, QStringLiteral("Open"), FolderWithTwoFiles(dirs)};
};

TEST_F(FileDialogs, StarDotStarFilter_ListsNamesWithoutAnExtensionToo) {
    cw::SetNameFilters(dialog,
                       QStringList{QStringLiteral("Cuewright Files (*.smi)"), QStringLiteral("All Files (*.*)")});
    dialog.show();
    EXPECT_EQ(Listed(dialog, QStringLiteral("a.smi")), QStringList{QStringLiteral("a.smi")});

    // The user picks the second filter.
    QComboBox* types = Types();
    ASSERT_NE(types, nullptr);
    // A key press, since QComboBox sends activated() for a user's choice but not for an index set
    // in code.
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->currentText(), QStringLiteral("All Files (*.*)"));
    // Waits for "noext": "a.smi" was listed under the first filter too and would end the wait too
    // early.
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

TEST_F(FileDialogs, FilterGivenByParts_ShowsOnlyItsTextAndReadsStarDotStarAmongItsPatterns) {
    cw::SetNameFilters(dialog, std::vector<cw::NameFilter>{{QStringLiteral("Media"), {"*.avi", "*.*"}}});
    dialog.show();
    ASSERT_NE(Types(), nullptr);
    EXPECT_EQ(Types()->currentText(), QStringLiteral("Media"));
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

TEST(FileDialogsStart, Folder_DocumentsElseLastUsedForTheKindElseHome) {
    cw::test::FreshUserDirs dirs;
    cw::IniProfile profile(dirs.ProfileFile());
    cw::UseFolderProfile(&profile);
    const QString work = QString::fromStdString(dirs.Path(QStringLiteral("work")));
    const QString clips = QString::fromStdString(dirs.Path(QStringLiteral("clips")));
    QDir().mkpath(work);
    QDir().mkpath(clips);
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
        // Stands in for the user's choice; only the folder part, clips, is expected in the
        // profile.
        emit dialog.fileSelected(clips + QStringLiteral("/a.mp4"));
    }
    EXPECT_EQ(profile.GetProfileString("Folders", "Media", ""), clips.toStdString());
    EXPECT_EQ(startsIn(cw::kMediaFolder), clips);
    EXPECT_EQ(startsIn(cw::kSubtitleFolder), QDir::homePath());

    // The document's folder comes first, for every kind.
    cw::SetDocumentPathForDialogs(work + QStringLiteral("/doc.smi"));
    EXPECT_EQ(startsIn(cw::kMediaFolder), work);
    EXPECT_EQ(startsIn(cw::kExternalSubtitleFolder), work);
    cw::SetDocumentPathForDialogs(QString());
    // A kept folder that has gone since is home again.
    QDir(clips).removeRecursively();
    EXPECT_EQ(startsIn(cw::kMediaFolder), QDir::homePath());
    // The profile is a local of this test, so its pointer is withdrawn before it goes.
    cw::UseFolderProfile(nullptr);
}

}  // namespace
