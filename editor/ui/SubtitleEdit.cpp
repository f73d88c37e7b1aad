#include "editor/ui/SubtitleEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include "editor/ui/SpellUnderliner.h"
#include "platform/TextCodec.h"

namespace {

// How long a reset waits for an input method that commits in a message of
// its own; a round trip takes a few milliseconds.
constexpr int kCommitWaitMs = 500;

bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

QColor ColorOf(const cw::RgbTriple& rgb) {
    const std::uint32_t v = rgb.Rgb();
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu));
}

// Text from the clipboard or a drop: any of CR LF, CR, LF and the Unicode
// separators breaks a line. It ends at a NUL, as clipboard text always did.
QString NormalizeForeignText(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The suggestions a menu offers at most.
constexpr int kMostSuggestions = 7;

}  // namespace

SubtitleEdit::SubtitleEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    // The background is filled in paintEvent from the settings of the moment.
    viewport()->setAutoFillBackground(false);
    resetComposition_ = [] { QGuiApplication::inputMethod()->reset(); };
    // A new text has no composition in it.
    buffer_.SetTextReplacedHandler([this] { composing_ = false; });
    spelling_ = std::make_unique<cw::SpellUnderliner>(*this, buffer_);
}

SubtitleEdit::~SubtitleEdit() = default;

void SubtitleEdit::SetSettings(const cw::EditorSettings* settings) {
    settings_ = settings;
    keys_.SetSettings(settings);
    viewport()->update();
}

void SubtitleEdit::SetActionHandler(std::function<void(int action)> handler) {
    keys_.SetActionHandler(std::move(handler));
}

void SubtitleEdit::SetActionHandler(std::function<void(int action, cw::EventTime pressed)> handler) {
    keys_.SetActionHandler(std::move(handler));
}

void SubtitleEdit::SetAcceleratorKeys(const QList<QKeySequence>& keys) { keys_.SetAcceleratorKeys(keys); }

bool SubtitleEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        switch (keys_.OwnerOf(*static_cast<QKeyEvent*>(e))) {
            case cw::KeyDispatch::Owner::Control:
                e->accept();
                return true;
            case cw::KeyDispatch::Owner::Window:
                e->ignore();
                return false;
            case cw::KeyDispatch::Owner::Either:
                break;
        }
    }
    return QPlainTextEdit::event(e);
}

void SubtitleEdit::keyPressEvent(QKeyEvent* e) {
    // A key the input method let through ends its composition first, unless
    // it is a modifier, which the input method passes on while it goes on
    // composing (Shift for a double consonant).
    if (!IsModifierKey(e->key())) FinishComposition();
    keys_.RunShortcut(*e);
    // The key always goes on to the widget; what it types goes in whole,
    // the limit raised first when it would cross it.
    const QString typed = cw::KeyDispatch::TypedText(*e);
    bool raised = false;
    if (!typed.isEmpty() && !isReadOnly()) {
        const bool isBreak = typed == QLatin1String("\n");
        if (isBreak && e->modifiers().testFlag(Qt::ShiftModifier)) {
            buffer_.InsertUserText(typed);
            e->accept();
            return;
        }
        raised = buffer_.RaiseLimitFor(buffer_.UserTextBytes(typed));
    }
    {
        // Next to a stand-in CR or LF the widget's own edit may join the two
        // into a line break: then it and its fix-up go into one undo step.
        QTextCursor c = textCursor();
        cw::QtEditBuffer::EditStep step(buffer_, c, buffer_.NearStandIns(c));
        if (cw::KeyDispatch::TypesNothing(*e)) {
            QKeyEvent silent(e->type(), e->key(), e->modifiers(), QString(), e->isAutoRepeat(),
                             static_cast<quint16>(e->count()));
            QPlainTextEdit::keyPressEvent(&silent);
            e->setAccepted(silent.isAccepted());
        } else {
            QPlainTextEdit::keyPressEvent(e);
        }
    }
    if (raised) buffer_.NotifyMaxText();
}

void SubtitleEdit::inputMethodEvent(QInputMethodEvent* e) {
    // The input method hands back the keys it has no use for through the
    // window system's queue, but sends its commits and compositions straight
    // here: the keys typed before this event go in first, or a fast typist's
    // comma lands after the syllable typed next. Not while a composition is
    // being finished (its commit belongs before anything still queued), nor
    // inside a click, whose release may be queued behind it.
    if (!finishing_ && !flushingKeys_ && QGuiApplication::mouseButtons() == Qt::NoButton) {
        flushingKeys_ = true;
        QWindowSystemInterface::flushWindowSystemEvents();
        flushingKeys_ = false;
    }
    // Composition alone changes nothing: only a commit, or the selection a
    // new composition replaces, marks the text as changed.
    const int charsBefore = document()->characterCount();
    const int bytesBefore = buffer_.GetLength();
    const QString commit = e->commitString();
    const bool raised = !commit.isEmpty() && !isReadOnly() &&
                        buffer_.RaiseLimitFor(buffer_.UserTextBytes(NormalizeForeignText(commit)));
    {
        const cw::QtEditBuffer::Unmarked unmarked(buffer_);
        QTextCursor c = textCursor();
        cw::QtEditBuffer::EditStep step(buffer_, c, buffer_.NearStandIns(c));
        QPlainTextEdit::inputMethodEvent(e);
    }
    composing_ = !e->preeditString().isEmpty();
    if (!commit.isEmpty() || document()->characterCount() != charsBefore || buffer_.GetLength() != bytesBefore)
        buffer_.SetModify(true);
    if (raised) buffer_.NotifyMaxText();
    if (!commit.isEmpty() && finishing_) {
        committedWhileFinishing_ = true;
        if (commitWait_) commitWait_->quit();
    }
}

