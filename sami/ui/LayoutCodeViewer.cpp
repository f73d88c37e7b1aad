/*
 * Shows the two halves of a finished layout code in read-only text views, one above the other. The
 * code is copied into the views at construction, so later changes to the settings do not reach an
 * open window. The header view takes the spare height, while the footer is sized to its text.
 */
#include "sami/ui/LayoutCodeViewer.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/DialogSupport.h"

namespace cw {

namespace {

// The parent owns the returned view. The name becomes the object name and has to be Latin-1. Long
// code lines are not wrapped but scroll sideways.
QPlainTextEdit* CodeView(std::string_view code, const char* name, QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The code's lines end in CR LF; the widget shows a CR as a glyph of its own.
    view->setPlainText(ToQString(code).remove(QLatin1Char('\r')));
    return view;
}

}  // namespace

LayoutCodeViewer::LayoutCodeViewer(const LayoutCodeText& code, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("레이아웃 코드 보기"));
    const DialogUnits du(this);

    header_ = CodeView(code.header, "header", this);
    footer_ = CodeView(code.footer, "footer", this);
    const QFontMetrics metrics(footer_->font());
    // Room for the footer's lines plus one spare, and the frame at top and bottom. A footer of two
    // lines that ends in a line break counts as three blocks, which gives four line heights.
    footer_->setFixedHeight(metrics.lineSpacing() * (static_cast<int>(footer_->blockCount()) + 1) +
                            2 * footer_->frameWidth());
    header_->setMinimumSize(du.X(280), metrics.lineSpacing() * 20);

    auto* close = new QPushButton(tr("닫기"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    close->setMinimumSize(du.X(50), du.Y(14));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(4));
    layout->addWidget(MakeLabel(tr("머리 (맨 앞부터 <BODY>까지)"), this));
    layout->addWidget(header_, 1);
    layout->addWidget(MakeLabel(tr("꼬리 (맨 끝)"), this));
    layout->addWidget(footer_);
    layout->addLayout(buttons);
}

}  // namespace cw
