// The file menu's second language: merging another language's file into the
// document, opening an SRT, WebVTT or ASS file as a new SAMI document, and
// saving one class alone, each through the document's real commands with the
// file dialogs stood in for.
#include <QLineEdit>
#include <QSpinBox>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtText.h"
#include "sami/LayoutCode.h"
#include "sami/MergeLanguage.h"
#include "sami/import/SubtitleReader.h"
#include "sami/ui/CaptionLanguageDialog.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::MessageCatcher;
using cw::test::ModalDriver;
using Purpose = cw::CaptionLanguageDialog::Purpose;

// Runs the commands on a live application over real files, then checks the buffer, the disk and
// the messages shown. The fixture replaces the document's prompts with callbacks that record the
// proposal and hand back an answer set beforehand, so a test writes its files, sets the answers
// and then runs the command. Expected texts mostly come from the same sami functions called
// directly, which makes these tests of the wiring more than of the SAMI output. The last test
// needs no application and drives the language dialog itself.
const std::string kKorean = cw::Utf8ToCp949(
    "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n--></STYLE></HEAD><BODY>\r\n"
    "<SYNC Start=1000><P Class=KRCC>하나\r\n<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>\r\n");
const std::string kEnglishSrt = "1\r\n00:00:01,500 --> 00:00:02,500\r\nOne\r\n";

class MergeLanguageCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        doc()->promptSaveName = [this](QWidget*, const QString& proposed) {
            proposedName = proposed;
            return saveAsAnswer;
        };
        doc()->promptLanguage = [this](QWidget*, Purpose purpose, const QString& fileName,
                                       const cw::LanguageChoice& proposal) {
            // Recorded before answering, so asked also shows how often the prompt came. With
            // answer unset the proposal is accepted as it stands; this callback has no way to
            // cancel.
            asked.push_back({purpose, fileName, proposal});
            return answer ? std::optional<cw::LanguageChoice>(*answer) : std::optional<cw::LanguageChoice>(proposal);
        };
    }

    CCuewrightDoc* doc() const { return app.Document(); }
    CCuewrightView& view() const { return *app.MainFrame()->GetActiveView(); }
    cw::IEditBuffer& buffer() const { return view().subtitleEdit.Buffer(); }
    std::string Path(const char* name) const { return dirs.Path(QString::fromLatin1(name)); }
    QString QPath(const char* name) const { return cw::ToQString(Path(name)); }

    struct Asked {
        Purpose purpose;
        QString fileName;
        cw::LanguageChoice proposal;
    };

    // Declared before app, so the directories are constructed before the application and outlive
    // it.
    FreshUserDirs dirs;
    CCuewrightApp app;
    QString proposedName;
    QString saveAsAnswer;
    std::vector<Asked> asked;
    std::optional<cw::LanguageChoice> answer;
};

TEST_F(MergeLanguageCommandTest, MergesTheChosenFileAsOneUndoableEditWithTheGuessedClass) {
    cw::test::WriteAll(Path("movie.smi"), kKorean);
    cw::test::WriteAll(Path("movie.en.srt"), kEnglishSrt);
    ASSERT_TRUE(app.OpenDocumentFile(QPath("movie.smi")));
    doc()->promptMergeFile = [this](QWidget*) { return QPath("movie.en.srt"); };
    // Only the tolerance differs from the proposal, 600 against 300. The English times lie 500 ms
    // from the Korean ones, 1500 against 1000 and 2500 against 3000, so they fall outside the
    // proposed tolerance and inside the answered one.
    answer = cw::LanguageChoice{"ENCC", "en-US", 600};
    app.MainFrame()->RunCommand("file/merge-language");

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].purpose, Purpose::Merge);
    EXPECT_EQ(asked[0].fileName, QStringLiteral("movie.en.srt"));
    // Class and language are guessed from the .en in the file name.
    EXPECT_EQ(asked[0].proposal, (cw::LanguageChoice{"ENCC", "en-US", 300}));
    cw::MergeOptions options{"ENCC", "en-US", 600, {}};
    // The name a.srt only selects the reader; the cues come from the string passed to Read.
    const cw::MergeResult expected = cw::MergeLanguage(
        kKorean, cw::TextEncoding::Cp949, cw::FindSubtitleReader("a.srt")->Read(kEnglishSrt).tracks[0].cues, options);
    ASSERT_TRUE(expected.Ok());
    EXPECT_EQ(buffer().GetText(), expected.text);
    EXPECT_TRUE(buffer().GetModify());
    EXPECT_EQ(view().settings.mergeToleranceMs, 600);

    // One step back gives the text as it was.
    buffer().Undo();
    EXPECT_EQ(buffer().GetText(), kKorean);
    buffer().Redo();
    EXPECT_EQ(buffer().GetText(), expected.text);

    // The class is there now: refused, and the text stays.
    MessageCatcher messages;
    // The same file and answer again. The prompt still comes before the refusal: the last proposal
    // now carries 600, the tolerance kept from the first merge, where the first one carried 300.
    app.MainFrame()->RunCommand("file/merge-language");
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("이 문서에는 이미 ENCC 자막이 있습니다.")});
    EXPECT_EQ(buffer().GetText(), expected.text);
    EXPECT_EQ(asked.back().proposal.toleranceMs, 600);

    // A file that cannot be read is named with the reason, and nothing asked.
    cw::test::WriteAll(Path("bad.srt"), "1\r\n00:00:0x,000 --> 1\r\nx\r\n");
    doc()->promptMergeFile = [this](QWidget*) { return QPath("bad.srt"); };
    const std::size_t askedBefore = asked.size();
    app.MainFrame()->RunCommand("file/merge-language");
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(messages.Texts()[1].startsWith(QStringLiteral("bad.srt을(를) 읽을 수 없습니다.\n2번째 줄:")))
        << messages.Texts()[1].toStdString();
    EXPECT_EQ(asked.size(), askedBefore);
}

