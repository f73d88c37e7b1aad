#pragma once
// The save question asked before the text is replaced or the program ends.
#include <QDialog>

class QPushButton;

class SaveQuestionDialog : public QDialog {
    Q_OBJECT

public:
    explicit SaveQuestionDialog(QWidget* parent = nullptr);

    // 3 until a button is pressed; then cw::ModifiedChoice: 0 "예", 1 "아니오",
    // 2 "취소" (also Esc and the close box).
    int choice = 3;

    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Shows the dialog modally and returns its choice.
    static int Ask(QWidget* parent);

public slots:
    void reject() override;

private:
    QPushButton* yes_;
    QPushButton* no_;
    QPushButton* cancel_;
};