void SubtitleEdit::mousePressEvent(QMouseEvent* e) {
    // Left to the widget, the syllable on screen would vanish, and the input
    // method would commit it later at the caret the click put elsewhere.
    FinishComposition();
    QPlainTextEdit::mousePressEvent(e);
}

void SubtitleEdit::FinishComposition() {
    if (!composing_ || finishing_) return;
    finishing_ = true;
    committedWhileFinishing_ = false;
    if (resetComposition_) resetComposition_();
    // Some input methods (ibus) commit a reset syllable later, in a message
    // of their own: wait for it, the keyboard and mouse left queued, so that
    // what follows sees it where it was typed. One that took the syllable
    // back at once has nothing to send.
    if (!committedWhileFinishing_ && composing_) {
        const QPointer<SubtitleEdit> self(this);
        QEventLoop wait;
        QTimer::singleShot(kCommitWaitMs, &wait, &QEventLoop::quit);
        commitWait_ = &wait;
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        if (!self) return;
        commitWait_ = nullptr;
    }
    finishing_ = false;
}

void SubtitleEdit::paintEvent(QPaintEvent* e) {
    if (settings_) {
        const QColor back = ColorOf(settings_->backColor);
        const QColor text = ColorOf(settings_->textColor);
        QPalette pal = palette();
        if (pal.color(QPalette::Base) != back || pal.color(QPalette::Text) != text) {
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Text, text);
            setPalette(pal);
        }
    }
    {
        QPainter painter(viewport());
        painter.fillRect(e->rect(), palette().color(QPalette::Base));
    }
    QPlainTextEdit::paintEvent(e);
    PaintSpelling(e->rect());
}

void SubtitleEdit::PaintSpelling(const QRect& area) {
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
        const QRectF r = blockBoundingGeometry(b).translated(offset);
        if (r.top() > area.bottom()) break;
        const std::vector<cw::SpellMark>* marks = cw::SpellUnderliner::MarksOf(b);
        if (!marks || r.bottom() < area.top() || !b.isVisible()) continue;
        const QTextLine line = b.layout()->lineAt(0);
        if (!line.isValid()) continue;
        const qreal y = r.top() + line.y() + line.ascent() + 2.0;
        for (const cw::SpellMark& mark : *marks)
            cw::DrawSpellingWave(painter, r.left() + line.cursorToX(mark.from),
                                 r.left() + line.cursorToX(mark.from + mark.length), y);
    }
}

void SubtitleEdit::contextMenuEvent(QContextMenuEvent* e) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    const QTextCursor at = cursorForPosition(e->pos());
    const QTextBlock block = at.block();
    const int offset =
        buffer_.LineIndex(block.blockNumber()) +
        static_cast<int>(buffer_.Codec().IndexToOffset(
            {reinterpret_cast<const char16_t*>(block.text().utf16()), static_cast<std::size_t>(block.text().size())},
            static_cast<std::size_t>(at.positionInBlock())));
    AddSpellingActions(*menu, offset);
    menu->exec(e->globalPos());
}

bool SubtitleEdit::AddSpellingActions(QMenu& menu, int offset) {
    const std::optional<cw::SpellWord> word = spelling_->WordAt(offset);
    cw::SpellChecker* checker = cw::SpellDictionaries::Instance().Checker();
    if (!word || !checker) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> suggestions = checker->Suggest(*word);
    QApplication::restoreOverrideCursor();
    if (suggestions.size() > kMostSuggestions) suggestions.resize(kMostSuggestions);
    QAction* const first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    const auto add = [&](QAction* action) { menu.insertAction(first, action); };
    for (const std::string& suggestion : suggestions) {
        auto* action = new QAction(QString::fromStdString(suggestion), &menu);
        connect(action, &QAction::triggered, this, [this, begin = word->begin, end = word->end, suggestion] {
            buffer_.SetSel(static_cast<int>(begin), static_cast<int>(end));
            buffer_.ReplaceSel(cw::FromUtf8(suggestion, buffer_.Codec()), true);
        });
        add(action);
    }
    if (suggestions.empty()) {
        auto* none = new QAction(tr("추천 단어 없음"), &menu);
        none->setEnabled(false);
        add(none);
    }
    auto* learn = new QAction(tr("사전에 추가"), &menu);
    connect(learn, &QAction::triggered, this,
            [utf8 = word->utf8] { cw::SpellDictionaries::Instance().AddUserWord(utf8); });
    add(learn);
    if (first) menu.insertSeparator(first);
    return true;
}

void SubtitleEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) return;
    buffer_.InsertUserText(NormalizeForeignText(source->text()));
}

QMimeData* SubtitleEdit::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    mime->setText(text);
    return mime;
}
