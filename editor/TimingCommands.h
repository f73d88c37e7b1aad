#pragma once
// The timing commands: insert and re-time sync tags at the caret with the
// stamp read from the player (editor/Stamp.h), and insert another SAMI file
// with its syncs moved to the playback position. The position is read once,
// before the editor is touched, and every command's change is one step the
// user can undo. The nudges need no player: sami/SyncCommands.h.
#include <string_view>

#include "platform/EventClock.h"

namespace cw {

class ClassChoice;
class IEditBuffer;
class IPositionSource;

// pressed: when the key that runs the command went down (none from the menu).
void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed = {});
void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, EventTime pressed = {});
void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime pressed = {});
void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, EventTime pressed = {});

// The same for the class the timing keys write (editor/ClassChoice.h): the
// inserts write its lines, or every class's; with every class chosen the
// re-timings and the nudges move the whole moment (editor/ClassTiming.h).
void OnInsertSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                  EventTime pressed = {});
void OnInsertBlankSync(IEditBuffer& edit, const IPositionSource& player, const ClassChoice& choice,
                       EventTime pressed = {});
void OnRetimeSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                  EventTime pressed = {});
void OnRetimeSyncNoGap(IEditBuffer& edit, const IPositionSource& player, const ClassChoice& choice,
                       EventTime pressed = {});
void OnShiftSync(IEditBuffer& edit, int delta, const ClassChoice& choice);

// Where an inserted file's first sync falls: the playback position, 0 when
// negative or without a window.
double ExternalAnchor(const IPositionSource& player);

// After the file has been chosen and read (and a playing medium paused):
// replaces the selection with the file's text, its syncs moved to the anchor
// (sami/ExternalInsertion.h). The anchor is read here.
void InsertExternalSubtitle(IEditBuffer& edit, const IPositionSource& player, std::string_view fileBytes);

}  // namespace cw
