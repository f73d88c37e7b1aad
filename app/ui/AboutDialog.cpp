/*
 * Builds the about box from nested layouts, with sizes in dialog units that DialogUnits turns into
 * pixels, and reacts to its picture and text through one event filter. The constructor installs
 * that filter on both widgets, and eventFilter tells them apart by pointer. A left click on the
 * picture leads to OnPictureClicked, which hands the web address to the desktop.
 */
#include "app/ui/AboutDialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    using namespace cw;
    setWindowTitle(cw::TrText("Resources", res::kAboutCaption));
    const DialogUnits du(this);

    pictureLabel_ = new QLabel(this);
    pictureLabel_->setPixmap(QPixmap(QStringLiteral(":/icons/about.png")));
    pictureLabel_->setMinimumSize(du.X(31), du.Y(31));
    pictureLabel_->setAlignment(Qt::AlignCenter);
    pictureLabel_->setCursor(Qt::PointingHandCursor);
    pictureLabel_->setToolTip(ToQString(res::kWebAddress));
    // QLabel has no clicked signal, so the click is caught in eventFilter.
    pictureLabel_->installEventFilter(this);

    auto* linkLabel = new QLabel(cw::TrText("Resources", res::kAboutLinkText), this);
    linkLabel->setMinimumSize(du.X(42), du.Y(12));
    linkLabel->setAlignment(Qt::AlignCenter);

    aboutText_ = new QTextEdit(this);
    aboutText_->setMinimumSize(du.X(204), du.Y(150));
    aboutText_->setReadOnly(true);
    aboutText_->setFrameShape(QFrame::StyledPanel);
    aboutText_->setFrameShadow(QFrame::Sunken);
    aboutText_->setPlainText(cw::TrText("Resources", res::kAboutText) + QLatin1Char('\n') +
                             ToQString(res::kWebAddress));
    // This cursor is separate from the one the widget shows, so selecting the whole document here
    // leaves no visible selection. It has to follow setPlainText, which replaces the blocks being
    // centred; merging changes their alignment and keeps their other properties.
    QTextCursor all(aboutText_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    aboutText_->installEventFilter(this);

    versionLabel_ = new QLabel(tr("버전 %1").arg(QStringLiteral(CUEWRIGHT_VERSION)), this);
    versionLabel_->setObjectName(QStringLiteral("version"));
    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(tr("확인"), QDialogButtonBox::AcceptRole);
    okButton_->setMinimumSize(du.X(50), du.Y(14));
    okButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // A column 42 units wide with the picture 18 units down and the link
    // under it, then the text; under both the version and the button. The
    // box keeps the size its contents need.
    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    // These 12 units and the outer layout's top margin of 6 make up the picture's 18.
    side->addSpacing(du.Y(12));
    side->addWidget(pictureLabel_, 0, Qt::AlignHCenter);
    side->addSpacing(du.Y(5));
    side->addWidget(linkLabel);
    // Takes up the height left beside the taller text, keeping picture and link at the top.
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addLayout(side);
    top->addWidget(aboutText_);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(du.X(5), 0, 0, 0);
    bottom->addWidget(versionLabel_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(0, 6, 5, 5));
    layout->setSpacing(du.Y(5));
    // Holds the dialog at its size hint: the user cannot resize it, and a longer translated text
    // can still widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // Comes after installEventFilter, so the filter also sees the first FocusIn.
    aboutText_->setFocus();
}

void AboutDialog::OnPictureClicked() { QDesktopServices::openUrl(QUrl(cw::ToQString(cw::res::kWebAddress))); }

// The picture's left release is consumed by returning true. FocusIn goes on to the base class and
// then to the text widget, which still needs it for its own focus handling.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictureLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnPictureClicked();
        return true;
    }
    if (watched == aboutText_ && event->type() == QEvent::FocusIn) {
        // The text is never shown selected.
        QTextCursor cursor = aboutText_->textCursor();
        // textCursor returns a copy, so the cleared selection takes effect only through
        // setTextCursor.
        cursor.clearSelection();
        aboutText_->setTextCursor(cursor);
        aboutText_->ensureCursorVisible();
    }
    return QDialog::eventFilter(watched, event);
}
