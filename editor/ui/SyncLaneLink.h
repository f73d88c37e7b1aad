#pragma once
// Keeps the player's waveform lane showing the document's syncs, rescanned
// a moment after the text last changed, and turns what the user does to a
// mark into an edit: a click puts the caret at the start of the mark's
// line; a mark dragged elsewhere rewrites that one number (one step of
// undo), or with every class chosen for the timing keys the whole moment's
// (editor/ClassTiming.h), and the caret goes to its line.
//
// The view makes one, its child:   new SyncLaneLink(subtitleEdit, player, classChoice, this);
#include <QObject>
#include <QTimer>
#include <vector>

#include "sami/SyncMarks.h"

class SubtitleEdit;
class CPlayer;
namespace cw {
class ClassChoice;
}

class SyncLaneLink : public QObject {
    Q_OBJECT
public:
    SyncLaneLink(SubtitleEdit& edit, CPlayer& player, const cw::ClassChoice& choice, QObject* parent);

    // At once, instead of after the pause in typing.
    void Rescan();

private:
    void OnMarkClicked(int index);
    void OnMarkMoved(int index, int ms);
    // The mark the lane shows at that index, from a scan of the text as it
    // is; null when the text has changed since in a way that moves the marks.
    const cw::SyncMark* Fresh(int index);
    void CaretToLineOf(const cw::SyncMark& mark);

    SubtitleEdit& edit_;
    CPlayer& player_;
    const cw::ClassChoice& choice_;
    QTimer pending_;
    std::vector<cw::SyncMark> marks_;
};
