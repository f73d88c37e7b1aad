/*
 * Pins how DecodeFile turns raw file bytes into an encoding, a text and a trailer, and how
 * EncodeFile joins those three back into the same bytes. UTF-16 files are held as UTF-8 text in
 * memory, so the expected texts are UTF-8 bytes even where the input is UTF-16. Handwritten cases
 * cover marks, surrogates, zeros and odd lengths, corpus files are compared with an independent
 * decoder, and random bytes widen the round-trip check.
 */
#include "platform/FileEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "tests/common/EncodingCorpus.h"
#include "tests/common/TempDir.h"

namespace cw {
namespace {

// Units are written as given, low byte first, without checking that surrogates pair up, so broken
// text can be built on purpose: 0xAC00 becomes the bytes 00 AC. Each unit must fit in 16 bits, as
// the casts drop anything higher.
std::string Utf16Le(std::initializer_list<int> units) {
    std::string s = "\xFF\xFE";
    for (int u : units) {
        s += static_cast<char>(u & 0xFF);
        s += static_cast<char>(u >> 8);
    }
    return s;
}

std::string Utf8Of(const std::u16string& text) { return Utf8Codec().Encode(text); }

TEST(FileEncoding, DecidedByByteOrderMarkThenByStrictUtf8) {
    // Without a mark, UTF-8 needs both a character beyond ASCII and validity to the last byte: EA
    // B0 80 is UTF-8, while the same bytes followed by 00 FF fall back to CP949.
    const struct {
        std::string bytes;
        FileEncoding encoding;
    } cases[] = {
        {"\xEF\xBB\xBF<SAMI>", FileEncoding::Utf8Bom},
        {"\xEF\xBB\xBF\xB0\xA1", FileEncoding::Utf8Bom},  // whatever follows the mark
        {"\xFF\xFE<\0", FileEncoding::Utf16Le},
        {"\xFE\xFF\0<", FileEncoding::Utf16Be},
        {"<SAMI>\xEA\xB0\x80", FileEncoding::Utf8},
        {"<SAMI>\xB0\xA1\xB3\xAA", FileEncoding::Cp949},
        {"<SAMI>", FileEncoding::Cp949},  // ASCII stays CP949, as every file was
        {"", FileEncoding::Cp949},
        {"\xEF\xBB", FileEncoding::Cp949},                            // half a mark
        {std::string("\xEA\xB0\x80\0", 4), FileEncoding::Utf8},       // a zero is a character of UTF-8
        {std::string("\0\xEA\xB0\x80", 4), FileEncoding::Utf8},       // and decides nothing by itself
        {std::string("\xEA\xB0\x80\0\xFF", 5), FileEncoding::Cp949},  // the bytes after a zero count too
    };
    for (const auto& c : cases) EXPECT_EQ(DetectFileEncoding(c.bytes), c.encoding) << c.bytes;
}

TEST(FileEncoding, CorpusFilesDecodeToTheirKoreanAndEncodeBackIdentical) {
    for (const test::CorpusFile& corpus : test::kEncodingCorpus) {
        SCOPED_TRACE(corpus.name);
        const std::string bytes = test::ReadAll(test::CorpusPath(corpus.name));
        const FileText file = DecodeFile(bytes);
        EXPECT_EQ(file.encoding, corpus.encoding);
        // This must hold for the corpus files flagged as not valid too, so decoding may not repair
        // or drop anything.
        EXPECT_EQ(EncodeFile(file.text, file.encoding, file.trailer), bytes);

        // The codec here is that of the text in memory, not of the file: for a UTF-16 file it
        // reads UTF-8.
        const std::u16string shown = BufferCodec(file.encoding).Decode(file.text);
        for (std::string_view korean : test::kCorpusKorean) {
            EXPECT_NE(shown.find(Utf8ToUtf16(korean)), std::u16string::npos) << korean;
        }
        // CP949 has no code for this sample, so a CP949 file could not contain it.
        if (file.encoding != FileEncoding::Cp949) {
            EXPECT_NE(shown.find(Utf8ToUtf16(test::kCorpusBeyondCp949)), std::u16string::npos);
        }
        // A valid file's text is what an independent decoder reads.
        const std::optional<std::string> reference = test::IconvFileText(bytes, file.encoding);
        // The reference decoder must refuse exactly the files that the corpus flags as not valid.
        EXPECT_EQ(reference.has_value(), corpus.valid);
        if (reference) {
            EXPECT_EQ(Utf8Codec().Encode(shown), *reference);
        }
    }
}

// An unpaired surrogate is kept as its own three-byte sequence, which strict UTF-8 forbids: D83D
// becomes ED A0 BD. Only a high unit followed by a low one is joined into four bytes. Joining a
// reversed pair, or replacing a lone unit, would lose the original bytes on saving.
TEST(FileEncoding, Utf16KeepsUnpairedSurrogatesAndAnOddLastByte) {
    const struct {
        const char* name;
        std::string file;
        std::string text;
    } cases[] = {
        {"pair", Utf16Le({'a', 0xD83D, 0xDE00}), "a\xF0\x9F\x98\x80"},
        {"lone high", Utf16Le({0xD83D, 'b'}),
         "\xED\xA0\xBD"
         "b"},
        {"lone low", Utf16Le({0xDC80}), "\xED\xB2\x80"},
        {"reversed pair", Utf16Le({0xDE00, 0xD83D}), "\xED\xB8\x80\xED\xA0\xBD"},
        {"high at the end", Utf16Le({'x', 0xDBFF}), "x\xED\xAF\xBF"},
        {"odd last byte", Utf16Le({'x'}) + "\x41", "x"},
        {"big endian", std::string("\xFE\xFF\xAC\x00\xD8\x3D", 6), "\xEA\xB0\x80\xED\xA0\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileText file = DecodeFile(c.file);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(EncodeFile(file.text, file.encoding, file.trailer), c.file);
    }
    // The leftover byte stays out of the text and is only given back through the trailer.
    EXPECT_EQ(DecodeFile(Utf16Le({'x'}) + "\x41").trailer, "\x41");
}

TEST(FileEncoding, ZeroCharactersAreZeroBytesOfTheTextInEveryEncoding) {
    // Lengths are spelled out because a plain literal would end at its first zero. The unit 0x0100
    // has a zero low byte but is no zero character: 'a', 0x0100, 0, 'b' gives 61 C4 80 00 62, five
    // bytes.
    const struct {
        std::string file;
        std::string text;
        std::string trailer;
    } cases[] = {
        {std::string("ab\0cd\0", 6), std::string("ab\0cd\0", 6), ""},
        {std::string("\xEF\xBB\xBF"
                     "a\0b",
                     6),
         std::string("a\0b", 3), ""},
        {Utf16Le({'a', 0x0100, 0, 'b'}), std::string("a\xC4\x80\0b", 5), ""},
        {Utf16Le({0, 'b'}) + "\x41", std::string("\0b", 2), "\x41"},
        {std::string("\xFE\xFF\0\0\xAC\0", 6), std::string("\0\xEA\xB0\x80", 4), ""},
    };
    for (const auto& c : cases) {
        const FileText file = DecodeFile(c.file);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(file.trailer, c.trailer);
        EXPECT_EQ(EncodeFile(file.text, file.encoding, file.trailer), c.file);
    }
}

TEST(FileEncoding, RandomFilesOfEveryEncodingRoundTrip) {
    // The fixed seed lets a failing round be run again with the same bytes.
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    std::uniform_int_distribution<int> surrogate(0xD800, 0xDFFF);
    for (int round = 0; round < 300; ++round) {
        std::string file;
        // A remainder of 3 adds no mark, so in those rounds the bytes themselves decide the
        // encoding.
        switch (round % 4) {
            case 0:
                file = "\xEF\xBB\xBF";
                break;
            case 1:
                file = "\xFF\xFE";
                break;
            case 2:
                file = "\xFE\xFF";
                break;
        }
        for (int i = round % 41; i > 0; --i) {
            if (round % 4 == 1 || round % 4 == 2) {
                const int u = i % 3 == 0 ? surrogate(rng) : unit(rng);
                file += static_cast<char>(u >> 8);
                file += static_cast<char>(u & 0xFF);
            } else {
                file += static_cast<char>(byte(rng));
            }
        }
        // The extra byte gives some UTF-16 files an odd length, which exercises the trailer.
        if (round % 7 == 0) file += static_cast<char>(byte(rng));
        const FileText decoded = DecodeFile(file);
        ASSERT_EQ(EncodeFile(decoded.text, decoded.encoding, decoded.trailer), file) << round;
    }
}

TEST(FileEncoding, WrittenWithItsByteOrderMarkAndUtf16FromUtf8) {
    EXPECT_EQ(EncodeFile("a", FileEncoding::Cp949), "a");
    EXPECT_EQ(EncodeFile("a", FileEncoding::Utf8), "a");
    EXPECT_EQ(EncodeFile("a", FileEncoding::Utf8Bom),
              "\xEF\xBB\xBF"
              "a");
    EXPECT_EQ(EncodeFile("가\r\n", FileEncoding::Utf16Le), Utf16Le({0xAC00, '\r', '\n'}));
    EXPECT_EQ(EncodeFile("가", FileEncoding::Utf16Be), std::string("\xFE\xFF\xAC\x00", 4));
    // Bytes that are no UTF-8 character cannot be written as UTF-16.
    EXPECT_EQ(EncodeFile("\xFF\xC3(", FileEncoding::Utf16Le), Utf16Le({0xFFFD, 0xFFFD, '('}));
    EXPECT_EQ(Utf8Of(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodingName(FileEncoding::Utf8Bom), "UTF-8 BOM");
    EXPECT_EQ(BufferEncoding(FileEncoding::Utf16Be), TextEncoding::Utf8);
    EXPECT_EQ(BufferEncoding(FileEncoding::Cp949), TextEncoding::Cp949);
}

}  // namespace
}  // namespace cw
