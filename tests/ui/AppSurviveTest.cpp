// What outlives the run: settings changed in the dialog, a settings file that
// cannot be written, the program's end by a signal or with the desktop
// session, and the autosave copy a crashed run leaves.
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <csignal>

#include "app/Document.h"
#include "app/Recovery.h"
#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/AutoSave.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/MemoryEditBuffer.h"
#include "resources/Resources.h"
#include "settings/ui/GeneralSettingsPage.h"
#include "settings/ui/SettingsDialog.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::MessageCatcher;
using cw::test::ModalDriver;

class AppSurviveTest : public ::testing::Test {
protected:
    CMainFrame* Frame() const { return app.MainFrame(); }
    CCuewrightView* View() const { return app.MainFrame()->GetActiveView(); }

    // The settings dialog, run from its command, with the sync correction
    // typed in and closed with OK or Cancel.
    void ChangeGap(const QString& gap, const char* button = "ok") {
        ModalDriver<cw::SettingsDialog> driver([&](cw::SettingsDialog* dialog) {
            dialog->generalPage()->gapEdit()->setText(gap);
            dialog->findChild<QPushButton*>(button)->click();
        });
        Frame()->RunCommand("app/settings");
        EXPECT_TRUE(driver.driven);
        EXPECT_FALSE(driver.timedOut);
    }

    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(AppSurviveTest, SettingsClosedWithOk_AreStoredAndOutliveNewAndOpen) {
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    ChangeGap(QStringLiteral("123"));
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("General", "Gap", 0), 123);

    app.OnFileNew();
    EXPECT_EQ(View()->settings.syncGap, 123);
    const std::string path = dirs.Path(QStringLiteral("other.smi"));
    cw::test::WriteAll(path, "<SAMI>");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_EQ(View()->settings.syncGap, 123);

    // Cancel stores nothing and changes nothing.
    ChangeGap(QStringLiteral("456"), "cancel");
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("General", "Gap", 0), 123);
    app.OnFileNew();
    EXPECT_EQ(View()->settings.syncGap, 123);
}

TEST_F(AppSurviveTest, SettingsFileThatCannotBeWritten_IsToldOnceWithItsPath) {
    // The profile's name taken by a folder: every write fails.
    const std::string profile = dirs.ProfileFile();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(profile)));
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    MessageCatcher messages;
    ChangeGap(QStringLiteral("10"));
    ChangeGap(QStringLiteral("20"));
    ASSERT_TRUE(Frame()->close());
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("%1에 접근할 수 없습니다.").arg(QString::fromStdString(profile))});
    // What could not be stored is still in use.
    EXPECT_EQ(View()->settings.syncGap, 20);
}

// Types text as the user would, which sets the modification mark.
void Type(SubtitleEdit& edit, const char* text) {
    edit.setFocus();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
}

TEST(AppEnd, TerminationSignal_StoresEverythingAsAtExitAndLeavesTheTextInTheCopy) {
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        // As a program started from a terminal has it (a background job
        // inherits SIGINT ignored).
        struct sigaction inherited {};
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(signalNumber, &byDefault, &inherited);
        FreshUserDirs dirs;
        const std::string film = dirs.Path(QStringLiteral("film.smi"));
        cw::test::WriteAll(film, "<SAMI>");
        {
            CCuewrightApp app;
            ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(film)}));
            bool asked = false;
            app.Document()->askChoice = [&](QWidget*) { return asked = true, cw::kChoiceCancel; };
            bool closed = false;
            QObject::connect(app.MainFrame(), &CMainFrame::closed, [&] { closed = true; });
            // Moved once the window is up, as the user would.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
            QTest::qWait(20);
            app.MainFrame()->move(30, 40);
            QTest::qWait(20);
            ASSERT_EQ(app.MainFrame()->frameGeometry().topLeft(), QPoint(30, 40));
            CCuewrightView* view = app.MainFrame()->GetActiveView();
            view->settings.syncGap = 777;
            Type(view->subtitleEdit, "x");  // short, and not saved
            const std::string text = view->subtitleEdit.Buffer().GetText();

            ASSERT_EQ(::raise(signalNumber), 0);
            QTRY_VERIFY_WITH_TIMEOUT(closed, 2000);
            EXPECT_FALSE(asked) << signalNumber;

            cw::IniProfile stored(dirs.ProfileFile());
            EXPECT_EQ(stored.GetProfileInt("General", "x", -1), 30) << signalNumber;
            EXPECT_EQ(stored.GetProfileInt("General", "y", -1), 40) << signalNumber;
            EXPECT_EQ(stored.GetProfileInt("General", "Gap", -1), 777) << signalNumber;
            EXPECT_EQ(stored.GetProfileString("Recent File List", "File1", ""), film) << signalNumber;
            // Not a normal end: the next start offers the text.
            const std::optional<cw::Recovery> found = cw::FindRecovery(cw::AutoSavePath());
            ASSERT_TRUE(found) << signalNumber;
            EXPECT_EQ(found->text, text);
            EXPECT_EQ(found->file, film);
        }
        // Gone with the application: the signal's own handling is back.
        struct sigaction now {};
        ::sigaction(signalNumber, &inherited, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signalNumber;
    }
}

