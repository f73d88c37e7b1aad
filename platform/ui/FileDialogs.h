#pragma once
// The file dialogs' filters as the platform reads them: a "*.*" pattern
// stands for every file, names without an extension included, where Qt's
// own matching, and a native dialog's, would want a dot. The patterns the
// dialog gets are rewritten, so a native dialog reads them the same way.
#include <QString>
#include <QStringList>
#include <vector>

class QFileDialog;

namespace cw {

struct NameFilter {
    QString shown;         // what the dialog's list of types shows, exactly
    QStringList patterns;  // "*.smi", "*.*", ...
};

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters);
// Filters written the Qt way, "text (patterns)", each shown as written.
void SetNameFilters(QFileDialog& dialog, const QStringList& filters);

}  // namespace cw
