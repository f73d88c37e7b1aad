#include "player/ui/CPlayer.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/ScreenPlacement.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/OuterPlacement.h"
#include "platform/ui/QtText.h"
#include "player/PlayerLogic.h"
#include "player/audio/AudioPeaks.h"
#include "player/ui/MpvMedia.h"
#include "player/ui/MpvVideoWidget.h"
#include "player/ui/WaveformLane.h"

namespace {

// Stands in for the control while no window exists: every call does nothing.
class InertControl final : public cw::IMediaControl {
public:
    bool Exists() const override { return false; }
    int ReadyState() const override { return 0; }
    cw::PlaybackState PlayState() const override { return cw::PlaybackState::Stopped; }
    double CurrentPosition() const override { return 0.0; }
    void SetCurrentPosition(double) override {}
    double Rate() const override { return 0.0; }
    void SetRate(double) override {}
    std::string FileName() const override { return {}; }
    void SetFileName(const std::string&) override {}
    void Open(const std::string&) override {}
    std::string LoadError() const override { return {}; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void SetStartPoint(double) override {}
    void SetPositionUnit(cw::PositionUnit) override {}
    void SetCaptionFile(const std::string&) override {}
    void SetCaptionDisplay(bool) override {}
    void SetEvents(Events) override {}
};

InertControl& Inert() {
    static InertControl inert;
    return inert;
}

QRect ToQRect(const cw::PlayerRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The lists were written for a platform whose names match without regard to
// case: "*.avi" becomes "*.[aA][vV][iI]", so MOVIE.AVI shows too.
QString HostPattern(const std::string& pattern) {
    QString host;
    for (const QChar c : cw::ToQString(pattern)) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            host += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            host += c;
    }
    return host;
}

// "desc|a;b|..." into the dialog's entries; the dialog shows only desc.
std::vector<cw::NameFilter> DialogNameFilters(cw::MediaFilter filter) {
    std::vector<cw::NameFilter> filters;
    for (const auto& entry :
         cw::ParseMediaFilter(cw::FromQString(cw::TrText("PlaybackCommands", cw::MediaFilterText(filter))))) {
        QStringList patterns;
        for (const auto& pattern : entry.patterns) patterns << HostPattern(pattern);
        filters.push_back({cw::ToQString(entry.description), patterns});
    }
    return filters;
}

}  // namespace

// The player window: video above a 40-pixel strip with the read-outs.
class CPlayerWindow : public QDialog {
    Q_OBJECT
public:
    CPlayerWindow(CPlayer* owner, QWidget* parent) : QDialog(parent), owner_(owner) {
        setWindowTitle(QStringLiteral("Lantree"));
        setModal(false);
        // The strip's fixed boxes were sized for an 8-point dialog font.
        QFont small = font();
        small.setPointSize(8);
        setFont(small);
        positionLabel_ = new QLabel(tr("위치"), this);
        msLabel_ = new QLabel(QStringLiteral("ms"), this);
        positionMsEdit_ = new QLineEdit(this);
        positionClockEdit_ = new QLineEdit(this);
        positionLabel_->setObjectName(QStringLiteral("positionLabel"));
        msLabel_->setObjectName(QStringLiteral("msLabel"));
        positionMsEdit_->setObjectName(QStringLiteral("positionMsEdit"));
        positionClockEdit_->setObjectName(QStringLiteral("positionClockEdit"));
        for (QLineEdit* edit : {positionMsEdit_, positionClockEdit_}) {
            edit->setReadOnly(true);
            edit->setTextMargins(0, 0, 0, 0);
            edit->setFocusPolicy(Qt::ClickFocus);
        }
        // Faces here run wider than the one the 75-pixel box was made for:
        // shrink the read-out's face until a full clock fits.
        QFont readout = font();
        for (int px = QFontInfo(readout).pixelSize(); px > 6; --px) {
            readout.setPixelSize(px);
            if (QFontMetrics(readout).horizontalAdvance(QStringLiteral("00 : 00 : 00.00")) <= 75 - 8) break;
        }
        positionClockEdit_->setFont(readout);
        readoutTimer_.setTimerType(Qt::PreciseTimer);
        connect(&readoutTimer_, &QTimer::timeout, this, [this] { RefreshReadout(); });
    }

