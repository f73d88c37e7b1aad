// Every dialog at the default face and at a much bigger one, as shown: each
// text whole and inside its window, and no control over another.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/SaveQuestionDialog.h"
#include "platform/IniProfile.h"
#include "platform/MemoryEditBuffer.h"
#include "sami/ui/BatchCorrectionDialog.h"
#include "sami/ui/ExportDialog.h"
#include "sami/ui/FontTagDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "settings/EditorSettings.h"
#include "settings/ui/SettingsDialog.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// The application font at a point size for as long as it lives; 0 leaves it.
class AppFont {
public:
    // The present font is saved before any change and whatever the size, so the destructor can
    // restore it without asking whether one was set.
    explicit AppFont(int pointSize) : saved(QApplication::font()) {
        if (pointSize > 0) {
            QFont font = saved;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }
    ~AppFont() { QApplication::setFont(saved); }
    // A copy would put the saved font back a second time, possibly while another size is meant to
    // be in force.
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont saved;
};

// What the user reads or works: texts, buttons, edit fields, lists. The parts
// inside a combo, a number field or a text box are the control's own business.
bool IsControl(const QWidget* widget) {
    // Each cast gives null for any other type and also accepts subclasses, so push buttons, check
    // boxes and radio buttons all pass as QAbstractButton.
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Collects the controls at any depth, but not those that sit inside another control: the line edit
// of a spin box has the spin box among its parents and is dropped. Group boxes and plain
// containers are not controls, so what they hold is kept.
std::vector<QWidget*> VisibleControls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up != window && up != nullptr; up = up->parentWidget()) {
            inner = inner || IsControl(up);
        }
        // Visibility is asked relative to the window, which leaves out the pages of a tab widget
        // that are not in front.
        if (!inner && IsControl(widget) && widget->isVisibleTo(window)) {
            controls.push_back(widget);
        }
    }
    return controls;
}

QString Describe(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString text = label != nullptr ? label->text() : button != nullptr ? button->text() : QString();
    // The arg() overload with several strings fills all places in one pass, so a percent sign in a
    // control's text is not taken for another place.
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

void ExpectTidy(QWidget* window) {
    const std::vector<QWidget*> controls = VisibleControls(window);
    // A window in which no controls were found would otherwise pass every check below.
    ASSERT_FALSE(controls.empty());
    std::vector<QRect> rects;
    for (QWidget* control : controls) {
        const std::string name = Describe(control).toStdString();
        // Inside every box it stands in, up to the window.
        for (QWidget* up = control; up != window; up = up->parentWidget()) {
            // The rectangle is in the parent's coordinates. Checking every step up to the window
            // matters, because a box cuts off what sticks out of it even where the window itself
            // has room.
            const QRect inParent(up->mapTo(up->parentWidget(), QPoint(0, 0)), up->size());
            EXPECT_TRUE(up->parentWidget()->rect().contains(inParent)) << name;
        }
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        // A number field is as wide as its widest value.
        const bool number = qobject_cast<const QAbstractSpinBox*>(control) != nullptr;
        // A wrapping label may well be narrower than its size hint, so what counts is whether it
        // is tall enough for its text at the width it was given.
        if (label != nullptr && label->wordWrap()) {
            EXPECT_GE(control->height(), label->heightForWidth(control->width())) << name;
        } else if ((label != nullptr && !label->text().isEmpty()) || (button != nullptr && !button->text().isEmpty()) ||
                   number) {
            // The width must reach the full size hint, or text would be cut; for the height the
            // smaller minimum hint is enough. Labels and buttons without text are not measured,
            // though they still count for overlaps.
            EXPECT_GE(control->width(), control->sizeHint().width()) << name;
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
        }
        // Window coordinates, so that controls with different parents can be compared. The list
        // runs parallel to controls, and the loop below uses one index for both.
        rects.emplace_back(control->mapTo(window, QPoint(0, 0)), control->size());
    }
    for (std::size_t a = 0; a < controls.size(); ++a) {
        // Starting at a + 1 takes each pair once and never sets a control against itself. Controls
        // that merely touch pass: one covering x 0 to 9 does not intersect one starting at 10.
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            EXPECT_FALSE(rects[a].intersects(rects[b]))
                << Describe(controls[a]).toStdString() << " and " << Describe(controls[b]).toStdString();
        }
    }
}

