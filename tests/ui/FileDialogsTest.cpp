// The "(*.*)" filters of the file dialogs list every file, as they read.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>

#include "platform/ui/FileDialogs.h"
#include "tests/ui/AppTestSupport.h"

namespace {

QStringList Listed(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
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
    names.sort();
    return names;
}

TEST(FileDialogs, StarDotStarFilter_ListsNamesWithoutAnExtensionToo) {
    cw::test::FreshUserDirs dirs;
    const QString folder = QString::fromStdString(dirs.Path(QStringLiteral("files")));
    QDir().mkpath(folder);
    cw::test::WriteAll((folder + QStringLiteral("/noext")).toStdString(), "x");
    cw::test::WriteAll((folder + QStringLiteral("/a.smi")).toStdString(), "x");

    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Cuewright Files (*.smi)"), QStringLiteral("All Files (*.*)")});
    cw::MatchAllFilesWithStarDotStar(dialog);
    dialog.show();
    EXPECT_EQ(Listed(dialog, QStringLiteral("a.smi")), QStringList{QStringLiteral("a.smi")});

    // The user picks the second filter.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(dialog.selectedNameFilter(), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(Listed(dialog, QStringLiteral("noext")), (QStringList{QStringLiteral("a.smi"), QStringLiteral("noext")}));
}

}  // namespace
