/*
 * Checks the CP949 codec exhaustively against glibc's iconv and by round trips, then the UTF-8
 * conversions built around it. The central rule is that decoding loses nothing: a byte b that
 * belongs to no valid character becomes the single unit 0xF700 + b, which the encoder turns back
 * into b. In the other direction a character the code page lacks is written as a decimal reference
 * such as &#233;, so lengths and offsets must count the reference's bytes. The offset tests rely
 * on the same split into characters that the decoder makes.
 */
#include "platform/Codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Cp949Table.h"

namespace cw {
namespace {

// Takes ints so that bytes above 0x7F can be listed without a cast at each use.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// glibc's converter, the reference for valid text: the UTF-16 unit of a pair,
// or 0 when iconv rejects it.
class Iconv {
public:
    // Naming the byte order keeps iconv from writing a byte order mark, which Pair would count as
    // output.
    Iconv() : cd_(iconv_open("UTF-16LE", "CP949")) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    // iconv_open reports failure as -1, not null.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    char16_t Pair(int lead, int trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8];
        char* ip = in;
        char* op = out;
        std::size_t il = 2, ol = sizeof out;
        const std::size_t r = iconv(cd_, &ip, &il, &op, &ol);
        // A call without buffers returns the converter to its initial state, so a rejected pair
        // can't affect the next one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Accepted just when both input bytes were used and exactly one UTF-16 unit came out; two
        // separate characters would give four bytes.
        if (r == static_cast<std::size_t>(-1) || il != 0 || sizeof out - ol != 2) return 0;
        // The low byte comes first: 00 AC gives 0xAC00. Without the unsigned casts a byte above
        // 0x7F would be sign-extended and spoil the other half.
        return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
    }

private:
    iconv_t cd_;
};

// Windows maps the two user-defined rows, which glibc rejects, in order to
// the private use area.
char16_t UserDefined(int lead, int trail) {
    // Each row has 94 trails, A1 to FE. C9 A1 gives E000 and C9 FE gives E05D; FE A1 continues at
    // E05E and FE FE ends at E0BB.
    if (trail < 0xA1 || trail > 0xFE) return 0;
    if (lead == 0xC9) return static_cast<char16_t>(0xE000 + trail - 0xA1);
    if (lead == 0xFE) return static_cast<char16_t>(0xE05E + trail - 0xA1);
    return 0;
}

TEST(Cp949Codec, EveryPairDecodesAsGlibcIconvOrTheWindowsUserRowsAndEncodesBack) {
    Iconv iconv;
    ASSERT_TRUE(iconv.ok()) << "glibc has no CP949 converter";
    int valid = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const std::string pair = Bytes({lead, trail});
            const char16_t fromIconv = iconv.Pair(lead, trail);
            // The two references never claim the same pair, so the choice between them below can't
            // hide a disagreement.
            ASSERT_FALSE(fromIconv != 0 && UserDefined(lead, trail) != 0);
            const char16_t expected = fromIconv != 0 ? fromIconv : UserDefined(lead, trail);
            const std::u16string text = Cp949Decode(pair);
            if (expected != 0) {
                ++valid;
                ASSERT_EQ(text, std::u16string(1, expected)) << std::hex << lead << ' ' << trail;
                ASSERT_EQ(Cp949CharSize(pair, 0), 2u);
                ASSERT_FALSE(expected >= 0xF700 && expected <= 0xF7FF) << "a pair collides with a stand-in";
            } else {
                // An invalid pair uses up just its first byte; the second is then decoded on its
                // own and may start a pair itself.
                ASSERT_EQ(Cp949CharSize(pair, 0), 1u) << std::hex << lead << ' ' << trail;
                ASSERT_EQ(text[0], char16_t(0xF700 + lead));
            }
            ASSERT_EQ(Cp949Encode(text), pair);
        }
    }
    // 17048 pairs known to iconv plus the two user rows of 94 each.
    EXPECT_EQ(valid, 17048 + 188);
}