// Holds a way to make the dialog rather than the dialog, so each test builds its own while the
// font under test is in force.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

// The list is built once and shared by the runs at every font size; the dialogs come fresh from
// each call of make.
const std::vector<DialogCase>& Dialogs() {
    static const std::vector<DialogCase> dialogs = {
        {"font",
         [] {
             auto dialog = std::make_unique<FontTagDialog>();
             dialog->LoadFrom(EditorSettings{});
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"layout", [] { return std::unique_ptr<QDialog>(std::make_unique<LayoutCodeDialog>()); }},
        {"batch correction", [] { return std::unique_ptr<QDialog>(std::make_unique<BatchCorrectionDialog>()); }},
        {"about", [] { return std::unique_ptr<QDialog>(std::make_unique<AboutDialog>()); }},
        {"save question", [] { return std::unique_ptr<QDialog>(std::make_unique<SaveQuestionDialog>()); }},
        {"ruby", [] { return std::unique_ptr<QDialog>(std::make_unique<RubyReadingDialog>()); }},
        {"layout code",
         [] { return std::unique_ptr<QDialog>(std::make_unique<LayoutCodeViewer>(LayoutCodeView(EditorSettings{}))); }},
        {"export",
         [] {
             // The text has two classes, KRCC and ENCC, so the dialog has more than one to offer.
             const std::string text = "<SYNC Start=1><P Class=KRCC>a<P Class=ENCC>b\r\n";
             auto dialog = std::make_unique<ExportDialog>(ExportClasses(text));
             // The choice is set from outside, so ShowChoice has to follow to bring the path into
             // the controls before they are measured.
             dialog->choice.path = "/home/user/movie.srt";
             dialog->ShowChoice();
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"sync checker",
         [] {
             // Static, because the window is handed the buffer and the profile and lives on after
             // this lambda returns. The second sync, 1000, comes after 5000, so Recheck has times
             // out of order to work on.
             static MemoryEditBuffer edit("<SYNC Start=5000><P>a\r\n<SYNC Start=1000><P>b\r\n");
             static const test::TempDir dir;
             static IniProfile profile(dir / "profile.ini");
             auto dialog = std::make_unique<SyncCheckerWindow>(edit, profile);
             dialog->Recheck();
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
    };
    return dialogs;
}

class DialogLayoutTest : public ::testing::TestWithParam<int> {
protected:
    // Runs before the first test of the suite: fonts and widgets need the application object to
    // exist.
    static void SetUpTestSuite() { test::EnsureApplication(); }
};

TEST_P(DialogLayoutTest, EveryDialogShowsItsTextsWholeAndNoControlOverAnother) {
    // Declared ahead of the dialogs, so each is built with this font and destroyed before the old
    // one returns.
    const AppFont font(GetParam());
    for (const DialogCase& shown : Dialogs()) {
        SCOPED_TRACE(shown.name);
        const std::unique_ptr<QDialog> dialog = shown.make();
        // The layout must have been carried out before positions and sizes mean anything, and
        // showing the dialog brings that about.
        dialog->show();
        ExpectTidy(dialog.get());
    }
}

TEST_P(DialogLayoutTest, EverySettingsTabShowsItsTextsWholeAndNoControlOverAnother) {
    const AppFont font(GetParam());
    SettingsDialog dialog(EditorSettings{});
    dialog.show();
    for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
        SCOPED_TRACE(dialog.tabs()->tabText(tab).toStdString());
        // Each page has to be brought to the front before it is checked, since ExpectTidy passes
        // over controls that are not visible.
        dialog.tabs()->setCurrentIndex(tab);
        ExpectTidy(&dialog);
    }
}

// Turns 0 into "DefaultFont" and 16 into "Points16". GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
std::string FontName(const ::testing::TestParamInfo<int>& font) {
    return font.param == 0 ? std::string("DefaultFont") : "Points" + std::to_string(font.param);
}

// 0: the application's own font.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogLayoutTest, ::testing::Values(0, 16), FontName);

}  // namespace
}  // namespace cw
