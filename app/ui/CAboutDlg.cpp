/*
 * Builds an about box of fixed size with its widgets placed by pixel, and handles its events in
 * one filter installed on the picture and the text. Releasing the left button on the picture opens
 * the web address; focus coming to the text clears its selection.
 */
#include "app/ui/CAboutDlg.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include "platform/ui/QtText.h"
#include "resources/Resources.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    using namespace cw;
    setWindowTitle(ToQString(res::kAboutCaption));
    // Dialog units of the 9-point dialog font, about 1.75 x 1.875 pixels.
    setFixedSize(440, 298);

    pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/icons/about.png")));
    // The picture's middle is at x = 10 + 54 / 2 = 37, also the middle of the 74-pixel link label
    // below, so a change to one needs the other.
    pictureLabel->setGeometry(10, 34, 54, 58);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setCursor(Qt::PointingHandCursor);
    pictureLabel->setToolTip(ToQString(res::kWebAddress));
    pictureLabel->installEventFilter(this);

    auto* linkLabel = new QLabel(ToQString(res::kAboutLinkText), this);
    linkLabel->setGeometry(0, 101, 74, 22);
    linkLabel->setAlignment(Qt::AlignCenter);

    aboutText = new QTextEdit(this);
    // Starts where the link label ends, at 74, and reaches 431 of 440 across and 292 of 298 down.
    aboutText->setGeometry(74, 11, 357, 281);
    aboutText->setReadOnly(true);
    aboutText->setFrameShape(QFrame::StyledPanel);
    aboutText->setFrameShadow(QFrame::Sunken);
    aboutText->setPlainText(ToQString(res::kAboutText) + QLatin1Char('\n') + ToQString(res::kWebAddress));
    // Centres the blocks through a cursor of its own, so the widget's visible cursor selects
    // nothing.
    QTextCursor all(aboutText->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    aboutText->installEventFilter(this);
    aboutText->setFocus();
}

void CAboutDlg::OnPictureClicked() { QDesktopServices::openUrl(QUrl(cw::ToQString(cw::res::kWebAddress))); }

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictureLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnPictureClicked();
        return true;
    }
    // Falls through to the base class, so the text still receives its FocusIn.
    if (watched == aboutText && event->type() == QEvent::FocusIn) {
        // The text is never shown selected.
        QTextCursor cursor = aboutText->textCursor();
        cursor.clearSelection();
        aboutText->setTextCursor(cursor);
        aboutText->ensureCursorVisible();
    }
    return QDialog::eventFilter(watched, event);
}
