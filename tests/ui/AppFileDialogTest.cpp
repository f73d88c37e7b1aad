// The "(*.*)" filters of the file dialogs list every file, as they read.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>

#include "platform/ui/FileDialogs.h"
#include "ui/AppTestSupport.h"

namespace {

// Shows Qt's own file dialog over a folder with two files and checks which names a filter lets
// through. The dialog fills its list in the background, so Listed reads the names again every 10
// ms, up to 300 times, until the expected one appears, and returns them sorted. If it does not
// appear, the last reading is returned and the caller's comparison fails.
QStringList Listed(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int attempt = 0; attempt < 300; ++attempt) {
        QTest::qWait(10);
        // Each round starts from an empty list, so names from an earlier reading are neither
        // doubled nor kept.
        names.clear();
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
class AppFileDialogTest : public ::testing::Test {
protected:
    // Static, because it runs in the initializer of dialog. It needs dirs to be constructed
    // already, so dirs has to stay declared before dialog.
    static QString FolderWithTwoFiles(const cw::test::FreshUserDirs& dirs) {
        const QString folder = QString::fromStdString(dirs.Path(QStringLiteral("files")));
        QDir().mkpath(folder);
        cw::test::WriteBytes((folder + QStringLiteral("/noext")).toStdString(), "x");
        cw::test::WriteBytes((folder + QStringLiteral("/a.smi")).toStdString(), "x");
        return folder;
    }

    // A native dialog would have no Qt child widgets, and the list and the combo box could not be
    // found by name.
    AppFileDialogTest() { dialog.setOption(QFileDialog::DontUseNativeDialog); }

    QComboBox* Types() { return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }

    cw::test::FreshUserDirs dirs;
    QFileDialog dialog{nullptr, QStringLiteral("Open"), FolderWithTwoFiles(dirs)};
};

TEST_F(AppFileDialogTest, StarDotStarFilter_ListsNamesWithoutAnExtensionToo) {
    cw::SetNameFilters(dialog,
                       QStringList{QStringLiteral("Cuewright Files (*.smi)"), QStringLiteral("All Files (*.*)")});
    dialog.show();
    EXPECT_EQ(Listed(dialog, QStringLiteral("a.smi")), QStringList{QStringLiteral("a.smi")});

    // The user picks the second filter.
    QComboBox* types = Types();
    ASSERT_NE(types, nullptr);
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->currentText(), QStringLiteral("All Files (*.*)"));
    // Waits for "noext", the name that only this filter adds. "a.smi" passes both filters and
    // could end the wait on the old list.
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

TEST_F(AppFileDialogTest, FilterGivenByParts_ShowsOnlyItsTextAndReadsStarDotStarAmongItsPatterns) {
    cw::SetNameFilters(dialog, std::vector<cw::NameFilter>{{QStringLiteral("Media"), {"*.avi", "*.*"}}});
    dialog.show();
    ASSERT_NE(Types(), nullptr);
    // The combo box shows the text without its patterns, yet "*.*" among them still lets the file
    // without an extension through.
    EXPECT_EQ(Types()->currentText(), QStringLiteral("Media"));
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

}  // namespace
