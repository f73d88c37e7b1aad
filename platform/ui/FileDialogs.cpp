#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace cw {

namespace {

void Apply(QFileDialog& dialog, const QString& filter) {
    if (!filter.contains(QLatin1String("(*.*)"))) {
        return;
    }
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        model->setNameFilters({QStringLiteral("*")});
    }
}

}  // namespace

void MatchAllFilesWithStarDotStar(QFileDialog& dialog) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { Apply(dialog, filter); });
    Apply(dialog, dialog.selectedNameFilter());
}

}  // namespace cw
