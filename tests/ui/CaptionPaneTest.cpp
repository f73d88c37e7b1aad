// The caption pane in the real program: shown from the menu and kept, the
// caret and the row following each other, Alt+Up/Down, and a caption edited
// in place, saved byte for byte.
#include <QLineEdit>
#include <QTableView>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "bench/common/BenchSubtitle.h"
#include "editor/ui/CCuewrightView.h"
#include "editor/ui/CaptionPane.h"
#include "platform/IniProfile.h"
#include "platform/TextCodec.h"
#include "sami/CaptionRows.h"
#include "tests/common/TempDir.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;

const std::string kHeader =
    "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n.ENCC {Name:English; lang:en-US;}\r\n--></STYLE>"
    "</HEAD><BODY>\r\n";

std::string Sync(int start, const std::string& krcc, const std::string& encc) {
    return "<SYNC Start=" + std::to_string(start) + "><P Class=KRCC>" + krcc + "\r\n<P Class=ENCC>" + encc + "\r\n";
}

class CaptionPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        QApplication::processEvents();
    }

    CCuewrightView& view() const { return *app.MainFrame()->GetActiveView(); }
    SubtitleEdit& edit() const { return view().subtitleEdit; }
    cw::IEditBuffer& buffer() const { return edit().Buffer(); }
    cw::CaptionPane& pane() const { return *view().captionPane(); }
    QTableView& table() const { return pane().Table(); }

    void ShowPane() {
        ASSERT_TRUE(app.MainFrame()->RunCommand("pane/captions"));
        ASSERT_NE(view().captionPane(), nullptr);
        QApplication::processEvents();
        pane().Refresh();
    }
    int SelectedRow() const {
        const QModelIndexList rows = table().selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    std::size_t RowOffset(int row) const { return pane().Model().Rows().rows[static_cast<std::size_t>(row)].offset; }
    std::size_t Caret() const { return static_cast<std::size_t>(buffer().GetCaret()); }
    void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(to, key, modifiers);
        QApplication::processEvents();
    }

    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(CaptionPaneTest, ShownFromTheMenuWithItsCheck_AndKeptForTheNextStart) {
    QAction* item = app.MainFrame()->Action("pane/captions");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(view().captionPane(), nullptr);  // made when first shown

    item->trigger();
    ASSERT_TRUE(view().CaptionPaneShown());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(pane().isVisible());
    EXPECT_GT(pane().width(), 100);
    EXPECT_GT(edit().width(), pane().width());
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("CaptionPane", "Shown", 0), 1);

    item->trigger();
    EXPECT_FALSE(view().CaptionPaneShown());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("CaptionPane", "Shown", 1), 0);
    item->trigger();

    // The next start shows it at once.
    ASSERT_TRUE(app.MainFrame()->close());
    CCuewrightApp again;
    ASSERT_TRUE(again.InitInstance({QStringLiteral("cuewright")}));
    EXPECT_TRUE(again.MainFrame()->GetActiveView()->CaptionPaneShown());
    EXPECT_TRUE(again.MainFrame()->Action("pane/captions")->isChecked());
}

