#include "settings/ui/ReservedSentencesPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>
#include <string>

#include "platform/ui/DialogSupport.h"

namespace cw {

ReservedSentencesPage::ReservedSentencesPage(QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    // Labels 12 units in, the edits from 66 on, one row every 16 units.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.X(4));
    grid->setVerticalSpacing(du.Y(2));
    grid->setColumnMinimumWidth(0, du.X(50));
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < kReservedSentenceCount; ++row) {
        // Rows 1..9 are Ctrl+1..Ctrl+9; the last row is Ctrl+0.
        const int digit = (row + 1) % 10;
        QLabel* label = MakeLabel(tr("예약 문장 %1").arg(digit), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("sentence%1").arg(row));
        // A sentence longer than the widget's default limit must not be cut
        // when the page writes it back.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setFixedWidth(du.X(164));
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setRowMinimumHeight(row, du.Y(14));
        edits_[static_cast<std::size_t>(row)] = edit;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(12, 12, 12, 12));
    layout->setSpacing(0);
    layout->addLayout(grid);
    layout->addSpacing(du.Y(5));
    layout->addWidget(MakeLabel(tr("Ctrl 키와 조합해서 쓰세요!"), this));
    layout->addStretch(1);
}

void ReservedSentencesPage::ShowSentences() {
    for (std::size_t k = 0; k < edits_.size(); ++k) {
        edits_[k]->setText(ToQString(sentences[k]));
    }
}

void ReservedSentencesPage::ReadSentences() {
    for (std::size_t k = 0; k < edits_.size(); ++k) {
        sentences[k] = FromQString(edits_[k]->text());
    }
}

}  // namespace cw
