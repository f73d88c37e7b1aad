#pragma once
// Drives the autosave copy: a tick each second while the document is open,
// its failures shown over the owner window (each once until a write
// succeeds again, as the copy reports them).
#include <QObject>
#include <QTimer>

#include "editor/AutoSave.h"

class QWidget;

namespace cw {

class IEditBuffer;

class AutoSaveDriver : public QObject {
    Q_OBJECT
public:
    AutoSaveDriver(const IEditBuffer& edit, QWidget* owner);

    // A running timer starts its period again.
    void Start();
    void Stop();
    // One tick, as the timer runs it.
    void Tick();

    AutoSave& Copy() { return copy_; }
    const AutoSave& Copy() const { return copy_; }
    const QTimer& Timer() const { return timer_; }

    // The document's encoding and line ending, which the copy is written in.
    void SetDocumentEncoding(FileEncoding encoding, LineEnding lineEnding = LineEnding::CrLf) {
        copy_.SetEncoding(encoding);
        copy_.SetLineEnding(lineEnding);
    }

private:
    const IEditBuffer& edit_;
    QWidget* owner_;
    QTimer timer_;
    AutoSave copy_;
};

}  // namespace cw
