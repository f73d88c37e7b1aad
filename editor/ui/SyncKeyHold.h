#pragma once
// Watches the editor's key events for the sync key and, while hold-to-time is
// chosen in the settings, drops its repeats and writes the blank sync when a
// held key comes up (editor/HoldToTime.h). With the option off it lets every
// event through untouched.
//
// The view makes one, its child:   new SyncKeyHold(subtitleEdit, player, settings, classChoice, this);
#include <QObject>

#include "editor/HoldToTime.h"

class QKeyEvent;
class SubtitleEdit;
class CPlayer;

namespace cw {
class ClassChoice;
struct EditorSettings;
}  // namespace cw

class SyncKeyHold : public QObject {
    Q_OBJECT
public:
    SyncKeyHold(SubtitleEdit& edit, const CPlayer& player, const cw::EditorSettings& settings,
                const cw::ClassChoice& choice, QObject* parent);

    // A key press or release, the editor's or one the player window passes
    // on; true when it is swallowed (a repeat of the held key).
    bool OnKey(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SubtitleEdit& edit_;
    const CPlayer& player_;
    const cw::EditorSettings& settings_;
    const cw::ClassChoice& choice_;
    cw::HoldToTime hold_;
};
