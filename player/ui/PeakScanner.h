#pragma once
// The peaks of the player's medium (player/audio/MediumPeaks.h) on the UI
// thread: what the scan threads report comes as peaksChanged.
#include <QObject>
#include <memory>
#include <string>

#include "player/audio/MediumPeaks.h"

class PeakScanner : public QObject {
    Q_OBJECT
public:
    explicit PeakScanner(QObject* parent = nullptr);

    // "" for none; peaksChanged follows at once.
    void Open(const std::string& path);
    // Null while nothing is open, or while what is open is no file.
    std::shared_ptr<const cw::AudioPeaks> Peaks() const { return peaks_.Peaks(); }

signals:
    // Other peaks (another medium or none), or the streams of these known, or
    // these finished, or their shot changes found.
    void peaksChanged();

private:
    cw::MediumPeaks peaks_;
};
