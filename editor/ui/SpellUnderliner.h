#pragma once
// The misspelled words of the edit control's captions, kept with each line
// (block) of the widget. The dictionaries load once for the whole program,
// on a thread of their own after start-up; until they are in nothing is
// underlined. A change re-checks only the lines it touched.
#include <QObject>
#include <QStyledItemDelegate>
#include <QTextBlockUserData>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "sami/DocumentClasses.h"
#include "sami/Spelling.h"

class QPlainTextEdit;
class QTextBlock;

namespace cw {

class QtEditBuffer;

// The program's dictionaries and the user's words.
class SpellDictionaries : public QObject {
    Q_OBJECT
public:
    static SpellDictionaries& Instance();
    ~SpellDictionaries() override;

    // Starts loading them in the background, the first time only.
    void Load();
    // Null until they are loaded.
    SpellChecker* Checker() { return checker_.get(); }
    // "사전에 추가": into the user's list, kept under the config folder.
    void AddUserWord(const std::string& utf8);

signals:
    // Loaded, or the user's words changed: every verdict may have changed.
    void Changed();

private:
    SpellDictionaries() = default;
    bool started_ = false;
    std::thread loader_;
    std::unique_ptr<SpellChecker> checker_;
};

// One underlined word of a block, in UTF-16 units of the block's text.
struct SpellMark {
    int from = 0;
    int length = 0;
};

class SpellUnderliner : public QObject {
    Q_OBJECT
public:
    SpellUnderliner(QPlainTextEdit& widget, QtEditBuffer& buffer);

    // After a new text: every line again, and the classes from its header.
    void RecheckAll();
    // The marks of a block; null for none.
    static const std::vector<SpellMark>* MarksOf(const QTextBlock& block);
    // The misspelled word at the byte offset, with its document bytes.
    std::optional<SpellWord> WordAt(int offset);

private:
    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void RecheckBlock(const QTextBlock& block);

    QPlainTextEdit& widget_;
    QtEditBuffer& buffer_;
    std::vector<DocumentClass> classes_;
    // A large change (a new text, a replace-all) is checked whole, once the
    // event loop comes back.
    QTimer recheckAll_;
};

// Paints a table's texts with their misspelled words underlined, as the
// editor does; language says a cell's language, nothing for a cell that is
// not checked.
class SpellingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using LanguageOf = std::function<std::optional<SpellLanguage>(const QModelIndex&)>;
    SpellingDelegate(LanguageOf language, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The misspelled words of a cell, from and length in its text's UTF-16.
    std::vector<SpellMark> Marks(const QModelIndex& index) const;

private:
    LanguageOf language_;
};

// A wavy line from x1 to x2 just under a baseline at y.
void DrawSpellingWave(QPainter& painter, qreal x1, qreal x2, qreal y);

}  // namespace cw
