#pragma once
// The layout code as the insert command would write it now, read-only: the
// header above the captions and the footer below them.
//
// The view's OnViewLayoutCode:
//     cw::LayoutCodeViewer dialog(cw::LayoutCodeView(settings), this);
//     dialog.exec();
#include <QDialog>

#include "sami/LayoutCode.h"

class QPlainTextEdit;

namespace cw {

class LayoutCodeViewer : public QDialog {
    Q_OBJECT

public:
    explicit LayoutCodeViewer(const LayoutCodeText& code, QWidget* parent = nullptr);

    QPlainTextEdit* headerView() const { return header_; }
    QPlainTextEdit* footerView() const { return footer_; }

private:
    QPlainTextEdit* header_;
    QPlainTextEdit* footer_;
};

}  // namespace cw
