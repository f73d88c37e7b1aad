#pragma once
// The ruby tag's question "루비태그 삽입": the reading to show over the
// selected text.
//
// The view's OnInsertRubyTag, with text selected:
//     if (auto reading = cw::RubyReadingDialog::Run(this))   // Cancel: std::nullopt
//         cw::OnInsertRubyTag(buffer, FromUtf8(*reading, buffer.Codec()));
#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace cw {

class RubyReadingDialog : public QDialog {
    Q_OBJECT

public:
    explicit RubyReadingDialog(QWidget* parent = nullptr);

    // The reading as typed, UTF-8; it may be empty.
    static std::optional<std::string> Run(QWidget* parent);

    QLineEdit* readingEdit() const { return readingBox_; }

private:
    QLineEdit* readingBox_;
};

}  // namespace cw