TEST_F(MergeLanguageCommandTest, OpeningAnSrtMakesANewUnsavedSamiDocumentThatSaveNeverWritesOver) {
    const std::string koreanSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n안녕\r\n";
    cw::test::WriteAll(Path("movie.ko.srt"), koreanSrt);
    ASSERT_TRUE(app.OpenDocumentFile(QPath("movie.ko.srt")));
    EXPECT_TRUE(asked.empty());  // the name says Korean
    const std::string expected =
        cw::NewSamiDocument(cw::FindSubtitleReader("a.srt")->Read(koreanSrt).tracks[0].cues, "KRCC", "ko-KR",
                            cw::BuildLayoutHeader(view().settings, cw::Cp949Codec()), cw::TextEncoding::Cp949);
    EXPECT_EQ(buffer().GetText(), expected);
    EXPECT_TRUE(buffer().GetModify());
    // No path is kept, so the save below has to ask for a name.
    EXPECT_TRUE(doc()->PathName().isEmpty());
    EXPECT_EQ(doc()->Title(), QStringLiteral("movie.ko.smi (저장 안 됨)"));

    // Save asks, proposing the .smi beside it; the source is refused.
    saveAsAnswer = QPath("movie.ko.srt");
    MessageCatcher messages;
    EXPECT_FALSE(doc()->DoFileSave());
    EXPECT_EQ(proposedName, QPath("movie.ko.smi"));
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(cw::test::ReadAll(Path("movie.ko.srt")), koreanSrt);
    saveAsAnswer = QPath("movie.ko.smi");
    EXPECT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(cw::test::ReadAll(Path("movie.ko.smi")), expected);
    EXPECT_EQ(doc()->PathName(), QPath("movie.ko.smi"));

    // A name without a language asks for it.
    cw::test::WriteAll(Path("plain.vtt"), "WEBVTT\n\n00:01.000 --> 00:02.000\nHi\n");
    answer = cw::LanguageChoice{"ENCC", "en-US", 0};
    ASSERT_TRUE(app.OpenDocumentFile(QPath("plain.vtt")));
    // Still one, since the Korean file above opened without the prompt.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].purpose, Purpose::Open);
    EXPECT_EQ(asked[0].proposal.className, "");
    EXPECT_NE(buffer().GetText().find("<SYNC START=1000><P CLASS=ENCC>Hi\r\n"), std::string::npos);
    EXPECT_NE(buffer().GetText().find(".ENCC {Name:English; lang:en-US; SAMIType:CC;}"), std::string::npos);

    // Cancelled: nothing opened.
    answer.reset();
    // The fixture's prompt would turn the empty answer into an accepted proposal, so cancelling
    // takes a callback that returns no choice.
    doc()->promptLanguage = [](QWidget*, Purpose, const QString&, const cw::LanguageChoice&) {
        return std::optional<cw::LanguageChoice>();
    };
    const std::string before = buffer().GetText();
    EXPECT_FALSE(doc()->OnOpenDocument(QPath("plain.vtt")));
    EXPECT_EQ(buffer().GetText(), before);
}

