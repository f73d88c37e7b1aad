/*
 * Checks that a subtitle document opens, stores and replaces files without losing bytes, using
 * real files in a temporary directory and an editor buffer in memory. The usual path is Write,
 * OnOpenDocument, an edit through the buffer, Store, and a comparison of the bytes read back from
 * disk. Path, encoding and line ending are asked of the document; text, codec, caret and modified
 * mark are asked of the buffer, so most tests look at both. Failure cases check that neither side
 * has moved on, and the SaveModified tests pass lambdas in place of the question and the ordinary
 * save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Document.h"
#include "editor/TimingCommands.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "player/PositionSource.h"
#include "sami/SamiFormat.h"
#include "tests/common/ArbitraryBytes.h"
#include "tests/common/EncodingCorpus.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace cw {
namespace {

using contract::ArbitraryBytes;

// GoogleTest builds a new fixture for each test, so the directory, document and buffer are not
// shared between tests. Inside a test they are reused, and loops over several files also check the
// change from one document to the next.
class DocumentTest : public ::testing::Test {
protected:
    // Returns the full path, which is the form FilePath() is compared with.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir / name;
        test::WriteAll(path, bytes);
        return path;
    }
    // A document loaded from a file, then changed by the user.
    std::string LoadedAndChanged() {
        const std::string path = Write("first.smi", "<SAMI>");
        EXPECT_TRUE(doc.OnOpenDocument(path, edit));
        edit.SetSel(-1, -1);
        // 6 is the length of "<SAMI>", so the buffer becomes "<SAMI>\r\nnew" while the file keeps
        // "<SAMI>". Tests tell by this difference whether a save has taken place.
        edit.SetSel(6, 6);
        edit.ReplaceSel("\r\nnew", false);
        return path;
    }

    test::TempDir dir;
    SubtitleDocument doc;
    MemoryEditBuffer edit;
};

TEST_F(DocumentTest, ArbitraryBytes_OpenAndStoreBackIdentical) {
    const std::string bytes = ArbitraryBytes();
    const std::string path = Write("any.smi", bytes);
    // Leaves a changed text in the buffer, so that the checks after the open show that the old
    // text is replaced and the modified mark cleared.
    edit.SetText("old");
    edit.SetSel(0, 0);
    edit.ReplaceSel("x", false);
    const OpenResult opened = doc.OnOpenDocument(path, edit);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(edit.GetText(), bytes);
    EXPECT_FALSE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), path);

    // The text is still the one loaded; the mark is set by hand so that the later check can show
    // that Store clears it.
    edit.SetModify(true);
    const std::string copy = dir / "copy.smi";
    ASSERT_TRUE(doc.Store(copy, edit));
    EXPECT_EQ(test::ReadAll(copy), bytes);  // no terminator, no byte-order mark
    EXPECT_FALSE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), copy);
}

TEST_F(DocumentTest, EveryEncoding_OpensInItsCodecAndStoresBackIdentical) {
    for (const test::CorpusFile& corpus : test::kEncodingCorpus) {
        SCOPED_TRACE(corpus.name);
        const std::string bytes = test::ReadAll(test::CorpusPath(corpus.name));
        const std::string path = Write(corpus.name, bytes);
        ASSERT_TRUE(doc.OnOpenDocument(path, edit));
        EXPECT_EQ(doc.Encoding(), corpus.encoding);
        // Compares addresses, so the buffer has to use the very codec object BufferCodec returns
        // for this encoding.
        EXPECT_EQ(&edit.Codec(), &BufferCodec(corpus.encoding));
        EXPECT_FALSE(edit.GetModify());
        ASSERT_TRUE(doc.Store(dir / "copy.smi", edit));
        // Compared inside EXPECT_TRUE, so a mismatch does not print two whole files.
        EXPECT_TRUE(test::ReadAll(dir / "copy.smi") == bytes);
    }
}

// Inserts text before one tag in each corpus file and expects the saved file to be the original
// bytes with only that insertion. The rest must survive even where the file holds bytes that are
// invalid in its encoding.
TEST_F(DocumentTest, EveryEncoding_AnEditChangesOnlyItsOwnBytes) {
    const std::string typed = "한글 ♪";  // ♪ is in CP949 too
    for (const test::CorpusFile& corpus : test::kEncodingCorpus) {
        SCOPED_TRACE(corpus.name);
        const std::string bytes = test::ReadAll(test::CorpusPath(corpus.name));
        const std::string path = Write(corpus.name, bytes);
        ASSERT_TRUE(doc.OnOpenDocument(path, edit));
        const int at = static_cast<int>(edit.GetText().find("<SYNC Start=3000>"));
        edit.SetSel(at, at);
        // The literal is UTF-8, but the buffer may hold another encoding, so the text is converted
        // to the buffer's codec first.
        edit.ReplaceSel(FromUtf8(typed, edit.Codec()), false);
        ASSERT_TRUE(doc.Store(path, edit));
        const std::string saved = test::ReadAll(path);
        EXPECT_TRUE(saved ==
                    test::ReplacedInFile(bytes, corpus.encoding, "<SYNC Start=3000>", typed + "<SYNC Start=3000>"));
        // Validity has to stay as it was: the edit neither breaks a valid file nor repairs an
        // invalid one.
        EXPECT_EQ(test::IconvFileText(saved, corpus.encoding).has_value(), corpus.valid);
    }
}

// A position source without a player window and with time 0, for calling OnInsertSync; the line
// expected from it is therefore SyncLineText(0).
class NoPlayer final : public IPositionSource {
public:
    bool WindowExists() const override { return false; }
    int GetPositionMs() const override { return 0; }
};

// Follows files with LF line ends through an unchanged store, an inserted line, a change of
// encoding and SaveToCurrentFile. The buffer holds CR LF throughout, and each write has to turn
// that back into LF.
TEST_F(DocumentTest, LfFile_IsHeldWithCrLfLinesAndStaysLfOnly) {
    for (const char* name : {"utf8-lf.smi", "utf16le-lf.smi", "cp949-lf.smi"}) {
        SCOPED_TRACE(name);
        const std::string bytes = test::ReadAll(test::CorpusPath(name));
        const std::string path = Write(name, bytes);
        ASSERT_TRUE(doc.OnOpenDocument(path, edit));
        EXPECT_EQ(doc.LineEnd(), LineEnding::Lf);
        std::string held = DecodeFile(bytes).text;
        const auto lfs = std::count(held.begin(), held.end(), '\n');
        // Makes sure that the file has enough lines for the checks below to mean something.
        ASSERT_GT(lfs, 10);
        // After the insertion the CR is at at and the LF at at + 1, so the search goes on from at
        // + 2. In "a\nb" the LF moves from 1 to 2 and the search resumes at 3; from at + 1 it
        // would find the same LF without end.
        for (std::size_t at = held.find('\n'); at != std::string::npos; at = held.find('\n', at + 2))
            held.insert(at, 1, '\r');
        EXPECT_TRUE(edit.GetText() == held);
        // n line ends separate n + 1 lines, the last of which may be empty.
        EXPECT_EQ(edit.GetLineCount(), lfs + 1);
        ASSERT_TRUE(doc.Store(path, edit));
        EXPECT_TRUE(test::ReadAll(path) == bytes);  // unchanged: byte-identical

        // F1 on the line of a sync inserts a line of its own before it.
        const int line = edit.LineFromChar(static_cast<int>(edit.GetText().find("<SYNC Start=3000>")));
        edit.SetSel(edit.LineIndex(line), edit.LineIndex(line));
        OnInsertSync(edit, NoPlayer(), 0);
        EXPECT_EQ(edit.GetLineCount(), lfs + 2);
        ASSERT_TRUE(doc.Store(path, edit));
        const std::string saved = test::ReadAll(path);
        // Searching the raw bytes works for the UTF-16 file too, since a CR unit there contains
        // the byte 0x0D.
        EXPECT_EQ(saved.find('\r'), std::string::npos);
        const FileEncoding encoding = DetectFileEncoding(bytes);
        EXPECT_TRUE(saved ==
                    test::ReplacedInFile(bytes, encoding, "<SYNC Start=3000>",
                                         GiveLineEnding(SyncLineText(0), LineEnding::Lf) + "<SYNC Start=3000>"));

        // Store in another encoding keeps LF too.
        ASSERT_TRUE(doc.Store(path, edit, encoding == FileEncoding::Cp949 ? FileEncoding::Utf8 : FileEncoding::Cp949));
        EXPECT_EQ(test::ReadAll(path).find('\r'), std::string::npos);
        EXPECT_EQ(doc.LineEnd(), LineEnding::Lf);
        // SaveToCurrentFile, the save question's 예, writes LF as well.
        edit.SetSel(0, 0);
        edit.ReplaceSel("<!-- a -->\r\n", false);
        ASSERT_TRUE(doc.SaveToCurrentFile(edit, {}));
        // rfind with position 0 can match only at the start, so this is a prefix test. The file is
        // in CP949 or UTF-8 by now, and the ASCII text reads the same in both.
        EXPECT_EQ(test::ReadAll(path).rfind("<!-- a -->\n<SAMI>", 0), 0u);
    }
    // The last file was LF, so this shows that a new document does not inherit its line ending.
    ASSERT_TRUE(doc.OnNewDocument(edit));
    EXPECT_EQ(doc.LineEnd(), LineEnding::CrLf);
}

// One CR anywhere is enough for the file to count as CrLf and to be left unconverted. The first
// text mixes bare LFs with one CR LF; the second has bare LFs and a lone CR. Neither may be evened
// out on opening or storing.
TEST_F(DocumentTest, FileWithAnyCr_IsHeldAsItIs) {
    for (const std::string bytes : {"<SYNC Start=1>\na\r\n<SYNC Start=2>\n", "a\nb\rc\n"}) {
        SCOPED_TRACE(bytes);
        const std::string path = Write("mixed.smi", bytes);
        ASSERT_TRUE(doc.OnOpenDocument(path, edit));
        EXPECT_EQ(doc.LineEnd(), LineEnding::CrLf);
        EXPECT_EQ(edit.GetText(), bytes);
        edit.SetSel(0, 0);
        edit.ReplaceSel("x\r\n", false);
        ASSERT_TRUE(doc.Store(path, edit));
        EXPECT_EQ(test::ReadAll(path), "x\r\n" + bytes);
    }
}

TEST_F(DocumentTest, Utf16File_AnOddLastByteIsKept) {
    // The length is given because the literal contains a zero byte. FE FF is the byte-order mark,
    // AC 00 is U+AC00, and "!" is half a unit that the editor's text does not show but the stored
    // copy must end with.
    const std::string odd("\xFE\xFF\xAC\x00!", 5);
    ASSERT_TRUE(doc.OnOpenDocument(Write("odd.smi", odd), edit));
    EXPECT_EQ(edit.GetText(), "\xEA\xB0\x80");
    ASSERT_TRUE(doc.Store(dir / "odd-copy.smi", edit));
    EXPECT_EQ(test::ReadAll(dir / "odd-copy.smi"), odd);
}

TEST_F(DocumentTest, StoreInAnotherEncoding_ConvertsTheTextAndTakesTheEncodingOn) {
    const std::string cp949Korean = "\xC7\xD1\xB1\xDB";  // 한글
    // 0x80 is not a valid CP949 character. The offsets are 3 for 한, 5 for 글, 7 for the bad byte
    // and 8 for "<BR>".
    const std::string path = Write("k.smi", "<P>" + cp949Korean + "\x80<BR>");
    ASSERT_TRUE(doc.OnOpenDocument(path, edit));
    edit.SetSel(8, 5);  // 글 and the invalid byte, caret first
    EXPECT_EQ(doc.CharactersWrittenAsReferences(edit, FileEncoding::Utf8), 0u);

    const std::string utf8 = dir / "k8.smi";
    ASSERT_TRUE(doc.Store(utf8, edit, FileEncoding::Utf8Bom));
    // The file starts with the UTF-8 byte-order mark, and the invalid byte has become U+FFFD,
    // which is EF BF BD.
    EXPECT_EQ(test::ReadAll(utf8), "\xEF\xBB\xBF<P>한글\xEF\xBF\xBD<BR>");
    EXPECT_EQ(doc.Encoding(), FileEncoding::Utf8Bom);
    EXPECT_EQ(doc.FilePath(), utf8);
    EXPECT_EQ(&edit.Codec(), &Utf8Codec());
    EXPECT_EQ(edit.GetText(), "<P>한글\xEF\xBF\xBD<BR>");
    EXPECT_EQ(edit.GetCaret(), 6);  // still before 글
    // The selection was converted with the text: 한 grows from two bytes to three, which moves 글
    // from 5 to 6, and 글 and U+FFFD take three bytes each, which puts the end at 12.
    EXPECT_EQ(edit.GetRange(6, 12), "글\xEF\xBF\xBD");
    // Converting the buffer must not look like an edit by the user: no modified mark and no undo
    // step.
    EXPECT_FALSE(edit.GetModify());
    EXPECT_FALSE(edit.CanUndo());

    // UTF-16 holds the same bytes in the editor: nothing to convert there.
    ASSERT_TRUE(doc.Store(utf8, edit, FileEncoding::Utf16Le));
    EXPECT_EQ(test::ReadAll(utf8).substr(0, 6), std::string("\xFF\xFE<\0P\0", 6));
    EXPECT_EQ(edit.GetText(), "<P>한글\xEF\xBF\xBD<BR>");

    // Back to CP949, where what it lacks is written as references.
    edit.SetSel(0, 0);
    edit.ReplaceSel("😀", false);
    EXPECT_EQ(doc.CharactersWrittenAsReferences(edit, FileEncoding::Cp949), 2u);  // the emoji and U+FFFD
    EXPECT_EQ(doc.CharactersWrittenAsReferences(edit, FileEncoding::Utf8), 0u);
    ASSERT_TRUE(doc.Store(path, edit, FileEncoding::Cp949));
    // 128512 is U+1F600 and 65533 is U+FFFD. The original byte 0x80 does not return, since the
    // first conversion had already replaced it.
    EXPECT_EQ(test::ReadAll(path), "&#128512;<P>" + cp949Korean + "&#65533;<BR>");
    EXPECT_EQ(&edit.Codec(), &Cp949Codec());
    // The buffer now holds the references as plain text, so nothing is left that CP949 lacks.
    EXPECT_EQ(doc.CharactersWrittenAsReferences(edit, FileEncoding::Cp949), 0u);
}

// The directory "no" does not exist, so the write fails. Encoding, codec, text, mark and path must
// all stay, which means that the conversion may take effect only once the file is written.
TEST_F(DocumentTest, FailedStoreInAnotherEncoding_ChangesNothing) {
    const std::string path = Write("k.smi", "<P>\xC7\xD1");
    ASSERT_TRUE(doc.OnOpenDocument(path, edit));
    edit.SetModify(true);
    EXPECT_FALSE(doc.Store(dir / "no/such.smi", edit, FileEncoding::Utf8));
    EXPECT_EQ(doc.Encoding(), FileEncoding::Cp949);
    EXPECT_EQ(&edit.Codec(), &Cp949Codec());
    EXPECT_EQ(edit.GetText(), "<P>\xC7\xD1");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), path);
}

TEST_F(DocumentTest, NewDocument_IsCp949Again) {
    ASSERT_TRUE(doc.OnOpenDocument(Write("u.smi", "<P>한글"), edit));
    EXPECT_EQ(doc.Encoding(), FileEncoding::Utf8);
    // Without this OnNewDocument would leave the buffer's text in place.
    doc.viewReady = true;
    doc.OnNewDocument(edit);
    EXPECT_EQ(doc.Encoding(), FileEncoding::Cp949);
    EXPECT_EQ(&edit.Codec(), &Cp949Codec());
}

TEST_F(DocumentTest, LargeFile_LoadsAndStoresWhole) {
    std::string bytes;
    for (int i = 0; bytes.size() < 600000; ++i) bytes += "<SYNC Start=" + std::to_string(i) + "><P>\xB0\xA1\r\n";
    // The loop stops at the first line that reaches 600000 bytes, and this cuts back to exactly
    // that size. The cut falls inside a line, whose remaining part is "<SYNC Star", so the file
    // ends without a line end.
    bytes.resize(600000);
    const std::string path = Write("big.smi", bytes);
    ASSERT_TRUE(doc.OnOpenDocument(path, edit));
    EXPECT_EQ(edit.GetLength(), 600000);
    ASSERT_TRUE(doc.Store(path, edit));
    EXPECT_EQ(test::ReadAll(path), bytes);
}

// A zero byte (a zero unit of UTF-16) is a byte of the text like any other:
// all of the file opens, an edit after the zero lands where it was made, and
// an unchanged store writes the file as it was.
TEST_F(DocumentTest, ZeroBytes_OpenWithTheRestAndStoreBackAsTheyWere) {
    const struct {
        const char* name;
        std::string file;
        FileEncoding encoding;
        std::string text;  // the editor's bytes
        // The bytes Store has to put after the text although the editor does not show them, such
        // as the "!" of the last case.
        std::string trailer;
    } cases[] = {
        {"CP949", std::string("<P>\xC7\xD1\0\xB1\xDB\0", 9), FileEncoding::Cp949,
         std::string("<P>\xC7\xD1\0\xB1\xDB\0", 9), ""},
        {"CP949, a zero first", std::string("\0abc\r\n", 6), FileEncoding::Cp949, std::string("\0abc\r\n", 6), ""},
        {"UTF-8: the bytes after the zero decide too", std::string("<P>\0\xED\x95\x9C\xEA\xB8\x80", 10),
         FileEncoding::Utf8, std::string("<P>\0\xED\x95\x9C\xEA\xB8\x80", 10), ""},
        {"UTF-8 BOM", std::string("\xEF\xBB\xBF\0\0x", 6), FileEncoding::Utf8Bom, std::string("\0\0x", 3), ""},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0\0\0\0\xAC",
                     8),
         FileEncoding::Utf16Le, std::string("a\0\xEA\xB0\x80", 5), ""},
        {"UTF-16 BE, an odd last byte", std::string("\xFE\xFF\0\0\0b!", 7), FileEncoding::Utf16Be,
         std::string("\0b", 2), "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("zero.smi", c.file);
        const OpenResult opened = doc.OnOpenDocument(path, edit);
        ASSERT_TRUE(opened) << opened.message;
        EXPECT_EQ(doc.Encoding(), c.encoding);
        EXPECT_EQ(edit.GetText(), c.text);
        ASSERT_TRUE(doc.Store(path, edit));
        EXPECT_EQ(test::ReadAll(path), c.file);

        // Typed after the last zero: before it, everything stays as it was.
        const std::size_t zero = c.text.rfind('\0');
        // Positions are byte offsets in the buffer's text. For "\0\0x" the last zero is at 1, so
        // the caret goes to 2.
        edit.SetSel(static_cast<int>(zero) + 1, static_cast<int>(zero) + 1);
        edit.ReplaceSel("z", true);
        ASSERT_TRUE(doc.Store(path, edit));
        std::string typed = c.text;
        typed.insert(zero + 1, "z");
        // For the UTF-16 BE case "\0b" becomes "\0zb", and the file must be FE FF 00 00 00 7A 00
        // 62 21, with the odd byte still last.
        EXPECT_EQ(test::ReadAll(path), EncodeFile(typed, c.encoding, c.trailer));
    }
}

// An empty file is a document of its own: whatever the editor held before
// goes, and Save and the save question's "예" write to the empty file.
TEST_F(DocumentTest, ZeroLengthFile_OpensAsAnEmptyDocumentOfItsOwn) {
    // Starts from a changed document, so that any text, mark or path left over from it would show
    // up below.
    const std::string first = LoadedAndChanged();
    const std::string empty = Write("empty.smi", "");
    const OpenResult opened = doc.OnOpenDocument(empty, edit);
    ASSERT_TRUE(opened);
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_FALSE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), empty);
    // With no bytes to judge by, encoding and line ending are those of a new document.
    EXPECT_EQ(doc.Encoding(), FileEncoding::Cp949);
    EXPECT_EQ(doc.LineEnd(), LineEnding::CrLf);

    ASSERT_TRUE(doc.Store(doc.FilePath(), edit));
    EXPECT_EQ(test::ReadAll(empty), "");
    edit.ReplaceSel("typed", true);
    // The ordinary save would answer false; that proceed is true shows that Yes wrote straight to
    // the known path.
    const SaveModifiedResult r = doc.SaveModified(
        edit, [] { return kChoiceYes; }, [] { return false; });
    EXPECT_TRUE(r.proceed);
    EXPECT_EQ(test::ReadAll(empty), "typed");
    EXPECT_EQ(test::ReadAll(first), "<SAMI>");
}

TEST_F(DocumentTest, FailedOpen_LeavesEditorAndPathAlone) {
    const std::string first = LoadedAndChanged();
    const std::string missing = dir / "missing.smi";
    const OpenResult opened = doc.OnOpenDocument(missing, edit);
    EXPECT_FALSE(opened);
    // The message has to name the file that could not be opened.
    EXPECT_NE(opened.message.find(missing), std::string::npos) << opened.message;
    EXPECT_EQ(edit.GetText(), "<SAMI>\r\nnew");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), first);
}

TEST_F(DocumentTest, FailedStore_KeepsMarkPathAndOldFile) {
    const std::string first = LoadedAndChanged();
    const FileResult stored = doc.Store(dir / "no/such.smi", edit);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(stored.message.empty());
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(doc.FilePath(), first);
    EXPECT_EQ(test::ReadAll(first), "<SAMI>");
}

TEST_F(DocumentTest, OnNewDocument_EmptiesEditorOnlyOnceViewIsReady) {
    LoadedAndChanged();
    // Even before the view is ready the call succeeds and forgets the path; only the text is left
    // alone.
    EXPECT_TRUE(doc.OnNewDocument(edit));
    EXPECT_EQ(edit.GetText(), "<SAMI>\r\nnew");  // the view has not been set up yet
    EXPECT_EQ(doc.FilePath(), "");

    doc.viewReady = true;
    EXPECT_TRUE(doc.OnNewDocument(edit));
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(DocumentTest, SaveModified_UnchangedText_AsksNothing) {
    edit.SetText("text");
    bool asked = false;
    // The question would answer Cancel, so asking it by mistake would also stop the operation and
    // fail the first check.
    const SaveModifiedResult r = doc.SaveModified(
        edit,
        [&] {
            asked = true;
            return kChoiceCancel;
        },
        [] { return false; });
    EXPECT_TRUE(r.proceed);
    EXPECT_FALSE(asked);
}

TEST_F(DocumentTest, SaveModified_AnswersDecideWhetherToGoOn) {
    struct Case {
        int choice;
        bool proceed;
        bool written;
    };
    // The bare 3 stands for an unexpected answer, which has to act like No: go on without writing.
    const Case cases[] = {
        {kChoiceYes, true, true}, {kChoiceNo, true, false}, {kChoiceCancel, false, false}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Loaded anew for each case, because a Yes has rewritten the file.
        const std::string first = LoadedAndChanged();
        int ordinarySaves = 0;
        const SaveModifiedResult r = doc.SaveModified(
            edit, [&] { return c.choice; },
            [&] {
                ++ordinarySaves;
                return true;
            });
        EXPECT_EQ(r.proceed, c.proceed);
        EXPECT_EQ(r.message, "");
        EXPECT_EQ(ordinarySaves, 0);  // the file is known: no dialog
        EXPECT_EQ(test::ReadAll(first), c.written ? "<SAMI>\r\nnew" : "<SAMI>");
        EXPECT_EQ(edit.GetText(), "<SAMI>\r\nnew");
    }
}

TEST_F(DocumentTest, SaveModified_NewDocumentYes_GoesOnOnlyIfSaveAsSaved) {
    doc.viewReady = true;
    doc.OnNewDocument(edit);
    edit.ReplaceSel("typed", false);
    // The lambda only returns a value and saves nothing, so the text is still modified and the
    // second pass is asked again. A document without a path has to take its result as proceed.
    for (const bool saved : {false, true}) {
        int ordinarySaves = 0;
        const SaveModifiedResult r = doc.SaveModified(
            edit, [] { return kChoiceYes; },
            [&] {
                ++ordinarySaves;
                return saved;
            });
        EXPECT_EQ(ordinarySaves, 1);
        EXPECT_EQ(r.proceed, saved);
        EXPECT_EQ(edit.GetText(), "typed");
    }
}

TEST_F(DocumentTest, SaveModified_YesWithUnwritableFile_StopsAndTellsWhy) {
    const std::string first = LoadedAndChanged();
    // The file has to go first, since a directory cannot be created over it. A directory at the
    // path makes the write fail whatever the user's permissions are.
    std::filesystem::remove(first);
    std::filesystem::create_directory(first);  // a directory where the file was
    const SaveModifiedResult r = doc.SaveModified(
        edit, [] { return kChoiceYes; }, [] { return true; });
    EXPECT_FALSE(r.proceed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(edit.GetText(), "<SAMI>\r\nnew");
    EXPECT_TRUE(edit.GetModify());
}

TEST_F(DocumentTest, ReadOnlyFile_YesAndSaveAsAreRefusedAndStopTheAskingOperation) {
    // File permissions do not stop a privileged user from writing. The directory, document and
    // buffer are created inside the lambda, so the files belong to the user who then tries to
    // change them.
    test::AsUnprivilegedUser([] {
        test::TempDir own;
        SubtitleDocument document;
        MemoryEditBuffer text;
        const std::string path = own / "locked.smi";
        test::WriteAll(path, "<SAMI>");
        ASSERT_TRUE(document.OnOpenDocument(path, text));
        text.SetSel(6, 6);
        text.ReplaceSel(" changed", false);
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        const std::string denied = path + "에 접근할 수 없습니다.";

        const SaveModifiedResult r = document.SaveModified(
            text, [] { return kChoiceYes; }, [] { return true; });
        EXPECT_FALSE(r.proceed);
        EXPECT_EQ(r.message, denied);

        // Save As onto the same file.
        const std::string other = own / "other.smi";
        ASSERT_TRUE(document.Store(other, text));
        // The store just before cleared the mark; this new change sets it again, so the check
        // below can show that the refused store keeps it.
        text.ReplaceSel("!", false);
        EXPECT_EQ(document.Store(path, text).message, denied);
        EXPECT_EQ(document.FilePath(), other);
        EXPECT_TRUE(text.GetModify());
        EXPECT_EQ(test::ReadAll(path), "<SAMI>");
    });
}

}  // namespace
}  // namespace cw
