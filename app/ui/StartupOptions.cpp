/*
 * Turns the argument list into one StartupOptions: an action with the text to print for it, or the
 * arguments to run with. The checks come in a fixed order, help, version, the textOnly exit, then
 * errors, and the first that applies returns. PrintStartupText later picks the stream from the
 * action.
 */
#include "app/ui/StartupOptions.h"

#include <QCommandLineParser>
#include <cstdio>

namespace cw {

StartupOptions ParseStartupOptions(const QStringList& arguments, bool textOnly) {
    QCommandLineParser parser;
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Cuewright, an editor for SAMI subtitles (.smi)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The subtitle to open; a file that does not exist yet "
                                                "opens as a new document under that name."),
                                 QStringLiteral("[file]"));

    StartupOptions options;
    // parse() only returns false on an error, where process() would end the program. The result is
    // held back so that help and version can win over an unknown option.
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
    // The action is still Run and arguments is empty here, so the file is known only after a
    // second call without textOnly.
    if (textOnly) {
        return options;
    }
    const QString program = arguments.isEmpty() ? QStringLiteral("cuewright") : arguments.constFirst();
    if (!parsed || parser.positionalArguments().size() > 1) {
        options.action = StartupOptions::Action::UsageError;
        // If parsing succeeded, a second positional argument is the one way in here.
        const QString error = parsed ? QStringLiteral("only one file can be opened")
                                     : parser.errorText().split(QLatin1Char('\n')).constFirst();
        options.text = QStringLiteral("cuewright: %1\n").arg(error) + parser.helpText();
        return options;
    }
    options.arguments << program << parser.positionalArguments();
    return options;
}

int PrintStartupText(const StartupOptions& options) {
    const QByteArray bytes = options.text.toLocal8Bit();
    std::fputs(bytes.constData(), options.action == StartupOptions::Action::UsageError ? stderr : stdout);
    return options.ExitCode();
}

}  // namespace cw
