/*
 * Paints a time strip centred on playback (waveform, ticks, keyframes, shot changes, marks,
 * ghosts, cursor) and turns mouse input into seeks, mark clicks, mark moves and zoom. Window()
 * derives the mapping between time and pixels from the live position, the zoom and the width, and
 * both painting and the mouse handlers go through it. Reports from the scanner reach FollowPeaks,
 * which settles the shape and announces a change; the geometry follows only when the owner then
 * calls TakeRoom. A press stores a mark's index, moves update dragMs_, and the release writes the
 * time back and emits, so replacing the list in between cancels the gesture.
 */
#include "player/ui/WaveformLane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "player/audio/AudioPeaks.h"

namespace {

const QColor kBackground(24, 24, 24);
const QColor kPending(44, 44, 44);  // not scanned yet
const QColor kWave(80, 200, 120);
const QColor kTicks(120, 120, 120);
const QColor kKeyframe(70, 110, 170);
const QColor kShotChange(230, 230, 230);
const QColor kSync(255, 176, 0);
const QColor kBlankSync(150, 150, 150);
const QColor kDragged(255, 230, 120);
const QColor kGhost(90, 210, 255);
const QColor kCursor(255, 64, 64);
const QColor kNotice(170, 170, 170);

// A mark is taken within this many pixels, and a press becomes a drag past as many.
constexpr int kReach = 4;
constexpr int kDragStart = 3;

// Quiet passages (speech sits far below full scale) still show: the height
// grows with the square root of the level.
double Height(int level) {
    // A level of 2048 is 0.0625 of full scale and comes out as 0.25, a quarter of the half height
    // instead of a sixteenth. The sign is put back afterwards, so negative levels stay below the
    // middle line.
    const double v = std::min(1.0, std::abs(level) / 32768.0);
    return std::copysign(std::sqrt(v), level);
}

// Ticks far enough apart to leave room for their labels.
int TickStep(const cw::LaneWindow& w) {
    // Takes the smallest step that spans at least 60 pixels: with 10000 ms across 600 pixels, 500
    // ms is 30 pixels and 1000 ms is 60, so 1000 is chosen.
    for (const int step : {100, 200, 500, 1000, 2000, 5000, 10000, 30000, 60000})
        if (w.XOf(w.startMs + step) >= 60) return step;
    return 120000;
}

QString TickLabel(int ms, int step) {
    // Minutes run on past 59, and tenths appear only for steps under a second: 83400 ms at step
    // 200 gives "1:23.4", at step 1000 "1:23".
    const int s = ms / 1000;
    QString label = QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    if (step < 1000) label += QStringLiteral(".%1").arg((ms % 1000) / 100);
    return label;
}

}  // namespace

WaveformLane::WaveformLane(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("waveformLane"));
    // The keys stay with the editor.
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
    // rectangle itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Matches the initial Shape::None: FollowPeaks touches the visibility only when the shape
    // changes.
    hide();
    connect(&scanner_, &PeakScanner::peaksChanged, this, &WaveformLane::FollowPeaks);
    connect(&timer_, &QTimer::timeout, this, &WaveformLane::Refresh);
    timer_.start(40);
}

WaveformLane::~WaveformLane() = default;

// Open emits peaksChanged itself, so FollowPeaks has run, and shapeChanged may have been emitted,
// before this returns.
void WaveformLane::SetMedium(const std::string& path) { scanner_.Open(path); }

void WaveformLane::SetMarks(std::vector<cw::LaneMark> marks) {
    // mouseMoveEvent indexes marks_ with pressedMark_ unchecked, so the index must be dropped
    // together with the list it belongs to. The release that follows then reports no mark.
    marks_ = std::move(marks);
    // A drag in progress refers to the old list.
    pressedMark_ = -1;
    dragging_ = false;
    update();
}

void WaveformLane::SetGhostMarks(std::vector<cw::LaneMark> marks) {
    ghosts_ = std::move(marks);
    update();
}

cw::LaneWindow WaveformLane::Window() const {
    const int position = source_.positionMs ? std::max(0, source_.positionMs()) : 0;
    return cw::LaneAround(position, spanMs_, width());
}

QRect WaveformLane::TakeRoom(const QRect& media) {
    switch (shape_) {
        case Shape::None:
            return media;
        case Shape::Alone:
            setGeometry(media);
            raise();
            return media;
        case Shape::UnderVideo:
            break;
    }
    // The strip takes at most half the height: 400 pixels give a strip of 80 and leave 320, while
    // 100 are split 50 and 50. QRect::bottom() is the last row inside the rectangle, hence the 1
    // added below.
    const int strip = std::clamp(media.height() / 2, 0, kHeight);
    setGeometry(media.left(), media.bottom() + 1 - strip, media.width(), strip);
    return media.adjusted(0, 0, 0, -strip);
}

