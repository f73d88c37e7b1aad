/*
 * Lets the insert-sync key be held to time a line. Key events arrive through the filter on the
 * editor or by a direct call to OnKey, which looks the key up in the shortcut table and passes the
 * matches to hold_. When hold_ accepts a release, the sync is written into the edit buffer at the
 * player's position.
 */
#include "editor/ui/SyncKeyHold.h"

#include <QKeyEvent>

#include "editor/ui/KeyDispatch.h"
#include "editor/ui/SubtitleEdit.h"
#include "player/ui/CPlayer.h"
#include "settings/ShortcutTable.h"

SyncKeyHold::SyncKeyHold(SubtitleEdit& edit, const CPlayer& player, const cw::EditorSettings& settings,
                         const cw::ClassChoice& choice, QObject* parent)
    : QObject(parent), edit_(edit), player_(player), settings_(settings), choice_(choice) {
    edit_.installEventFilter(this);
}

bool SyncKeyHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    return OnKey(*static_cast<const QKeyEvent*>(event));
}

bool SyncKeyHold::OnKey(const QKeyEvent& event) {
    const bool press = event.type() == QEvent::KeyPress;
    if (!settings_.holdToTime || (!press && event.type() != QEvent::KeyRelease)) return false;
    const QKeyEvent* key = &event;
    const int code = cw::KeyCodeFromQt(key->key(), key->modifiers());
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    if (code == 0 || cw::FindShortcutAction(settings_, code, ctrl) != static_cast<int>(cw::ShortcutAction::InsertSync))
        return false;
    // Only a press can be swallowed. A release returns false below even after it has written, so
    // the editor still gets the event.
    if (press) return hold_.OnPress(key->isAutoRepeat(), key->timestamp()) == cw::HoldToTime::Press::Swallow;
    // Read first: a busy thread handles the release late, the stamp names
    // the moment the key came up.
    const cw::EventTime released = edit_.KeyTime(*key);
    // The position is taken from the player only once hold_ accepts the release, so a refused one
    // leaves the text alone.
    if (hold_.OnRelease(key->isAutoRepeat(), key->timestamp(), settings_.holdMs))
        cw::OnReleaseHeldSync(edit_.Buffer(),
                              player_.StampPosition(cw::KeyframeSnapReach(settings_), settings_.syncGap),
                              settings_.syncGap, choice_, released);
    return false;
}