TEST_F(MergeLanguageCommandTest, SavesOneClassAloneBesideTheDocument) {
    // Both classes share the SYNC blocks at 1000 and 3000, so saving one means separating its
    // paragraphs from the other's.
    const std::string text = cw::Utf8ToCp949(
        "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n.ENCC {Name:English; lang:en-US;}\r\n-->"
        "</STYLE></HEAD><BODY>\r\n<SYNC Start=1000><P Class=KRCC>하나\r\n<P Class=ENCC>one\r\n"
        "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n<P Class=ENCC>&nbsp;\r\n</BODY></SAMI>\r\n");
    cw::test::WriteAll(Path("movie.smi"), text);
    ASSERT_TRUE(app.OpenDocumentFile(QPath("movie.smi")));
    std::vector<std::string> offered;
    doc()->promptClass = [&](QWidget*, const std::vector<std::string>& classes) {
        offered = classes;
        return std::optional<std::string>("ENCC");
    };
    saveAsAnswer = QPath("english.smi");
    app.MainFrame()->RunCommand("file/save-class");
    EXPECT_EQ(offered, (std::vector<std::string>{"KRCC", "ENCC"}));
    // The proposal puts en, from en-US, before the extension. The answer names a different file,
    // so the next check shows that the answer decides where the text goes.
    EXPECT_EQ(proposedName, QPath("movie.en.smi"));
    EXPECT_EQ(cw::test::ReadAll(Path("english.smi")), cw::SingleClassSami(text, cw::TextEncoding::Cp949, "ENCC"));
    EXPECT_EQ(cw::test::ReadAll(Path("movie.smi")), text);
    EXPECT_FALSE(buffer().GetModify());

    // Not over the document itself.
    saveAsAnswer = QPath("movie.smi");
    MessageCatcher messages;
    app.MainFrame()->RunCommand("file/save-class");
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(cw::test::ReadAll(Path("movie.smi")), text);
}

TEST(CaptionLanguageDialog, ShowsTheProposalAndRefusesANameThatIsNoClass) {
    // Set up before Run, which blocks until the dialog closes; the callback plays the user
    // meanwhile.
    ModalDriver<cw::CaptionLanguageDialog> driver([](cw::CaptionLanguageDialog* dialog) {
        EXPECT_EQ(dialog->classEdit()->text(), QStringLiteral("ENCC"));
        EXPECT_EQ(dialog->toleranceBox()->value(), 300);
        // The space makes this no class name, so accept must leave the dialog open for the
        // corrected values that follow.
        dialog->classEdit()->setText(QStringLiteral("EN CC"));
        MessageCatcher messages;
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        dialog->classEdit()->setText(QStringLiteral("JPCC"));
        dialog->langEdit()->setText(QStringLiteral("ja-JP"));
        dialog->toleranceBox()->setValue(150);
        dialog->accept();
    });
    const auto choice =
        cw::CaptionLanguageDialog::Run(nullptr, Purpose::Merge, QStringLiteral("m.en.srt"), {"ENCC", "en-US", 300});
    // Without this, a callback that did not run would skip the checks inside it unnoticed.
    ASSERT_TRUE(driver.driven);
    EXPECT_EQ(choice, (cw::LanguageChoice{"JPCC", "ja-JP", 150}));

    ModalDriver<cw::CaptionLanguageDialog> open([](cw::CaptionLanguageDialog* dialog) {
        // Opening has no tolerance to set, so there is no box and the choice comes back with 0.
        EXPECT_EQ(dialog->toleranceBox(), nullptr);
        dialog->langEdit()->setText(QStringLiteral("en-GB"));
        // setText does not emit editingFinished, so the signal is sent by hand; it is what fills
        // the empty class from the language, en-GB giving ENCC.
        emit dialog->langEdit()->editingFinished();
        EXPECT_EQ(dialog->classEdit()->text(), QStringLiteral("ENCC"));
        dialog->accept();
    });
    EXPECT_EQ(cw::CaptionLanguageDialog::Run(nullptr, Purpose::Open, QStringLiteral("m.vtt"), {}),
              (cw::LanguageChoice{"ENCC", "en-GB", 0}));
}

}  // namespace