WaveformLane::Shape WaveformLane::ShapeNow() const {
    const auto peaks = Peaks();
    if (!peaks) return Shape::None;
    // Video is asked about first, so a medium with a picture but no sound still gets the strip,
    // for its keyframes, cuts and marks.
    if (peaks->HasVideo()) return Shape::UnderVideo;
    if (peaks->HasAudio()) return Shape::Alone;
    // Failed before the streams were known: the player may still show a
    // picture, which a strip leaves in view.
    if (peaks->State() == cw::PeakState::Failed && !peaks->StreamsKnown()) return Shape::UnderVideo;
    return Shape::None;
}

QString WaveformLane::Notice() const {
    const auto peaks = Peaks();
    if (shape_ == Shape::None || !peaks || peaks->State() != cw::PeakState::Failed) return {};
    return tr("파형을 읽을 수 없습니다");
}

void WaveformLane::FollowPeaks() {
    if (const Shape now = ShapeNow(); now != shape_) {
        // The shape and visibility are set before the signal, so a handler that calls TakeRoom
        // gets room for the new shape.
        shape_ = now;
        setVisible(shape_ != Shape::None);
        emit shapeChanged();
    }
    update();
}

void WaveformLane::Refresh() {
    if (!isVisible()) return;
    const auto peaks = Peaks();
    const bool scanning = peaks && peaks->State() == cw::PeakState::Scanning;
    // shownMs_ is the window start last painted, so a paused medium with a finished scan causes no
    // repaints.
    if (scanning || dragging_ || Window().startMs != shownMs_) update();
}

void WaveformLane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One window serves the wave, ticks and marks, so they agree even if playback advances during
    // the paint.
    const cw::LaneWindow w = Window();
    shownMs_ = w.startMs;
    const int h = height();
    p.fillRect(rect(), kBackground);

    const auto peaks = Peaks();
    if (const QString notice = Notice(); !notice.isEmpty()) {
        p.setPen(kNotice);
        p.drawText(rect(), Qt::AlignCenter, notice);
    } else if (peaks && peaks->HasAudio()) {
        const bool done = peaks->State() == cw::PeakState::Done;
        const int length = peaks->LengthMs();
        const double mid = h / 2.0;
        const double half = std::max(1.0, h / 2.0 - 2);
        QVector<QLineF> wave;
        QVector<QLineF> pending;
        for (int x = 0; x < w.width; ++x) {
            // Nothing before the start: the columns there hold no millisecond.
            if (w.MsAt(x + 1) <= 0) continue;
            const int from = std::max(0, w.MsAt(x));
            // Zoomed in, neighbouring columns can fall on the same millisecond; from + 1 still
            // gives the column one to show. The cut at length leaves columns past the end empty,
            // and the check below skips them.
            const int to = std::min(length, std::max(from + 1, w.MsAt(x + 1)));
            if (from >= to) continue;
            const auto span = peaks->Span(from, to);
            if (!span) {
                if (!done) pending.append(QLineF(x + 0.5, 0, x + 0.5, h));
                continue;
            }
            // y grows downwards, so the high level is subtracted to lie above the middle. The
            // extra pixel keeps silence visible as a thin line.
            wave.append(QLineF(x + 0.5, mid - Height(span->high) * half, x + 0.5, mid - Height(span->low) * half + 1));
        }
        p.setPen(kPending);
        p.drawLines(pending);
        p.setPen(kWave);
        p.drawLines(wave);
    }

    const int step = TickStep(w);
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(kTicks);
    // Starts at the step at or before the left edge, so a label that begins outside still shows
    // its tail: start 12345 with step 1000 gives 12000.
    for (int ms = std::max(0, (w.startMs / step) * step); ms <= w.startMs + w.spanMs; ms += step) {
        const double x = w.XOf(ms);
        p.drawLine(QLineF(x, h - 5, x, h));
        p.drawText(QPointF(x + 2, h - 2), TickLabel(ms, step));
    }

    if (peaks) {
        p.setPen(kKeyframe);
        for (const int ms : peaks->Keyframes(w.startMs, w.startMs + w.spanMs + 1)) {
            const double x = std::floor(w.XOf(ms)) + 0.5;
            p.drawLine(QLineF(x, 0, x, h));
        }
        // A cut is a bright line with a notch at the foot, so that one on a
        // keyframe still shows as a cut.
        p.setPen(kShotChange);
        for (const int ms : peaks->Shots(w.startMs, w.startMs + w.spanMs + 1)) {
            const double x = std::floor(w.XOf(ms)) + 0.5;
            p.drawLine(QLineF(x, 0, x, h));
            const double foot = h;
            const QPointF notch[] = {{x - 4, foot}, {x + 4, foot}, {x, foot - 6}};
            p.setBrush(kShotChange);
            p.drawPolygon(notch, 3);
        }
        p.setBrush(Qt::NoBrush);
    }

    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const bool dragged = dragging_ && static_cast<int>(i) == pressedMark_;
        const int ms = dragged ? dragMs_ : marks_[i].ms;
        const double x = std::floor(w.XOf(ms)) + 0.5;
        // The slack covers the flag, which reaches 7 pixels right of its line and can be in view
        // when the line is not.
        if (x < -8 || x > w.width + 8) continue;
        const QColor color = dragged ? kDragged : marks_[i].blank ? kBlankSync : kSync;
        QPen pen(color, dragged ? 2 : 1, marks_[i].blank ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(QLineF(x, 0, x, h));
        // A flag at the top, filled for a caption's start, open for a blank one.
        const QPointF flag[] = {{x, 0}, {x + 7, 0}, {x, 7}};
        p.setPen(QPen(color, 1));
        p.setBrush(marks_[i].blank ? Qt::NoBrush : QBrush(color));
        p.drawPolygon(flag, 3);
    }
    // The last mark may have left a filled brush, which would also fill the ghosts' flags.
    p.setBrush(Qt::NoBrush);

    // Ghosts: dotted, with an open flag at the foot, so that the marks they
    // replace stay readable under them.
    for (const cw::LaneMark& ghost : ghosts_) {
        const double x = std::floor(w.XOf(ghost.ms)) + 0.5;
        if (x < -8 || x > w.width + 8) continue;
        p.setPen(QPen(kGhost, 1, ghost.blank ? Qt::DashDotLine : Qt::DotLine));
        p.drawLine(QLineF(x, 0, x, h));
        const QPointF flag[] = {{x, double(h)}, {x + 7, double(h)}, {x, h - 7.0}};
        p.setPen(QPen(kGhost, 1));
        p.drawPolygon(flag, 3);
    }

    if (source_.positionMs) {
        const double x = std::floor(w.XOf(std::max(0, source_.positionMs()))) + 0.5;
        p.setPen(QPen(kCursor, 1));
        p.drawLine(QLineF(x, 0, x, h));
    }
}