TEST(Cp949Codec, KnownCharactersOfTheWindowsCodePage) {
    // 0x81 0x41 is where IBM 949 and the Windows code page disagree.
    EXPECT_EQ(Cp949Decode(Bytes({0x81, 0x41})), u"갂");
    EXPECT_EQ(Cp949Decode(Bytes({0xB0, 0xA1})), u"가");
    EXPECT_EQ(Cp949Decode(Bytes({0xC8, 0xFE})), u"힝");
    EXPECT_EQ(Cp949Encode(u"한글 text"), Bytes({0xC7, 0xD1, 0xB1, 0xDB, ' ', 't', 'e', 'x', 't'}));
    // The user-defined rows are characters, as on Windows.
    EXPECT_EQ(Cp949Decode(Bytes({0xC9, 0xA1, 0xFE, 0xFE})), u"\uE000\uE0BB");
    // Offset 1 is the trail byte, so the character starts at 0.
    EXPECT_EQ(Cp949CharStart(Bytes({0xC9, 0xA1}), 1), 0u);
}

TEST(Cp949Codec, EverySingleByteRoundTrips) {
    for (int b = 0; b <= 0xFF; ++b) {
        const std::string one = Bytes({b});
        const std::u16string text = Cp949Decode(one);
        ASSERT_EQ(text.size(), 1u);
        // A high byte alone is an unfinished pair: B0 becomes F7B0, while 0x41 stays 'A'.
        ASSERT_EQ(text[0], b < 0x80 ? char16_t(b) : char16_t(0xF700 + b));
        ASSERT_EQ(Cp949Encode(text), one);
        ASSERT_EQ(Cp949EncodedLength(text), 1u);
    }
}

// One malformed byte string and the exact text it decodes to; the name just labels a failure.
struct InvalidCase {
    const char* name;
    std::string bytes;
    std::u16string decoded;
};

// After a bad lead the decoder moves on by a single byte. In C7 81 41, C7 can't take 81 as its
// trail and becomes F7C7, and 81 41 is then read as a whole character; skipping two bytes would
// lose it.
TEST(Cp949Codec, InvalidRunsDecodeToStandInsAndRoundTrip) {
    const std::vector<InvalidCase> cases = {
        {"lead at end", Bytes({'a', 0xB0}), u"a\uF7B0"},
        {"0x80 and 0xFF", Bytes({0x80, 0xFF, 'x'}), u"\uF780\uF7FFx"},
        {"lead then CR", Bytes({0x81, 0x0D, 0x0A}), u"\uF781\r\n"},
        {"lead then a trail that starts a pair", Bytes({0xC7, 0x81, 0x41}), u"\uF7C7갂"},
        {"user row with a low trail", Bytes({0xC9, 0x41}), u"\uF7C9A"},
        {"lead then 0x80", Bytes({0xB0, 0x80, 0xB0, 0xA1}), u"\uF7B0\uF780가"},
        {"trail-range gap 0x5B", Bytes({0x81, 0x5B}), u"\uF781["},
        {"lead only trails 0xA1+", Bytes({0xC7, 0x81}), u"\uF7C7\uF781"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp949Decode(c.bytes), c.decoded) << c.name;
        EXPECT_EQ(Cp949Encode(c.decoded), c.bytes) << c.name;
    }
}