    ~CPlayerWindow() override {
        readoutTimer_.stop();
        // Halted first, so no new frame keeps the video output busy; the render
        // context goes before the engine it renders from.
        if (control_) control_->Pause();
        delete video_;
        video_ = nullptr;
        delete lane_;
        lane_ = nullptr;
        if (control_) control_->SetEvents({});
        control_.reset();
    }

    void Attach(CPlayer::Media media) {
        control_ = std::move(media.control);
        if (media.mpv)
            video_ = new MpvVideoWidget(media.mpv, this);
        else
            video_ = new QWidget(this);
        video_->setObjectName(QStringLiteral("mediaControl"));
        video_->setAutoFillBackground(true);
        QPalette black = video_->palette();
        black.setColor(QPalette::Window, Qt::black);
        video_->setPalette(black);
        video_->lower();
        cw::IMediaControl::Events events;
        events.playStateChange = [this](cw::PlaybackState, cw::PlaybackState) { StartReadout(); };
        events.positionChange = [this](double, double) { cw::OnPositionChange(*control_); };
        events.endOfStream = [this](int) { cw::OnEndOfStream(*control_); };
        events.fileChange = [this](const std::string& path) { emit mediumChanged(path); };
        control_->SetEvents(std::move(events));
        AttachLane();
    }

    cw::IMediaControl& Control() { return control_ ? *control_ : Inert(); }
    QWidget* Video() const { return video_; }

    void ApplyLayout() {
        const cw::PlayerLayout layout = cw::ComputePlayerLayout(width(), height());
        const QRect media = ToQRect(layout.mediaControl);
        if (video_) video_->setGeometry(lane_ ? lane_->TakeRoom(media) : media);
        positionLabel_->setGeometry(ToQRect(layout.positionLabel));
        msLabel_->setGeometry(ToQRect(layout.msLabel));
        positionMsEdit_->setGeometry(ToQRect(layout.positionMsEdit));
        positionClockEdit_->setGeometry(ToQRect(layout.positionClockEdit));
    }

    void RefreshReadout() {
        const int ms = cw::GetPositionMs(Control());
        // The position runs between the frames too: every tick shows it.
        if (shown_ && ms == shownMs_) return;  // same text: spare the two repaints
        // While playing, the clock between frames may settle a few ms back
        // when the next frame comes: hold what is shown rather than count
        // backwards. A jump back of a frame or more (a seek) is shown.
        constexpr int kSettleMs = 40;
        if (shown_ && ms < shownMs_ && shownMs_ - ms < kSettleMs &&
            Control().PlayState() == cw::PlaybackState::Playing) {
            return;
        }
        shown_ = true;
        shownMs_ = ms;
        positionMsEdit_->setText(cw::ToQString(cw::FormatPositionMs(ms)));
        positionClockEdit_->setText(cw::ToQString(cw::FormatPositionClock(ms)));
    }

    // Escape would only hide a modeless dialog, leaving the medium playing in
    // a window that can no longer be reached: treat it as the close box.
    void reject() override { close(); }

    void ShowRate() {
        const double rate = Control().Rate();
        setWindowTitle(rate == 1.0 || rate <= 0.0 ? QStringLiteral("Lantree") : tr("Lantree (%1배속)").arg(rate));
    }

    void SetSyncMarks(std::vector<cw::LaneMark> marks) {
        if (lane_) lane_->SetMarks(std::move(marks));
    }
    void SetGhostMarks(std::vector<cw::LaneMark> marks) {
        if (lane_) lane_->SetGhostMarks(std::move(marks));
    }
    std::shared_ptr<const cw::AudioPeaks> Peaks() const { return lane_ ? lane_->Peaks() : nullptr; }

signals:
    // The control loaded another file: its path, "" for none.
    void mediumChanged(const std::string& path);

protected:
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        ApplyLayout();
    }

    // On the native window, which has every key before the focused child.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == windowHandle() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() != Qt::Key_Escape && owner_->keyHandler_ && owner_->keyHandler_(*key)) return true;
        }
        return QDialog::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        event->accept();
        owner_->OnWindowClose(this);
    }

