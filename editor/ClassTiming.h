#pragma once
// The sync lines of the timing keys for the classes chosen (ClassChoice.h),
// and the moves of a whole moment: the sync the caret is on and every other
// sync of the same time, which the other classes of a file laid out in class
// runs write apart. Every change is one step the user can undo.
#include <optional>
#include <span>
#include <string>

#include "sami/SyncNumbers.h"

namespace cw {

class IEditBuffer;

// One class: its sync line in place of the selection, the caret on to the
// start of the next line (for the default class exactly InsertSyncLine).
// Several: the caret's line and the lines after it are the captions of the
// classes in their order; the first gets the sync line in front of it, each
// further one its paragraph line, and the caret goes on past the last. A
// class for which the text has no line left gets nothing.
void InsertClassSyncLines(IEditBuffer& edit, int ms, std::span<const std::string> classes);
// The blank sync line of the classes, a blank paragraph for each (for the
// default class exactly BlankSyncLineText).
std::string ClassBlankSyncLineText(int ms, std::span<const std::string> classes);
// One blank sync line carrying a blank paragraph for each class, in place of
// the selection; the caret ends after it.
void InsertClassBlankSyncLine(IEditBuffer& edit, int ms, std::span<const std::string> classes);

// The sync number at [number.begin, number.end) and every other sync number of
// the text with its value become `ms`; the caret ends after the first one's
// new number, as a single retime leaves it.
void RetimeMomentAt(IEditBuffer& edit, const SyncNumber& number, int ms);
// The same for the caret line's sync (nothing when the line has none): set to
// ms, or moved by delta.
void RetimeMoment(IEditBuffer& edit, int ms);
void ShiftMoment(IEditBuffer& edit, int delta);

}  // namespace cw
