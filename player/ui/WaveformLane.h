#pragma once
// The lane of the player window that shows the sound: the waveform of the
// medium's audio around the playback position, the position as a cursor,
// the video's keyframes as thin lines, its shot changes as bright ones
// with a notch at the foot, and the document's syncs as marks.
//
// The owner tells the lane the medium the control has loaded (SetMedium,
// from the control's FileChange); its peaks are worked out in the background
// (player/ui/PeakScanner.h) and the lane fills in as they come; where there
// is no audio (before the start, past the end) it draws nothing, and where
// the peaks could not be worked out it says so. A click seeks there (a
// click past the end to the end); a click on a mark reports the mark, and a
// mark dragged elsewhere reports its new time; the wheel zooms. The marks
// (and the ghost marks of a correction not yet applied) are whatever the
// owner last gave.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/LaneLogic.h"
#include "player/ui/PeakScanner.h"

class WaveformLane : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<int()> positionMs;
        std::function<void(int ms)> seek;
    };
    // What the window gives room to.
    enum class Shape {
        None,        // nothing loaded, or no sound or picture in it
        UnderVideo,  // a strip under the video
        Alone,       // audio only: the lane in the video's place
    };
    static constexpr int kHeight = 80;

    WaveformLane(Source source, QWidget* parent);
    ~WaveformLane() override;

    // The path of the medium loaded, "" for none.
    void SetMedium(const std::string& path);
    void SetMarks(std::vector<cw::LaneMark> marks);
    const std::vector<cw::LaneMark>& Marks() const { return marks_; }
    // Where the syncs would go, drawn over the marks and taking no clicks;
    // none to clear them.
    void SetGhostMarks(std::vector<cw::LaneMark> marks);
    const std::vector<cw::LaneMark>& GhostMarks() const { return ghosts_; }
    Shape CurrentShape() const { return shape_; }
    // What the lane says in the waveform's place; empty while it has none.
    QString Notice() const;
    // The current medium's peaks; null while nothing is loaded.
    std::shared_ptr<const cw::AudioPeaks> Peaks() const { return scanner_.Peaks(); }
    cw::LaneWindow Window() const;
    // Takes its room out of the video's rectangle for the current shape (a
    // strip at its foot, all of it for audio alone); returns the video's.
    QRect TakeRoom(const QRect& media);
    // What the repaint timer does (the cursor, and the peaks while they
    // fill in), for tests that cannot wait on it.
    void Refresh();

signals:
    void shapeChanged();
    void markClicked(int index);
    void markMoved(int index, int ms);
    // After every click or drag on the lane.
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FollowPeaks();
    Shape ShapeNow() const;

    Source source_;
    QTimer timer_;
    PeakScanner scanner_;
    Shape shape_ = Shape::None;
    std::vector<cw::LaneMark> marks_;
    std::vector<cw::LaneMark> ghosts_;
    int spanMs_ = cw::kLaneDefaultSpanMs;
    int wheelRest_ = 0;
    int shownMs_ = -1;
    // A press on a mark: which, where, and where it has been dragged to.
    int pressedMark_ = -1;
    int pressX_ = 0;
    double pressAt_ = 0.0;  // x, between the columns too
    cw::LaneWindow pressWindow_;
    bool dragging_ = false;
    int dragMs_ = 0;
};