// A run that edited `text` as the document of `file` and crashed.
void CrashedRun(const std::string& file, const std::string& text) {
    cw::AutoSave autoSave;
    autoSave.SetOwner(file);
    cw::MemoryEditBuffer edit(text);
    ASSERT_EQ(autoSave.Tick(edit), "");
}

// The signal's own handling, as a program started from a terminal has it (a
// background job inherits SIGINT ignored); the old one back when it goes.
class DefaultSignal {
public:
    explicit DefaultSignal(int signalNumber) : number_(signalNumber) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(number_, &byDefault, &inherited_);
    }
    ~DefaultSignal() { ::sigaction(number_, &inherited_, nullptr); }
    DefaultSignal(const DefaultSignal&) = delete;
    DefaultSignal& operator=(const DefaultSignal&) = delete;

private:
    int number_;
    struct sigaction inherited_ {};
};

// A signal while a box of the start-up is open, the recovery question or a
// warning about the file, ends the program there: the box goes as if
// cancelled, the start-up stops, and everything is stored as at exit, once
// there is anything to store.
TEST(AppEnd, SignalDuringAStartUpBox_EndsTheStartUpAndStoresEverything) {
    const struct {
        const char* what;
        int signalNumber;
        bool crashed;  // a copy to offer, else a folder given as the file
    } cases[] = {
        {"the recovery question, SIGTERM", SIGTERM, true},
        {"the recovery question, SIGHUP", SIGHUP, true},
        {"a warning about the file, SIGTERM", SIGTERM, false},
        {"a warning about the file, SIGINT", SIGINT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DefaultSignal byDefault(c.signalNumber);
        FreshUserDirs dirs;
        cw::IniProfile(dirs.ProfileFile()).WriteProfileInt("General", "Gap", 777);
        QStringList arguments{QStringLiteral("cuewright")};
        if (c.crashed) {
            CrashedRun("", "<SAMI>" + std::string(1500, 'n'));
        } else {
            arguments << QString::fromStdString(dirs.Root());
        }
        // The signal comes once the box is up; a box left open is closed
        // after a while, so that the test goes on.
        QString box;
        bool leftOpen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (open && box.isEmpty()) {
                box = open->text();
                ::raise(c.signalNumber);
            }
        });
        poll.start(5);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                leftOpen = true;
                open->reject();
            }
        });
        watchdog.start(3000);

        CCuewrightApp app;
        EXPECT_FALSE(app.InitInstance(arguments));
        EXPECT_TRUE(app.EndedBySignal());
        EXPECT_FALSE(box.isEmpty()) << "no box showed";
        EXPECT_FALSE(leftOpen) << box.toStdString();
        // The window shown, its placement is stored; before that, nothing.
        EXPECT_EQ(app.MainFrame()->Destroyed(), c.crashed);
        cw::IniProfile stored(dirs.ProfileFile());
        EXPECT_EQ(stored.GetProfileInt("General", "cx", -1) > 0, c.crashed);
        EXPECT_EQ(stored.GetProfileInt("General", "Gap", -1), 777);
        // Not answered: the copy is offered again.
        EXPECT_EQ(cw::FindRecovery(cw::AutoSavePath()).has_value(), c.crashed);
    }
}

// After the start-up too, whatever dialog is open goes as if cancelled.
TEST(AppEnd, SignalDuringADialog_CancelsItAndEnds) {
    const DefaultSignal byDefault(SIGTERM);
    FreshUserDirs dirs;
    CCuewrightApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    bool closed = false;
    QObject::connect(app.MainFrame(), &CMainFrame::closed, [&] { closed = true; });
    cw::test::ModalDriver<cw::SettingsDialog> driver([](cw::SettingsDialog* dialog) {
        dialog->generalPage()->gapEdit()->setText(QStringLiteral("321"));
        ::raise(SIGTERM);
    });
    app.MainFrame()->RunCommand("app/settings");
    EXPECT_TRUE(driver.driven);
    EXPECT_FALSE(driver.timedOut) << "the dialog stayed open";
    EXPECT_TRUE(closed);
    EXPECT_TRUE(app.EndedBySignal());
    // Cancelled: what was typed in it is not taken.
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("General", "Gap", -1), 500);
}

TEST(AppEnd, SignalIgnoredAtStart_StaysIgnored) {
    struct sigaction ignore {};
    struct sigaction inherited {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, &inherited);
    {
        FreshUserDirs dirs;
        CCuewrightApp app;
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, SIG_DFL);  // the others are the program's
    }
    ::sigaction(SIGHUP, &inherited, nullptr);
}