void WaveformLane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const cw::LaneWindow w = Window();
    const int x = static_cast<int>(event->position().x());
    pressedMark_ = cw::MarkAt(marks_, w, x, kReach);
    pressX_ = x;
    pressAt_ = event->position().x();
    // Playback can scroll the lane while the button is down, so the window of the press is kept
    // for comparison with the current one.
    pressWindow_ = w;
    dragging_ = false;
    if (pressedMark_ < 0 && source_.seek) {
        int ms = std::max(0, w.MsAt(x));
        // Past the end is the end.
        if (const auto peaks = Peaks(); peaks && peaks->LengthMs() > 0) ms = std::min(ms, peaks->LengthMs());
        source_.seek(ms);
        update();
    }
}

void WaveformLane::mouseMoveEvent(QMouseEvent* event) {
    if (pressedMark_ < 0) return;
    const int x = static_cast<int>(event->position().x());
    // The threshold applies only until the drag starts: pressed at 100, a move to 102 is ignored,
    // 103 starts the drag, and going back to 101 continues it.
    if (!dragging_ && std::abs(x - pressX_) < kDragStart) return;
    dragging_ = true;
    // The mark keeps its original time until release, so each move is computed afresh from it and
    // rounding does not add up.
    dragMs_ = cw::DraggedMarkMs(marks_[static_cast<std::size_t>(pressedMark_)].ms, pressWindow_, pressAt_, Window(),
                                event->position().x());
    update();
}

void WaveformLane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // Copied and cleared before emitting, because a handler may replace the marks through
    // SetMarks.
    const int index = pressedMark_;
    const bool moved = dragging_;
    pressedMark_ = -1;
    dragging_ = false;
    if (index >= 0 && index < static_cast<int>(marks_.size())) {
        if (moved) {
            // Shown where it was dropped until the new list comes.
            marks_[static_cast<std::size_t>(index)].ms = dragMs_;
            emit markMoved(index, dragMs_);
        } else {
            emit markClicked(index);
        }
    }
    update();
    emit released();
}

void WaveformLane::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels (touchpads) send parts of a step.
    wheelRest_ += event->angleDelta().y();
    // The remainder carries over with its sign: three events of 50 add up to 150, which makes one
    // step and leaves 30.
    const int steps = wheelRest_ / 120;
    wheelRest_ %= 120;
    if (steps != 0) {
        spanMs_ = cw::ZoomSpan(spanMs_, steps);
        update();
    }
    event->accept();
}
