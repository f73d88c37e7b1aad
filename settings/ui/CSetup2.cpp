#include "settings/ui/CSetup2.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <string>

#include "platform/ui/DialogSupport.h"

namespace cw {

CSetup2::CSetup2(QWidget* parent) : QWidget(parent) {
    const DialogUnits du(this);
    for (int row = 0; row < kReservedSentenceCount; ++row) {
        // Rows 1..9 are Ctrl+1..Ctrl+9; the last row is Ctrl+0.
        const int digit = (row + 1) % 10;
        QLabel* label = MakeLabel("예약 문장 " + std::to_string(digit), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("sentence%1").arg(row));
        // A sentence longer than the widget's default limit must not be cut
        // when the page writes it back.
        edit->setMaxLength(std::numeric_limits<int>::max());
        const int y = 12 + 16 * row;
        du.Place(edit, 66, y, 164, 14);
        du.PlaceText(label, 12, y + 3);
        label->move(label->x(), edit->y() + (edit->height() - label->height()) / 2);
        edits[static_cast<std::size_t>(row)] = edit;
    }
    auto* note = MakeLabel("Ctrl 키와 조합해서 쓰세요!", this);
    du.PlaceText(note, 12, 175);
    setMinimumSize(du.X(254), std::max(du.Y(197), note->geometry().bottom() + du.Y(7)));
}

bool CSetup2::UpdateData(bool saveAndValidate) {
    for (std::size_t k = 0; k < edits.size(); ++k) {
        if (saveAndValidate) {
            sentences[k] = FromQString(edits[k]->text());
        } else {
            edits[k]->setText(ToQString(sentences[k]));
        }
    }
    return true;
}

}  // namespace cw