TEST(AppEnd, DesktopSessionEnd_AsksWhenAllowedAndStoresEverything) {
    struct Case {
        const char* what;
        bool modified;
        bool interactionAllowed;
        int choice;
        bool goesOn;       // the session may end
        bool asked;        // the save question showed
        bool offeredNext;  // the next start offers the copy
    } const cases[] = {
        {"unchanged", false, true, cw::kChoiceCancel, true, false, false},
        {"changed, answered 아니오", true, true, cw::kChoiceNo, true, true, false},
        {"changed, answered 예", true, true, cw::kChoiceYes, true, true, false},
        {"changed, cancelled", true, true, cw::kChoiceCancel, false, true, false},
        {"changed, the session does not let it ask", true, false, cw::kChoiceCancel, true, false, true},
    };
    for (const Case& c : cases) {
        FreshUserDirs dirs;
        const std::string film = dirs.Path(QStringLiteral("film.smi"));
        cw::test::WriteAll(film, "<SAMI>" + std::string(1200, 's'));
        // Eats the quit once the program has seen it, so that this process's
        // windows and event loops are left alone.
        struct QuitEater : QObject {
            bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Quit; }
        } eater;
        qApp->installEventFilter(&eater);
        CCuewrightApp app;
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(film)}));
        int asked = 0;
        app.Document()->askChoice = [&](QWidget*) { return ++asked, c.choice; };
        CCuewrightView* view = app.MainFrame()->GetActiveView();
        if (c.modified) {
            Type(view->subtitleEdit, "e");
        }
        const std::string text = view->subtitleEdit.Buffer().GetText();
        app.MainFrame()->move(50, 70);
        int interactionAsked = 0;

        EXPECT_EQ(app.OnCommitData([&] { return ++interactionAsked, c.interactionAllowed; }), c.goesOn) << c.what;
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.what;
        EXPECT_EQ(interactionAsked, c.modified ? 1 : 0) << c.what;  // asked for only when needed
        EXPECT_FALSE(app.MainFrame()->Destroyed()) << c.what;
        if (c.goesOn) {
            EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt("General", "x", -1), 50) << c.what;
        }
        if (c.choice == cw::kChoiceYes) {
            EXPECT_EQ(cw::test::ReadAll(film), text) << c.what;
        }
        if (!c.goesOn) {
            qApp->removeEventFilter(&eater);
            continue;  // the session goes on, and so does the program
        }

        // The session manager's quit: no second question, everything stored.
        bool closed = false;
        QObject::connect(app.MainFrame(), &CMainFrame::closed, [&] { closed = true; });
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        qApp->removeEventFilter(&eater);
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.what;
        EXPECT_EQ(cw::FindRecovery(cw::AutoSavePath()).has_value(), c.offeredNext) << c.what;
    }
}

TEST(AppStart, CopyOfACrashedRun_IsOfferedWithItsTimeAndFileAndOpensAsTheModifiedFile) {
    FreshUserDirs dirs;
    const std::string film = dirs.Path(QStringLiteral("film.smi"));
    cw::test::WriteAll(film, "<SAMI>saved");
    const std::string edited = "<SAMI>" + std::string(1500, 'e');
    CrashedRun(film, edited);
    const QString when = QFileInfo(QString::fromStdString(cw::AutoSavePath()))
                             .lastModified()
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    QStringList questions;
    {
        CCuewrightApp app;
        app.askRecovery = [&](QWidget*, const QString& question) { return questions << question, true; };
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        EXPECT_EQ(questions, QStringList{QStringLiteral("자동 저장된 자막이 있습니다. 불러올까요?\n\n") + when +
                                         QLatin1Char('\n') + QString::fromStdString(film)});
        cw::IEditBuffer& buffer = app.MainFrame()->GetActiveView()->subtitleEdit.Buffer();
        EXPECT_EQ(buffer.GetText(), edited);
        EXPECT_TRUE(buffer.GetModify());
        EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("film.smi - Lantree / Cuewright"));
        EXPECT_EQ(app.Document()->PathName(), QString::fromStdString(film));

        // Closed normally, answering 아니오: the copy is not offered again.
        app.Document()->askChoice = [](QWidget*) { return cw::kChoiceNo; };
        ASSERT_TRUE(app.MainFrame()->close());
    }
    CCuewrightApp next;
    next.askRecovery = [&](QWidget*, const QString& question) { return questions << question, true; };
    ASSERT_TRUE(next.InitInstance({QStringLiteral("cuewright")}));
    EXPECT_EQ(questions.size(), 1);
}

TEST(AppStart, CopyDeclined_LeavesTheStartUpDocumentAsItIs) {
    FreshUserDirs dirs;
    const std::string other = dirs.Path(QStringLiteral("other.smi"));
    cw::test::WriteAll(other, "<SAMI>other");
    CrashedRun("", "<SAMI>" + std::string(1500, 'n'));  // a new document's text
    QStringList questions;
    CCuewrightApp app;
    app.askRecovery = [&](QWidget*, const QString& question) { return questions << question, false; };
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright"), QString::fromStdString(other)}));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("\n제목 없음"))) << questions[0].toStdString();
    cw::IEditBuffer& buffer = app.MainFrame()->GetActiveView()->subtitleEdit.Buffer();
    EXPECT_EQ(buffer.GetText(), "<SAMI>other");
    EXPECT_FALSE(buffer.GetModify());
}

}  // namespace
