/*
 * Plays out an auto-save that was cut short and checks what the next start makes of it. A run
 * ticks AutoSave once and goes away with or without marking a normal end; FindRecovery then weighs
 * the copy and its record against the file they belong to. The later tests hand the recovered text
 * to SubtitleDocument and store it, so encoding and line ending are followed from buffer to copy
 * and back to file bytes.
 */
#include "app/Recovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Document.h"
#include "editor/AutoSave.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

class RecoveryTest : public ::testing::Test {
public:  // the case table's steps reach in
    // A run that edited `text` as the document of `owner` and then crashed,
    // or ended normally.
    void Run(const std::string& owner, const std::string& text, bool endedNormally,
             FileEncoding encoding = FileEncoding::Cp949, LineEnding lineEnding = LineEnding::CrLf) {
        // Leaving scope without MarkEndedNormally stands for the crash, so the destructor must not
        // count as a normal end, or nothing would be offered below.
        AutoSave autoSave(copy);
        // Owner, encoding and line ending are set before the tick, since the tick is what writes
        // the copy.
        autoSave.SetOwner(owner);
        autoSave.SetEncoding(encoding);
        autoSave.SetLineEnding(lineEnding);
        MemoryEditBuffer edit(text);
        // The buffer's bytes must be in this codec. The Hangul literals here are UTF-8, so they
        // are passed only with Unicode encodings; the CP949 runs use plain ASCII.
        edit.SetCodec(BufferCodec(encoding));
        // A fatal failure here leaves only Run, not the test that called it.
        ASSERT_EQ(autoSave.Tick(edit), "");
        if (endedNormally) autoSave.MarkEndedNormally();
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next step reads it.
    void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // Declared before the paths, which are built from it as the members are initialised in order.
    test::TempDir dir;
    const std::string copy = (dir / "AutoSave.smi");
    const std::string film = (dir / "film.smi");
    const std::string saved = "<SAMI>" + std::string(1200, 's');
    const std::string edited = "<SAMI>" + std::string(1300, 'e');
};

TEST_F(RecoveryTest, CopyOfACrashedRunThatDiffersFromItsFile_IsOffered) {
    Write(film, saved);
    Run(film, edited, false);
    const std::optional<Recovery> found = FindRecovery(copy);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, edited);
    EXPECT_EQ(found->file, film);
    // Both are in seconds; five either way leaves room for a slow machine.
    EXPECT_LE(std::abs(static_cast<long long>(found->savedAt) - static_cast<long long>(std::time(nullptr))), 5);
}

TEST_F(RecoveryTest, WhatIsOfferedAndWhatIsNot) {
    struct Case {
        const char* what;
        std::function<void(RecoveryTest&)> arrange;
        bool offered;
        // Relative to the test's folder; empty for a document that has no file yet.
        std::string file;  // the file named when offered
    };
    const Case cases[] = {
        {"no copy, no record", [](RecoveryTest&) {}, false, ""},
        {"the run ended normally", [](RecoveryTest& t) { t.Write(t.film, t.saved), t.Run(t.film, t.edited, true); },
         false, ""},
        {"the copy is the file's text",
         [](RecoveryTest& t) { t.Write(t.film, t.saved), t.Run(t.film, t.saved, false); }, false, ""},
        {"the copy is the file's text, a zero byte and all",
         [](RecoveryTest& t) {
             // Built with a count, because a literal would end at its zero byte. Reading only one
             // side up to that byte would make equal texts look different.
             t.Write(t.film, t.saved + std::string(1, '\0') + "after");
             t.Run(t.film, t.saved + std::string(1, '\0') + "after", false);
         },
         false, ""},
        {"the file is gone", [](RecoveryTest& t) { t.Run(t.film, t.edited, false); }, true, "film.smi"},
        {"a new document", [](RecoveryTest& t) { t.Run("", t.edited, false); }, true, ""},
        {"the copy is gone",
         [](RecoveryTest& t) {
             // The record stays without its copy here, and the next case is the reverse: an offer
             // needs both.
             t.Run(t.film, t.edited, false);
             std::filesystem::remove(t.copy);
         },
         false, ""},
        {"a copy without a record",
         [](RecoveryTest& t) {
             t.Run(t.film, t.edited, false);
             std::filesystem::remove(AutoSaveRecordPath(t.copy));
         },
         false, ""},
    };
    for (const Case& c : cases) {
        // All cases share one folder, so each starts by clearing what the last one left. Removing
        // a missing file is no error.
        std::filesystem::remove(copy);
        std::filesystem::remove(AutoSaveRecordPath(copy));
        std::filesystem::remove(film);
        c.arrange(*this);
        const std::optional<Recovery> found = FindRecovery(copy);
        EXPECT_EQ(found.has_value(), c.offered) << c.what;
        // A wrong offer has already failed above; its contents are not compared as well.
        if (found && c.offered) {
            EXPECT_EQ(found->text, edited) << c.what;
            EXPECT_EQ(found->file, c.file.empty() ? "" : dir / c.file) << c.what;
        }
    }
}

