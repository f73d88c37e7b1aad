/*
 * Turns the command line into a StartupOptions that says what to do, and prints the text of those
 * that end the program. The checks run from strongest to weakest: help, version, the textOnly
 * exit, usage errors, and last the normal start with at most one file.
 */
#include "app/ui/StartupOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace cw {

StartupOptions ParseStartupOptions(const QStringList& arguments, bool textOnly) {
    QCommandLineParser parser;
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("StartupOptions", "Cuewright, SAMI 자막(.smi) 편집기."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QCoreApplication::translate("StartupOptions", "파일"),
                                 QCoreApplication::translate("StartupOptions",
                                                             "열 자막 파일. 아직 없는 파일이면 "
                                                             "그 이름의 새 문서로 엽니다."),
                                 QCoreApplication::translate("StartupOptions", "[파일]"));

    StartupOptions options;
    // parse() only reports failure, whereas process() would print and end the program itself. The
    // result is held back so that help and version still win on a line with an unknown option.
    const bool parsed = parser.parse(arguments);
    // --help wins over everything after it, as with other programs.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        options.action = StartupOptions::Action::PrintHelp;
        options.text = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        options.action = StartupOptions::Action::PrintVersion;
        options.text = QStringLiteral("cuewright %1\n").arg(QStringLiteral(CUEWRIGHT_VERSION));
        return options;
    }
    // Returns before the error check with the action still Run and arguments empty.
    if (textOnly) {
        return options;
    }
    const QString program = arguments.isEmpty() ? QStringLiteral("cuewright") : arguments.constFirst();
    // Two file names are a usage error even when parsing succeeded; none or one is accepted.
    if (!parsed || parser.positionalArguments().size() > 1) {
        options.action = StartupOptions::Action::UsageError;
        const QString error = parsed ? QCoreApplication::translate("StartupOptions", "파일은 하나만 열 수 있습니다")
                                     : parser.errorText().split(QLatin1Char('\n')).constFirst();
        options.text = QStringLiteral("cuewright: %1\n").arg(error) + parser.helpText();
        return options;
    }
    // The list holds the program and the file, if any, with the parsed options left out.
    options.arguments << program << parser.positionalArguments();
    return options;
}

int PrintStartupText(const StartupOptions& options) {
    // Converted to the locale's encoding for the terminal. fputs adds no newline, so the text has
    // to bring its own.
    const QByteArray bytes = options.text.toLocal8Bit();
    std::fputs(bytes.constData(), options.action == StartupOptions::Action::UsageError ? stderr : stdout);
    return options.ExitCode();
}

}  // namespace cw
