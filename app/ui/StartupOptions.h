#pragma once
// The command line of the editor: --help and --version print and end, an
// unknown option ends with its error and the usage, anything else names the
// file to open.
#include <QString>
#include <QStringList>

namespace cw {

struct StartupOptions {
    enum class Action { Run, PrintHelp, PrintVersion, UsageError };
    Action action = Action::Run;
    // What to print for every action but Run (to standard error for a usage
    // error), newline-terminated.
    QString text;
    // The program's name, then the file when one was named.
    QStringList arguments;

    int ExitCode() const { return action == Action::UsageError ? 2 : 0; }
};

// arguments[0] is the program. With textOnly set, only --help and --version
// are looked for and unknown options are left alone: Qt's own options (such
// as -platform) are still in the list before the application takes them.
StartupOptions ParseStartupOptions(const QStringList& arguments, bool textOnly = false);

// Prints the options' text where it belongs; the exit code to end with.
int PrintStartupText(const StartupOptions& options);

}  // namespace cw
