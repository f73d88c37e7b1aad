// A save in place cut off by a kill, offered at the next start.
#include <QDateTime>
#include <QFileInfo>

#include "app/Recovery.h"
#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/FileIO.h"
#include "tests/common/InterruptedSave.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::StateFilesEndingIn;

// The texts differ only in one word, "old" against "new", so a comparison tells which of them a
// file or the buffer holds.
const std::string kSaved = "<SAMI>\r\n<SYNC Start=1000><P>old\r\n";
const std::string kNext = "<SAMI>\r\n<SYNC Start=1000><P>new\r\n";

// film.smi, with a second name so that saves write it in place, left holding
// kSaved by a save of kNext that was cut off.
void LeaveCutOffSave(const FreshUserDirs& dirs) {
    const std::string film = dirs.Path(QStringLiteral("film.smi"));
    const std::string input = dirs.Path(QStringLiteral("input.smi"));
    cw::test::WriteAll(film, kSaved);
    // A hard link: replacing film.smi by renaming a new file over it would leave film-link.smi on
    // the old text, so the two names would part.
    ASSERT_EQ(::link(film.c_str(), dirs.Path(QStringLiteral("film-link.smi")).c_str()), 0);
    cw::test::WriteAll(input, kNext);
    cw::test::LeaveInterruptedSave(film, input);
}

TEST(AppStart, SaveInPlaceCutOff_IsOfferedWithItsTimeAndFileAndGoesOnceAnswered) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "예" : "아니오");
        FreshUserDirs dirs;
        const std::string film = dirs.Path(QStringLiteral("film.smi"));
        const std::string link = dirs.Path(QStringLiteral("film-link.smi"));
        const std::string& saved = kSaved;
        const std::string& next = kNext;
        LeaveCutOffSave(dirs);
        const std::vector<cw::RecoveryCopy> left = cw::FindRecoveryCopies();
        ASSERT_EQ(left.size(), 1u);
        // Read before the program starts, because answering the question removes the copy and its
        // modification time with it.
        const QString when = QFileInfo(QString::fromStdString(left[0].copy))
                                 .lastModified()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

        // Declared outside the block so that it gathers the questions of both starts; the count at
        // the end then covers the second one too.
        QStringList questions;
        {
            CCuewrightApp app;
            // Set before InitInstance, which asks during the start. The comma operator records the
            // question first and then returns the answer of this round.
            app.askRecovery = [&](QWidget*, const QString& question) { return questions << question, accepted; };
            ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
            // Comparing the whole list checks the wording and also that there was exactly one
            // question.
            EXPECT_EQ(questions, QStringList{QStringLiteral("저장 중에 끊긴 파일이 있습니다. 파일이 온전하지 않을 수 "
                                                            "있습니다. 저장하려던 내용을 불러올까요?\n\n") +
                                             when + QLatin1Char('\n') + QString::fromStdString(film)});
            // Answered either way, the copy is gone from the state folder.
            EXPECT_TRUE(StateFilesEndingIn(".recovery").empty());
            cw::IEditBuffer& buffer = app.MainFrame()->GetActiveView()->subtitleEdit.Buffer();
            if (accepted) {
                EXPECT_EQ(buffer.GetText(), next);
                // Modified, because the recovered text is so far only in the editor and film.smi
                // still needs a save.
                EXPECT_TRUE(buffer.GetModify());
                EXPECT_EQ(app.Document()->PathName(), QString::fromStdString(film));
                // The autosave copy holds it now, for a start after another crash.
                const std::optional<cw::Recovery> kept = cw::FindRecovery(cw::AutoSavePath());
                ASSERT_TRUE(kept);
                EXPECT_EQ(kept->text, next);
                EXPECT_EQ(kept->file, film);
                app.MainFrame()->RunCommand("file/save");
                // Read through the second name: finding the new text here shows that the save
                // wrote into the shared file and kept the link.
                EXPECT_EQ(cw::test::ReadAll(link), next);
                EXPECT_FALSE(buffer.GetModify());
            } else {
                EXPECT_EQ(buffer.GetText(), "");
                EXPECT_FALSE(buffer.GetModify());
                EXPECT_EQ(cw::test::ReadAll(film), saved);
            }
            // Neither branch leaves the buffer modified, so the close has no unsaved text to ask
            // about.
            ASSERT_TRUE(app.MainFrame()->close());
        }
        CCuewrightApp again;
        // A question here would be added to the list and make its size 2, so a size of 1 means
        // that the second start asked nothing.
        again.askRecovery = [&](QWidget*, const QString& question) { return questions << question, true; };
        ASSERT_TRUE(again.InitInstance({QStringLiteral("cuewright")}));
        EXPECT_EQ(questions.size(), 1);
    }
}

TEST(AppStart, SaveInPlaceCutOff_EndedDuringTheQuestion_IsOfferedAgainNextTime) {
    FreshUserDirs dirs;
    LeaveCutOffSave(dirs);
    int asked = 0;
    {
        CCuewrightApp app;
        app.askRecovery = [&](QWidget*, const QString&) {
            ++asked;
            app.EndWithoutQuestion();  // as a signal would, while the box is open
            // The same value as a refusal, which in the test above removes the copy. Here the
            // program was ended before the answer came, so it must not count as one.
            return false;
        };
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        ASSERT_EQ(asked, 1);
    }
    CCuewrightApp again;
    again.askRecovery = [&](QWidget*, const QString&) { return ++asked, true; };
    ASSERT_TRUE(again.InitInstance({QStringLiteral("cuewright")}));
    // One question from each start: the first raised the count to 1, the second to 2.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(again.MainFrame()->GetActiveView()->subtitleEdit.Buffer().GetText(), kNext);
}

}  // namespace
