#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace cw {

namespace {

// The patterns inside a filter's last parentheses, as Qt reads a filter.
QStringList PatternsOf(const QString& filter) {
    static const QRegularExpression kPatterns(QStringLiteral("^.*\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = kPatterns.match(filter);
    return (match.hasMatch() ? match.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters) {
    QStringList written;
    for (const NameFilter& filter : filters) {
        QStringList patterns;
        for (const QString& pattern : filter.patterns) {
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        written << filter.shown + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // The list shows each text without the patterns appended to it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(written);
}

void SetNameFilters(QFileDialog& dialog, const QStringList& filters) {
    std::vector<NameFilter> shownAsWritten;
    for (const QString& filter : filters) {
        shownAsWritten.push_back({filter, PatternsOf(filter)});
    }
    SetNameFilters(dialog, shownAsWritten);
}

}  // namespace cw