// The copy is in the document's encoding: it is read back in it, and the
// same text in another encoding is another text.
TEST_F(RecoveryTest, CopyIsReadInTheEncodingItWasWrittenIn) {
    const std::string korean = "<SAMI>" + std::string(1200, 'k') + "한글";
    Write(film, EncodeFile(korean, FileEncoding::Utf16Le));
    Run(film, korean, false, FileEncoding::Utf16Le);
    EXPECT_FALSE(FindRecovery(copy));  // the copy is the file's text

    Run(film, korean + "!", false, FileEncoding::Utf16Le);
    std::optional<Recovery> found = FindRecovery(copy);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->encoding, FileEncoding::Utf16Le);
    EXPECT_EQ(found->text, korean + "!");

    // The same characters, but in CP949 in the file and in UTF-8 in the copy: that alone is enough
    // for an offer.
    Write(film, ConvertText(korean, Utf8Codec(), Cp949Codec()));
    Run(film, korean, false, FileEncoding::Utf8Bom);
    found = FindRecovery(copy);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->encoding, FileEncoding::Utf8Bom);
    EXPECT_EQ(found->text, korean);
}

// An LF document's copy is written with LF, read back with CR LF lines, and
// recovered as an LF document.
TEST_F(RecoveryTest, CopyOfAnLfDocumentKeepsItsLineEnding) {
    // Three line ends make the CR LF text 1218 bytes and the LF file 1215, so a missed conversion
    // shows in either direction.
    const std::string lines = "<SAMI>\r\n" + std::string(1200, 'l') + "\r\n한글\r\n";
    const std::string lfFile = "<SAMI>\n" + std::string(1200, 'l') + "\n한글\n";
    Write(film, lfFile);
    Run(film, lines, false, FileEncoding::Utf8, LineEnding::Lf);
    EXPECT_EQ(test::ReadAll(copy), lfFile);
    EXPECT_FALSE(FindRecovery(copy));  // the copy is the file's text

    Run(film, lines + "!", false, FileEncoding::Utf8, LineEnding::Lf);
    const std::optional<Recovery> found = FindRecovery(copy);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lineEnding, LineEnding::Lf);
    EXPECT_EQ(found->text, lines + "!");

    SubtitleDocument doc;
    MemoryEditBuffer edit;
    // The recovered text has CR LF lines, so it cannot tell that the file had LF; the line ending
    // has to be passed along with it.
    doc.OnRecoverDocument(film, found->text, found->encoding, edit, found->lineEnding);
    EXPECT_EQ(doc.LineEnd(), LineEnding::Lf);
    ASSERT_TRUE(doc.Store(film, edit));
    EXPECT_EQ(test::ReadAll(film), lfFile + "!");
}

TEST_F(RecoveryTest, RecoveredTextBecomesTheModifiedDocumentOfItsFile) {
    SubtitleDocument doc;
    MemoryEditBuffer edit("before");
    doc.OnRecoverDocument(film, edited, FileEncoding::Cp949, edit);
    EXPECT_EQ(doc.FilePath(), film);
    EXPECT_EQ(edit.GetText(), edited);
    EXPECT_TRUE(edit.GetModify());

    // The same document is reused, so the earlier path has to be cleared as well.
    doc.OnRecoverDocument("", "한글", FileEncoding::Utf16Be, edit);
    EXPECT_EQ(doc.FilePath(), "");
    EXPECT_EQ(doc.Encoding(), FileEncoding::Utf16Be);
    // UTF-16 is the encoding of the file only; the buffer holds UTF-8. Comparing addresses works
    // because the codec is one shared object.
    EXPECT_EQ(&edit.Codec(), &Utf8Codec());
    EXPECT_EQ(edit.GetText(), "한글");
    EXPECT_TRUE(edit.GetModify());
    ASSERT_TRUE(doc.Store(film, edit));
    // The byte order mark FE FF, then U+D55C and U+AE00, high byte first. The length is given
    // because the last byte is zero.
    EXPECT_EQ(test::ReadAll(film), std::string("\xFE\xFF\xD5\x5C\xAE\x00", 6));
}

}  // namespace
}  // namespace cw