private:
    void AttachLane() {
        WaveformLane::Source source;
        source.positionMs = [this] { return cw::GetPositionMs(Control()); };
        source.seek = [this](int ms) { Control().SetCurrentPosition(ms * 0.001); };
        lane_ = new WaveformLane(std::move(source), this);
        lane_->SetMarks(owner_->syncMarks_);
        lane_->SetGhostMarks(owner_->ghostMarks_);
        connect(this, &CPlayerWindow::mediumChanged, lane_, &WaveformLane::SetMedium);
        connect(lane_, &WaveformLane::shapeChanged, this, [this] { ApplyLayout(); });
        connect(lane_, &WaveformLane::markClicked, owner_, &CPlayer::syncMarkClicked);
        connect(lane_, &WaveformLane::markMoved, owner_, &CPlayer::syncMarkMoved);
        connect(lane_, &WaveformLane::released, owner_, &CPlayer::ReturnKeysToEditor);
    }

    // The read-out runs from the first change of the play state on, in every
    // state: a position moved while paused or stopped shows too.
    void StartReadout() {
        if (!readoutTimer_.isActive()) readoutTimer_.start(10);  // the shortest period the read-out was ever given
    }

    CPlayer* owner_;
    std::unique_ptr<cw::IMediaControl> control_;
    QWidget* video_ = nullptr;
    WaveformLane* lane_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* msLabel_ = nullptr;
    QLineEdit* positionMsEdit_ = nullptr;
    QLineEdit* positionClockEdit_ = nullptr;
    QTimer readoutTimer_;
    int shownMs_ = 0;
    bool shown_ = false;
};

CPlayer::CPlayer(QWidget* parent, cw::IProfile& profile, MediaFactory factory, FileDialog fileDialog)
    : parent_(parent), profile_(profile), factory_(std::move(factory)), fileDialog_(std::move(fileDialog)) {}

CPlayer::~CPlayer() {
    // Goes with the view, without saving its placement.
    delete window_.data();
}

bool CPlayer::WindowExists() const { return !window_.isNull(); }

int CPlayer::GetPositionMs() const { return cw::GetPositionMs(mediaControl()); }

cw::PositionReading CPlayer::ReadPosition() const {
    const cw::IMediaControl& control = mediaControl();
    return {control.CurrentPosition() * 1000.0, control.Rate(), control.PlayState() == cw::PlaybackState::Playing};
}

cw::PlaybackState CPlayer::PlayState() const { return mediaControl().PlayState(); }

void CPlayer::PlayPauseOrOpen() { cw::PlayPauseOrOpen(*this); }

void CPlayer::Pause() { mediaControl().Pause(); }

cw::IMediaControl& CPlayer::mediaControl() { return window_ ? window_->Control() : Inert(); }

const cw::IMediaControl& CPlayer::mediaControl() const { return window_ ? window_->Control() : Inert(); }

QWidget* CPlayer::window() const { return window_.data(); }

void CPlayer::SetSyncMarks(std::vector<cw::LaneMark> marks) {
    syncMarks_ = std::move(marks);
    if (window_) window_->SetSyncMarks(syncMarks_);
}

void CPlayer::SetGhostMarks(std::vector<cw::LaneMark> marks) {
    ghostMarks_ = std::move(marks);
    if (window_) window_->SetGhostMarks(ghostMarks_);
}

std::shared_ptr<const cw::AudioPeaks> CPlayer::Peaks() const { return window_ ? window_->Peaks() : nullptr; }

cw::SnappedPosition CPlayer::StampPosition(int reachMs, int correctionMs) const {
    auto keyframes = [peaks = Peaks()](int from, int to) {
        return peaks ? peaks->SnapTargets(from, to) : std::vector<int>();
    };
    return cw::SnappedPosition(*this, std::move(keyframes), reachMs, correctionMs);
}

void CPlayer::ShowRate() {
    if (window_) window_->ShowRate();
}
void CPlayer::PlayEditedSubtitle(std::string_view copy, double start) {
    cw::OnPlayEditedSubtitle(*this, copy, cw::PreviewPath(), start);
}
cw::FileResult CPlayer::RemovePreviewFile() const { return cw::RemoveFile(cw::PreviewPath()); }