TEST(Cp949Codec, RandomByteStringsRoundTripWithConsistentLengthsAndOffsets) {
    // The fixed seed makes a failing string come up again on the next run.
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> highByte(0x80, 0xFF);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        const int length = round % 97;
        // Odd rounds use just high bytes, which form long runs of possible pairs; even rounds mix
        // in ASCII, which breaks them up. Lengths run from 0 to 96, so empty input is included.
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(round % 2 ? highByte(rng) : byte(rng));
        const std::u16string text = Cp949Decode(bytes);
        ASSERT_EQ(Cp949Encode(text), bytes);
        ASSERT_EQ(Cp949EncodedLength(text), bytes.size());
        ASSERT_EQ(Cp949Encode(Cp949DecodeLine(bytes)), bytes);
        ASSERT_EQ(Utf8ToCp949(Cp949ToUtf8(bytes)), bytes);

        // Characters as the decoder splits them.
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < bytes.size(); i += Cp949CharSize(bytes, i)) starts.push_back(i);
        ASSERT_EQ(starts.size(), text.size());
        std::size_t k = 0;
        for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
            // k stays on the last character that starts at or before pos. Both bytes of a pair
            // must therefore map to the same start and the same index.
            if (k + 1 < starts.size() && starts[k + 1] <= pos) ++k;
            ASSERT_EQ(Cp949CharStart(bytes, pos), starts[k]) << "pos " << pos;
            ASSERT_EQ(Cp949OffsetToUtf16Index(text, pos), k);
        }
        for (std::size_t index = 0; index < text.size(); ++index)
            ASSERT_EQ(Utf16IndexToCp949Offset(text, index), starts[index]);
        // The end of the string is a valid position and maps to itself, as for a caret after the
        // last character.
        ASSERT_EQ(Cp949CharStart(bytes, bytes.size()), bytes.size());
        ASSERT_EQ(Utf16IndexToCp949Offset(text, text.size()), bytes.size());
    }
}

TEST(Cp949Codec, CharStartResynchronisesInLongKoreanRuns) {
    // 가 is B0 A1 and A1 B0 is itself a valid pair, so only the distance from
    // the run's start tells the halves apart.
    std::string run = "x";
    // With "x" at 0, pairs start at the odd offsets 1, 3 and so on up to 39999; dropping the "x"
    // moves them to the even ones.
    for (int i = 0; i < 20000; ++i) run += Bytes({0xB0, 0xA1});
    EXPECT_EQ(Cp949CharStart(run, 1), 1u);
    EXPECT_EQ(Cp949CharStart(run, 2), 1u);
    EXPECT_EQ(Cp949CharStart(run, 39999), 39999u);
    EXPECT_EQ(Cp949CharStart(run, 40000), 39999u);
    // Without a lead-in byte the run starts on a pair as well.
    EXPECT_EQ(Cp949CharStart(std::string_view(run).substr(1), 39999), 39998u);

    // One extra byte in front shifts every pair: 0x80 is no lead, A1 B0 is a
    // pair, so the split is [80][A1 B0][A1 B0][A1].
    const std::string shifted = Bytes({0x80, 0xA1, 0xB0, 0xA1, 0xB0, 0xA1});
    EXPECT_EQ(Cp949CharStart(shifted, 1), 1u);
    EXPECT_EQ(Cp949CharStart(shifted, 2), 1u);
    EXPECT_EQ(Cp949CharStart(shifted, 4), 3u);
    EXPECT_EQ(Cp949CharStart(shifted, 5), 5u);
    EXPECT_EQ(Cp949Decode(shifted), u"\uF780\u201C\u201C\uF7A1");
}

TEST(Cp949Codec, DecodeLineKeepsLoneCrAndLfAsStandIns) {
    const std::string line = Bytes({'a', 0x0A, 'b', 0x0D, 0xB0, 0xA1, 0x0D});
    const std::u16string text = Cp949DecodeLine(line);
    EXPECT_EQ(text, u"a\uF70Ab\uF70D가\uF70D");
    // A decoded line must not contain a real line break, or it would turn into two lines wherever
    // the text is split again.
    EXPECT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_EQ(Cp949Encode(text), line);
    // The whole-text decoder keeps line breaks as they are.
    EXPECT_EQ(Cp949Decode("a\r\nb\n"), u"a\r\nb\n");
}

