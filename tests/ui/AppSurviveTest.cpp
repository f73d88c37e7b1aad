// What outlives the run: settings changed in the dialog, a settings file that
// cannot be written.
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "resources/Resources.h"
#include "settings/ui/CGeneralSetup.h"
#include "settings/ui/CSetup1.h"
#include "ui/AppTestSupport.h"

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
        ModalDriver<cw::CGeneralSetup> driver([&](cw::CGeneralSetup* dialog) {
            dialog->page1()->gapEdit()->setText(gap);
            dialog->findChild<QPushButton*>(button)->click();
        });
        Frame()->OnCommand(cw::res::ID_SETTINGS);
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
    cw::test::WriteBytes(path, "<SAMI>");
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
              QStringList{QStringLiteral("Access to %1 was denied.").arg(QString::fromStdString(profile))});
    // What could not be stored is still in use.
    EXPECT_EQ(View()->settings.syncGap, 20);
}

}  // namespace
