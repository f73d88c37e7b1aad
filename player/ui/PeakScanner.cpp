#include "player/ui/PeakScanner.h"

PeakScanner::PeakScanner(QObject* parent)
    : QObject(parent),
      // Posted from the scan's threads. The scan stops with peaks_, before the
      // object goes; what it posted is dropped with the object.
      peaks_([this] { QMetaObject::invokeMethod(this, &PeakScanner::peaksChanged, Qt::QueuedConnection); }) {
    peaks_.SetFindShots(true);
}

void PeakScanner::Open(const std::string& path) {
    peaks_.Open(path);
    emit peaksChanged();
}
