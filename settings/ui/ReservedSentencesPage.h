#pragma once
// The "예약 문장" page: the ten sentences Ctrl+1 ... Ctrl+0 insert, one row each;
// the last row, "예약 문장 0", holds sentence 9.
#include <QWidget>
#include <array>
#include <string>

#include "settings/EditorSettings.h"

class QLineEdit;

namespace cw {

class ReservedSentencesPage : public QWidget {
    Q_OBJECT

public:
    explicit ReservedSentencesPage(QWidget* parent = nullptr);

    // The sentences into the edits, and back; any text is taken.
    void ShowSentences();
    void ReadSentences();

    std::array<std::string, kReservedSentenceCount> sentences;

    // Row order from the top: sentence 0 first, sentence 9 last.
    QLineEdit* sentenceEdit(int k) const { return edits_[static_cast<std::size_t>(k)]; }

private:
    std::array<QLineEdit*, kReservedSentenceCount> edits_{};
};

}  // namespace cw
