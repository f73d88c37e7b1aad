// What the editor makes of its command line and of file names that are not
// UTF-8, before any window exists.
#include <gtest/gtest.h>

#include <QUrl>

#include "app/ui/StartupOptions.h"
#include "platform/ui/FileNames.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

using Action = cw::StartupOptions::Action;

// Checks how an argument list becomes an action, a text and an exit status, and how file-name
// bytes turn into a QString and back. Parse puts the program name in front, where a real argument
// list has it, so the tests write just the arguments that follow. The file-name tests compare raw
// bytes, because a name need not be valid text in any encoding.
cw::StartupOptions Parse(QStringList arguments, bool textOnly = false) {
    arguments.prepend(QStringLiteral("cuewright"));
    return cw::ParseStartupOptions(arguments, textOnly);
}

TEST(StartupOptionsTest, HelpAndVersionPrintAndEndWithSuccess) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("--help-all")}) {
        // A file beside the option changes nothing: help still wins over running.
        const cw::StartupOptions help = Parse({QStringLiteral("a.smi"), option});
        EXPECT_EQ(help.action, Action::PrintHelp) << option.toStdString();
        EXPECT_TRUE(help.text.contains(QStringLiteral("[파일]"))) << help.text.toStdString();
        EXPECT_EQ(help.ExitCode(), 0);
    }
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const cw::StartupOptions version = Parse({option});
        EXPECT_EQ(version.action, Action::PrintVersion);
        EXPECT_EQ(version.text, QStringLiteral("cuewright " CUEWRIGHT_VERSION "\n"));
        EXPECT_EQ(version.ExitCode(), 0);
    }
}

TEST(StartupOptionsTest, UnknownOptionOrSecondFile_IsAUsageErrorWithExitStatus2) {
    const cw::StartupOptions unknown = Parse({QStringLiteral("--bogus"), QStringLiteral("a.smi")});
    EXPECT_EQ(unknown.action, Action::UsageError);
    EXPECT_EQ(unknown.ExitCode(), 2);
    // The complaint comes first and the usage text after it, so the reason is the first line
    // shown.
    EXPECT_TRUE(unknown.text.startsWith(QStringLiteral("cuewright: Unknown option 'bogus'.\nUsage: ")))
        << unknown.text.toStdString();

    const cw::StartupOptions two = Parse({QStringLiteral("a.smi"), QStringLiteral("b.smi")});
    EXPECT_EQ(two.action, Action::UsageError);
    EXPECT_EQ(two.ExitCode(), 2);
}

TEST(StartupOptionsTest, FileAfterDoubleDash_MayBeginWithADash) {
    const cw::StartupOptions options = Parse({QStringLiteral("--"), QStringLiteral("-draft.smi")});
    EXPECT_EQ(options.action, Action::Run);
    // The double dash itself is dropped, while the program name stays first.
    EXPECT_EQ(options.arguments, QStringList({QStringLiteral("cuewright"), QStringLiteral("-draft.smi")}));
    EXPECT_EQ(Parse({}).arguments, QStringList({QStringLiteral("cuewright")}));
}

TEST(StartupOptionsTest, TextOnlyPass_LeavesTheApplicationsOwnOptionsAlone) {
    // "-reverse" holds a v, but is not -v.
    const cw::StartupOptions early =
        Parse({QStringLiteral("-reverse"), QStringLiteral("-platform"), QStringLiteral("offscreen")}, true);
    EXPECT_EQ(early.action, Action::Run);
    // offscreen is the value of -platform; the pass must step past both and still find --version.
    EXPECT_EQ(
        Parse({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")}, true).action,
        Action::PrintVersion);
}

TEST(FileNamesTest, EveryNameRoundTripsToItsBytes) {
    // Each literal ends at its first zero byte, so a case cannot contain one.
    const QByteArray cases[] = {
        "plain.smi",
        "\xed\x95\x9c\xea\xb8\x80.smi",  // UTF-8 "한글"
        "\xc7\xd1\xb1\xdb.smi",          // CP949 "한글"
        "\xf0\x9f\x98\x80",              // a character beyond the BMP
        "\xed\xa0\x80",                  // an encoded surrogate is no UTF-8
        "\xc0\xaf",                      // an overlong slash neither
        "\xe0\x80",                      // cut short
        "\x80\xff",
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(cw::EncodeFileName(cw::DecodeFileName(bytes)), bytes) << bytes.toHex().constData();
    }
    EXPECT_EQ(cw::DecodeFileName("\xed\x95\x9c\xea\xb8\x80.smi"), QStringLiteral("한글.smi"));
    // C7 D1 is one Korean character in CP949 but not valid UTF-8; a size of two shows it was not
    // decoded as that single character.
    EXPECT_EQ(cw::DecodeFileName("\xc7\xd1").size(), 2);
}

TEST(FileNamesTest, DroppedUrlKeepsTheBytesOfANameThatIsNotUtf8) {
    // These escapes are CP949 bytes that are not UTF-8, so a plain UTF-8 decoding of the path
    // would lose them.
    EXPECT_EQ(cw::EncodeFileName(cw::LocalFileName(QUrl(QStringLiteral("file:///tmp/%C7%D1%B1%DB.smi")))),
              QByteArray("/tmp/\xc7\xd1\xb1\xdb.smi"));
    EXPECT_EQ(cw::LocalFileName(QUrl(QStringLiteral("file:///tmp/%ED%95%9C a.smi"))), QStringLiteral("/tmp/한 a.smi"));
    // Not a file URL, so there is no local name and the result is empty.
    EXPECT_TRUE(cw::LocalFileName(QUrl(QStringLiteral("https://example.org/a.smi"))).isEmpty());
}

}  // namespace