namespace {
// The stored placement; before there is one, beside the editor's window
// rather than over its menus and first lines.
cw::PlayerPlacement InitialPlacement(const cw::IProfile& profile, const QWidget& main) {
    if (cw::HasPlayerPlacement(profile) || !main.isVisible()) return cw::ReadPlayerPlacement(profile);
    const QRect frame = main.frameGeometry();
    return cw::FirstPlayerPlacement({frame.x(), frame.y(), frame.width(), frame.height()}, cw::AvailableScreenAreas());
}

// The part of the main window the player must leave uncovered: its frame
// down to the top of its central widget, the caption, menu bar and
// toolbars. Empty for a window that is not shown.
cw::PixelRect MenusAndToolbars(const QWidget& main) {
    const auto* frame = qobject_cast<const QMainWindow*>(&main);
    if (!main.isVisible() || !frame || !frame->centralWidget()) return {};
    const QRect outer = main.frameGeometry();
    const int textTop = frame->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    return {outer.x(), outer.y(), outer.width(), textTop - outer.y()};
}
}  // namespace

void CPlayer::CreateAndShowWindow() {
    if (window_) return;
    auto* window = new CPlayerWindow(this, parent_);
    QPointer<CPlayerWindow> guard(window);
    PostToUi post = [guard](std::function<void()> fn) {
        // Dropped once the window (and its engine) is gone.
        if (guard) QMetaObject::invokeMethod(guard.data(), std::move(fn), Qt::QueuedConnection);
    };
    window->Attach(factory_ ? factory_(std::move(post)) : CreateMpvMedia(std::move(post)));
    window_ = window;

    const cw::PlayerPlacement placement = InitialPlacement(profile_, *parent_->window());
    const QRect onScreen = cw::StoredPlacementOnScreens(placement.x, placement.y, placement.cx, placement.cy);
    const cw::PixelRect kept = cw::KeepClearOf({onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height()},
                                               MenusAndToolbars(*parent_->window()), cw::AvailableScreenAreas());
    const QRect outer(kept.left, kept.top, kept.width, kept.height);
    window->move(outer.topLeft());
    window->resize(outer.size());
    window->ApplyLayout();
    // A companion of the editor, kept over it by its owner: it comes up
    // without taking the keys away.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->windowHandle()->installEventFilter(window);
    // The placement is the outer frame; the frame is known only once the
    // window manager has framed the window.
    cw::FitOuterPlacementWhenFramed(*window, outer);
    ReturnKeysToEditor();
}

void CPlayer::ReturnKeysToEditor() {
    // The sync keys are the editor's; its window takes them back, with the
    // caret where the view puts its focus.
    parent_->activateWindow();
    parent_->setFocus(Qt::ActiveWindowFocusReason);
}

void CPlayer::DestroyWindow() { delete window_.data(); }

void CPlayer::SavePlacement() {
    if (!window_) return;
    // Stored before the window manager has framed the window, the frame
    // would not be the one the window settles at.
    const QRect r = cw::OuterPlacement(*window_);
    cw::WritePlayerPlacement(profile_, {r.x(), r.y(), r.width(), r.height()});
}

void CPlayer::OnWindowClose(CPlayerWindow* window) {
    if (window != window_) return;
    SavePlacement();
    // Inside its own close handling the object cannot go at once; from here
    // on it no longer counts as the player window.
    window_ = nullptr;
    window->Control().SetEvents({});
    window->Control().Stop();
    window->hide();
    window->deleteLater();
}

std::optional<std::string> CPlayer::RunMediaFileDialog(cw::MediaFilter filter) {
    QWidget* owner = window_.data();
    auto path = fileDialog_ ? fileDialog_(owner, filter) : RunMediaFileDialog(owner, filter);
    // Closing, the dialog hands the activation to its owner, the player.
    ReturnKeysToEditor();
    return path;
}

std::optional<std::string> CPlayer::RunMediaFileDialog(QWidget* owner, cw::MediaFilter filter) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    cw::SetNameFilters(dialog, DialogNameFilters(filter));
    cw::OpenTypedExistingFile(dialog);
    dialog.setDefaultSuffix(cw::ToQString(cw::kMediaDefaultExtension));
    cw::StartInWorkingFolder(dialog, cw::kMediaFolder);
    cw::ShowDetailColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void CPlayer::ShowFileError(const std::string& message) { cw::ShowWarning(parent_, message); }

void CPlayer::ShowLoadFailure(const std::string& path) {
    std::string text = cw::FromQString(QFile::decodeName(QByteArray::fromStdString(path))) + "\n" +
                       cw::Translate("CPlayer", "이 파일을 재생할 수 없습니다.");
    if (const std::string reason = mediaControl().LoadError(); !reason.empty())
        text += "\n(" + cw::TranslateText("MpvMediaControl", reason) + ")";
    ShowFileError(text);
}

#include "CPlayer.moc"
