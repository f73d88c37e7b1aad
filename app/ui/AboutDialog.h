#pragma once
// The about box: the about text, the program's picture and, under it, the
// link that opens the program's web page in the desktop's browser; the
// version and 확인 at the foot.
#include <QDialog>
#include <QLabel>

class QPushButton;
class QTextEdit;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QTextEdit* aboutEdit() const { return aboutText_; }
    QLabel* picture() const { return pictureLabel_; }
    QLabel* versionLabel() const { return versionLabel_; }
    QPushButton* okButton() const { return okButton_; }

    // The click on the picture.
    void OnPictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* aboutText_;
    QLabel* pictureLabel_;
    QLabel* versionLabel_;
    QPushButton* okButton_;
};