TEST_F(CaptionPaneTest, CaretAndRowFollowEachOther_AltUpDownGoByMomentsInTheTextAndThePane) {
    cw::SetTextAs(buffer(), kHeader + Sync(2000, "b", "B") + Sync(1000, "a", "A") + Sync(3000, "c", "C"),
                  cw::Utf8Codec());
    ShowPane();
    ASSERT_EQ(pane().Model().rowCount(), 3);
    EXPECT_EQ(pane().Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("KRCC (ko-KR)"));
    EXPECT_EQ(pane().Model().data(pane().Model().index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("A"));

    // The checker's findings, once it has looked: 1000 comes after 2000 in
    // the text.
    EXPECT_TRUE(pane().CheckPending());
    pane().CheckNow();
    const QModelIndex late = pane().Model().index(0, cw::CaptionRowsModel::kTimeColumn);
    EXPECT_FALSE(pane().Model().data(late, Qt::DecorationRole).isNull());
    EXPECT_FALSE(pane().Model().data(late, Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(pane().Model().data(pane().Model().index(1, 0), Qt::DecorationRole).isNull());

    // The caret in the text's first sync (2000) selects its row, the second.
    const std::string text = buffer().GetText();
    const int inB = static_cast<int>(text.find(">B") + 1);
    buffer().SetSel(inB, inB);
    QApplication::processEvents();
    EXPECT_EQ(SelectedRow(), 1);

    // Alt+Down in the text: the next moment by time (3000), then it stays.
    edit().setFocus();
    Key(&edit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Caret(), RowOffset(2));
    EXPECT_EQ(SelectedRow(), 2);
    Key(&edit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Caret(), RowOffset(2));

    // From the pane: Alt+Up twice goes to 1000, which is later in the text.
    table().setFocus();
    Key(&table(), Qt::Key_Up, Qt::AltModifier);
    Key(&table(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Caret(), RowOffset(0));
    EXPECT_EQ(text.substr(Caret(), 17), "<SYNC Start=1000>");

    // A click on a row puts the caret on its sync; the plain arrow keys
    // in the pane do the same.
    const QRect second = table().visualRect(pane().Model().index(1, 0));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, second.center());
    QApplication::processEvents();
    EXPECT_EQ(Caret(), RowOffset(1));
    Key(&table(), Qt::Key_Down);
    EXPECT_EQ(Caret(), RowOffset(2));

    // Typing in the text: the rows follow, the selection stays on the caret's.
    buffer().SetSel(inB, inB);
    edit().setFocus();
    QTest::keyClicks(&edit(), QStringLiteral("ee"));
    QApplication::processEvents();
    EXPECT_FALSE(pane().RefreshPending());
    EXPECT_EQ(pane().Model().data(pane().Model().index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("eeB"));
    EXPECT_EQ(SelectedRow(), 1);
    // A new sync typed in: a row more.
    buffer().SetSel(buffer().GetLength(), buffer().GetLength());
    QTest::keyClicks(&edit(), QStringLiteral("<SYNC Start=4000><P Class=ENCC>D"));
    QApplication::processEvents();
    EXPECT_EQ(pane().Model().rowCount(), 4);
    EXPECT_EQ(SelectedRow(), 3);
}

TEST_F(CaptionPaneTest, EnterEditsTheCaptionInPlace_AsOneUndoableEditOfItsBytes) {
    const std::string text = kHeader + Sync(1000, "가<br>\r\n나", "one") + Sync(1500, "가<br>\r\n나", "two") +
                             Sync(2000, "&nbsp;", "&nbsp;");
    cw::SetTextAs(buffer(), text, cw::Utf8Codec());
    ShowPane();
    cw::CaptionRowsModel& model = pane().Model();
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex repeated = model.index(1, cw::CaptionRowsModel::kFirstClassColumn);
    // Written again at 1500: shown greyed, one cue.
    EXPECT_TRUE(model.data(repeated, Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.data(repeated, Qt::DisplayRole).toString(), QStringLiteral("가 / 나"));
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));

    table().setFocus();
    table().setCurrentIndex(repeated);
    Key(&table(), Qt::Key_Return);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    // The source with its markup, the line break inside as a mark.
    EXPECT_EQ(field->text(), QStringLiteral("가<br>\u23CE나"));
    field->setText(QStringLiteral("<i>다</i><br>\u23CE라"));
    Key(field, Qt::Key_Return);

    std::string expected = text;
    const std::string was = "가<br>\r\n나";
    for (int i = 0; i < 2; ++i) expected.replace(expected.find(was), was.size(), "<i>다</i><br>\r\n라");
    EXPECT_EQ(buffer().GetText(), expected);
    EXPECT_EQ(Caret(), expected.find("<SYNC Start=1500>"));  // the caret stays on the row edited
    QApplication::processEvents();
    EXPECT_EQ(model.data(repeated, Qt::DisplayRole).toString(), QStringLiteral("다 / 라"));

    app.MainFrame()->RunCommand("edit/undo");
    EXPECT_EQ(buffer().GetText(), text);
    app.MainFrame()->RunCommand("edit/redo");
    EXPECT_EQ(buffer().GetText(), expected);
}

// A caption of a long two-class file edited in the pane and saved: the file
// differs from what it was in that caption's bytes only, in CP949 (with a
// character the code page lacks) and in UTF-8.
TEST_F(CaptionPaneTest, SavingAfterAnEditInThePaneChangesOnlyThatCaptionsBytes) {
    const std::string cp949 = cw::bench::BilingualSubtitle(6200);
    ASSERT_GT(cp949.size(), 600u * 1000u);
    for (const cw::ITextCodec* codec : {&cw::Cp949Codec(), &cw::Utf8Codec()}) {
        const std::string original = cw::ConvertText(cp949, cw::Cp949Codec(), *codec);
        const std::string path = dirs.Path(QStringLiteral("long.smi"));
        cw::test::WriteAll(path, original);
        ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
        ASSERT_EQ(&buffer().Codec(), codec);
        if (!view().CaptionPaneShown()) ShowPane();
        pane().Refresh();
        cw::CaptionRowsModel& model = pane().Model();
        const cw::CaptionRows& rows = model.Rows();
        ASSERT_GT(rows.rows.size(), 6000u);

        // An English caption in the middle.
        int row = model.rowCount() / 2;
        while (rows.Cell(static_cast<std::size_t>(row), 1).state != cw::CellState::Caption) ++row;
        const QModelIndex index = model.index(row, cw::CaptionRowsModel::kFirstClassColumn + 1);
        const cw::ByteRange range = rows.Cell(static_cast<std::size_t>(row), 1).source.front();
        ASSERT_TRUE(model.setData(index, QStringLiteral("새 <b>자막</b> \U0001F600 é"), Qt::EditRole));

        app.MainFrame()->RunCommand("file/save");
        const std::string saved = cw::test::ReadAll(path);
        const std::string written = cw::FromUtf8("새 <b>자막</b> \U0001F600 é", *codec);
        if (codec == &cw::Cp949Codec()) {
            EXPECT_NE(written.find("&#128512;"), std::string::npos);
        }
        ASSERT_EQ(saved.size(), original.size() - (range.end - range.begin) + written.size());
        EXPECT_EQ(saved.compare(0, range.begin, original, 0, range.begin), 0) << "before the caption";
        EXPECT_EQ(saved.substr(range.begin, written.size()), written);
        EXPECT_EQ(saved.compare(range.begin + written.size(), std::string::npos, original, range.end), 0)
            << "after the caption";
    }
}

}  // namespace
