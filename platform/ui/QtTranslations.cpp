/*
 * Chooses translators by the first UI language, installs them in the application and points the
 * portable Translate hook at Qt's lookup. Korean gets Qt's own catalogue and a small translator
 * for its gaps; any other language, or an empty list, gets the program's English. The returned
 * struct is what RemoveTranslations needs to undo it all.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/Translate.h"

namespace cw {

namespace {

QTranslator* Load(QCoreApplication& application, const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders) {
        // Both steps must succeed for a folder to count; otherwise the next is tried with the same
        // translator object.
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) {
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

// The few texts of Qt's file dialogs that qt6-translations-l10n leaves in
// English: the type column's words for a folder and for what it cannot name.
class QtKoreanGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A null string means "not translated here", and Qt then asks the next installed translator.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        if (qstrcmp(source, "Folder") == 0) {
            return QStringLiteral("폴더");
        }
        if (qstrcmp(source, "Unknown") == 0) {
            return QStringLiteral("알 수 없음");
        }
        return {};
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator would then
    // return false and send no LanguageChange event.
    bool isEmpty() const override { return false; }
};

std::string TranslateThroughQt(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

bool IsKoreanUiLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) {
        return false;
    }
    // "ko" alone or before a region or code set; "kok" (Konkani) is another language.
    const QString& first = uiLanguages.constFirst();
    // The size test comes first so that at(2) is not reached for a bare "ko". "ko_KR.UTF-8" passes
    // by its underscore.
    return first.startsWith(QLatin1String("ko"), Qt::CaseInsensitive) &&
           (first.size() == 2 || QStringLiteral("-_.@").contains(first.at(2)));
}

QStringList TranslationFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    // A program in /usr/bin gives /usr/bin/translations, then /usr/share/cuewright/translations.
    return {program + QStringLiteral("/translations"),
            QDir::cleanPath(program + QStringLiteral("/../share/cuewright/translations"))};
}

InstalledTranslations InstallTranslations(QCoreApplication& application, const QStringList& uiLanguages,
                                          const QStringList& folders) {
    InstalledTranslations installed;
    if (IsKoreanUiLanguage(uiLanguages)) {
        installed.qt =
            Load(application, QStringLiteral("qtbase_ko"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
        // Qt asks the translator installed last first, so this one goes before qtbase_ko. It is
        // installed even when that file was not found.
        installed.qtGaps = new QtKoreanGaps(&application);
        QCoreApplication::installTranslator(installed.qtGaps);
    } else {
        installed.program = Load(application, QStringLiteral("cuewright_en"), folders);
    }
    SetTranslator(TranslateThroughQt);
    return installed;
}

void RemoveTranslations(InstalledTranslations& translations) {
    for (QTranslator* translator : {translations.program, translations.qt, translations.qtGaps}) {
        // Null members were never installed. Resetting the struct afterwards keeps a second call
        // from deleting them twice.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    translations = {};
    SetTranslator(nullptr);
}

}  // namespace cw