TEST(Cp949Codec, TextOutsideTheCodePageBecomesCharacterReferences) {
    std::u16string text = u"가😀b\u00E9?c";  // emoji, é (not in CP949), lone surrogate
    // A lone surrogate can't be written in a literal, so the '?' at index 5 is replaced; the emoji
    // takes indexes 1 and 2.
    text[5] = char16_t(0xD800);
    const std::string bytes = Cp949Encode(text);
    EXPECT_EQ(bytes, Bytes({0xB0, 0xA1}) + "&#128512;b&#233;&#55296;c");
    EXPECT_EQ(Cp949EncodedLength(text), bytes.size());

    // Offsets: 가 [0,2) 😀 [2,11) b [11] é [12,18) lone [18,26) c [26].
    EXPECT_EQ(Utf16IndexToCp949Offset(text, 1), 2u);
    EXPECT_EQ(Utf16IndexToCp949Offset(text, 2), 2u);  // inside the surrogate pair
    EXPECT_EQ(Utf16IndexToCp949Offset(text, 3), 11u);
    EXPECT_EQ(Utf16IndexToCp949Offset(text, 5), 18u);
    // An index past the end gives the full encoded length.
    EXPECT_EQ(Utf16IndexToCp949Offset(text, 99), bytes.size());
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 1), 0u);
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 2), 1u);
    // Offset 10 is the last byte of the emoji's reference, and a position inside a reference
    // belongs to its character.
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 10), 1u);
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 11), 3u);
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 26), 6u);
    EXPECT_EQ(Cp949OffsetToUtf16Index(text, 27), text.size());

    // Many references in one text, each growing the output past two bytes a unit.
    std::u16string many;
    std::string expected;
    for (int k = 0; k < 5000; ++k) {
        // Two of three items are emoji: 8333 units grow to 33331 bytes, far beyond the 16666 that
        // two bytes a unit would allow.
        many += k % 3 ? u"😀" : u"가";
        expected += k % 3 ? "&#128512;" : "\xB0\xA1";
    }
    EXPECT_EQ(Cp949Encode(many), expected);
    EXPECT_EQ(Cp949EncodedLength(many), expected.size());
}

TEST(Cp949Codec, EncodeTableIsTheExactInverseOfTheDecodeTable) {
    // Static because 128 KB is a lot for the stack.
    static std::uint16_t table[0x10000];
    BuildCp949EncodeTable(table);
    int mapped = 0;
    for (int u = 0; u < 0x10000; ++u) {
        // Zero means that the unit has no pair. Otherwise the entry holds the lead in its high
        // byte, so U+AC00 has B0A1.
        if (!table[u]) continue;
        ++mapped;
        ASSERT_EQ(Cp949Decode(Bytes({table[u] >> 8, table[u] & 0xFF})), std::u16string(1, char16_t(u)));
    }
    // The same count as for decoding: since each entry decodes to its own unit, no valid pair is
    // left without one.
    EXPECT_EQ(mapped, 17048 + 188);
}

TEST(Utf8Conversion, ValidTextRoundTripsThroughUtf16AndCp949) {
    const std::string utf8 = "굴림 돋움체 white \xF0\x9F\x98\x80";
    // The emoji needs four bytes in UTF-8 and a surrogate pair in UTF-16, so both long forms are
    // covered.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
    EXPECT_EQ(Utf8ToUtf16(utf8), u"굴림 돋움체 white 😀");
    EXPECT_EQ(Utf8ToCp949("굴림"), Bytes({0xB1, 0xBC, 0xB8, 0xB2}));
    EXPECT_EQ(Cp949ToUtf8(Bytes({0xB1, 0xBC, 0xB8, 0xB2})), "굴림");
}

TEST(Utf8Conversion, InvalidUtf8BecomesReplacementCharacters) {
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"a\x80"
         "b",
         u"a\uFFFDb"},                                      // stray continuation
        {"\xC3", u"\uFFFD"},                                // truncated at end
        {"\xE2\x82z", u"\uFFFDz"},                          // truncated inside, one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xFF\xFE", u"\uFFFD\uFFFD"},
    };
    // E2 82 is a good beginning that breaks off, so it costs one replacement. C0, ED A0 and F4 90
    // can't begin any character, so their bytes are replaced one by one.
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToUtf16(utf8), expected);
    // U+FFFD isn't in the code page either, so it comes out as a reference.
    EXPECT_EQ(Utf8ToCp949("x\xFFy"), "x&#65533;y");
    std::u16string loneSurrogate = u"a?b";
    // Unlike the CP949 encoder, which keeps a lone surrogate's number, the UTF-8 one writes
    // U+FFFD.
    loneSurrogate[1] = char16_t(0xDC00);
    EXPECT_EQ(Utf16ToUtf8(loneSurrogate),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace cw
