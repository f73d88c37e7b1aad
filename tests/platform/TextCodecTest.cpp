#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Utf8.h"

namespace cw {
namespace {

const std::string kHanCp949 = "\xC7\xD1\xB1\xDB";  // 한글
const std::string kHanUtf8 = "한글";

// Takes plain numbers because a lone surrogate can't be written as a universal character name.
// Each value becomes one unit, so a pair needs two values.
std::u16string Units(std::initializer_list<int> values) {
    std::u16string s;
    for (int v : values) s += static_cast<char16_t>(v);
    return s;
}

// Text the decoder has to split every way: valid characters of one to four
// bytes, single high bytes, and sequences cut short or overlong.
std::string MixedBytes(std::mt19937& rng, int pieces) {
    static const std::vector<std::string> kPieces = {"a",
                                                     "<",
                                                     "\r",
                                                     "\n",
                                                     "\r\n",
                                                     "\xC3\xA9",
                                                     "\xEA\xB0\x80",
                                                     "\xF0\x9F\x98\x80",
                                                     "\xEF\x9C\x80",  // U+F700
                                                     "\x80",
                                                     "\xBF",
                                                     "\xC3",
                                                     "\xE2\x82",
                                                     "\xF0\x9F\x98",
                                                     "\xC0\xAF",
                                                     "\xED\xA0\x80",
                                                     "\xF4\x90\x80\x80",
                                                     "\xFF",
                                                     std::string(1, '\0'),
                                                     "\xB0\xA1",
                                                     "\xC7\xD1",
                                                     "\x81\x41",
                                                     "\xC9\xA1"};
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    // Every fifth piece is a random byte, which may complete a sequence left open before it: C3
    // followed by A9 becomes one character in UTF-8. As rng is taken by reference, each round
    // continues its sequence.
    for (int i = 0; i < pieces; ++i)
        bytes += i % 5 == 4 ? std::string(1, static_cast<char>(byte(rng))) : kPieces[pick(rng)];
    return bytes;
}

class BothCodecs : public ::testing::TestWithParam<TextEncoding> {
protected:
    const ITextCodec& codec = CodecFor(GetParam());
};

TEST_P(BothCodecs, AnyBytesRoundTripWithConsistentLengthsAndOffsets) {
    ASSERT_EQ(codec.Encoding(), GetParam());
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(20261224);
    for (int round = 0; round < 400; ++round) {
        // Gives 0 to 59 pieces, so every sixtieth round tests the empty string.
        const std::string bytes = MixedBytes(rng, round % 60);
        const std::u16string text = codec.Decode(bytes);
        ASSERT_EQ(codec.Encode(text), bytes);
        ASSERT_EQ(codec.EncodedLength(text), bytes.size());
        const std::u16string line = codec.DecodeLine(bytes);
        ASSERT_EQ(codec.Encode(line), bytes);
        // The length of 3 is needed: without it the view would end before the zero, and the search
        // would miss that character.
        ASSERT_EQ(line.find_first_of(std::u16string_view(u"\r\n\0", 3)), std::u16string::npos);

        // Characters as the decoder splits them, each a unit or a pair.
        std::vector<std::size_t> starts, indices;
        std::size_t index = 0;
        // Here starts collects byte offsets and indices the matching unit positions. In UTF-8, F0
        // 9F 98 80 followed by an a gives starts 0 and 4 but indices 0 and 2. CharSize must return
        // at least 1, or the loop never ends.
        for (std::size_t i = 0; i < bytes.size(); i += codec.CharSize(bytes, i)) {
            starts.push_back(i);
            indices.push_back(index);
            index += text[index] >= 0xD800 && text[index] <= 0xDBFF ? 2 : 1;
        }
        ASSERT_EQ(index, text.size());
        std::size_t k = 0;
        for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
            // One step per byte is enough, as each character takes at least one. An offset inside
            // a character must give that character's start.
            if (k + 1 < starts.size() && starts[k + 1] <= pos) ++k;
            ASSERT_EQ(codec.CharStart(bytes, pos), starts[k]) << "pos " << pos;
            ASSERT_EQ(codec.OffsetToIndex(text, pos), indices[k]);
        }
        for (std::size_t c = 0; c < starts.size(); ++c) ASSERT_EQ(codec.IndexToOffset(text, indices[c]), starts[c]);
        // The end of the text is a valid position too, also when the text is empty.
        ASSERT_EQ(codec.CharStart(bytes, bytes.size()), bytes.size());
        ASSERT_EQ(codec.IndexToOffset(text, text.size()), bytes.size());
        ASSERT_EQ(codec.OffsetToIndex(text, bytes.size()), text.size());
    }
}

TEST_P(BothCodecs, StandInsAreTheDecodersAndOnlyThose) {
    // The counter is an int, since an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string one(1, static_cast<char>(b));
        ASSERT_EQ(codec.Decode(one), std::u16string(1, codec.StandIn(static_cast<unsigned char>(b))));
        ASSERT_TRUE(codec.IsStandIn(codec.StandIn(static_cast<unsigned char>(b))));
    }
    EXPECT_EQ(codec.DecodeLine("a\rb\nc"), Units({'a', codec.StandIn('\r'), 'b', codec.StandIn('\n'), 'c'}));
    // A zero byte, which the widget would show as nothing, shows as its
    // stand-in; as a character of the text it stays itself.
    const std::string zeros("\0a\0", 3);
    EXPECT_EQ(codec.DecodeLine(zeros), Units({codec.StandIn(0), 'a', codec.StandIn(0)}));
    EXPECT_EQ(codec.Encode(codec.DecodeLine(zeros)), zeros);
    EXPECT_EQ(codec.Decode(zeros), Units({0, 'a', 0}));
    EXPECT_FALSE(codec.IsStandIn(u'a'));
    EXPECT_FALSE(codec.IsStandIn(u'가'));
}

INSTANTIATE_TEST_SUITE_P(Encodings, BothCodecs, ::testing::Values(TextEncoding::Cp949, TextEncoding::Utf8),
                         [](const auto& param) { return param.param == TextEncoding::Cp949 ? "Cp949" : "Utf8"; });

TEST(Utf8Codec, BytesThatAreNoCharacterDecodeToLoneSurrogatesOneEach) {
    const ITextCodec& utf8 = Utf8Codec();
    const struct {
        const char* name;
        std::string bytes;
        std::u16string decoded;
    } cases[] = {
        {"stray continuation", "a\x80", Units({'a', 0xDC80})},
        {"lead at the end", "\xC3", Units({0xDCC3})},
        {"cut short inside", "\xE2\x82z", Units({0xDCE2, 0xDC82, 'z'})},
        {"overlong", "\xC0\xAF", Units({0xDCC0, 0xDCAF})},
        {"encoded surrogate", "\xED\xA0\x80", Units({0xDCED, 0xDCA0, 0xDC80})},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        // CP949's 한글: its middle bytes D1 B1 happen to be U+0471.
        {"CP949 Korean", kHanCp949, Units({0xDCC7, 0x0471, 0xDCDB})},
        // CP949's stand-ins are characters here, three bytes each.
        {"private use", "\xEF\x9C\x80\xEF\x9F\xBF", Units({0xF700, 0xF7FF})},
        {"byte order mark", "\xEF\xBB\xBFx", Units({0xFEFF, 'x'})},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8.Decode(c.bytes), c.decoded) << c.name;
        EXPECT_EQ(utf8.Encode(c.decoded), c.bytes) << c.name;
    }
}

TEST(Utf8Codec, EveryCharacterTypedIsWrittenAsItself) {
    const ITextCodec& utf8 = Utf8Codec();
    EXPECT_EQ(utf8.Encode(u"한글 é 😀 \uF700"), "한글 é 😀 \xEF\x9C\x80");
    // A lone surrogate that stands in for nothing cannot be written: U+FFFD.
    EXPECT_EQ(utf8.Encode(Units({'a', 0xD83D, 'b', 0xDE00})),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    // The length counts the three bytes of U+FFFD that Encode writes for it.
    EXPECT_EQ(utf8.EncodedLength(Units({0xD83D})), 3u);
    // A stand-in below 0x80 is its byte, like CP949's.
    EXPECT_EQ(utf8.Encode(Units({0xDC41, 0xDC0D, 0xDC0A})), "A\r\n");
    EXPECT_EQ(utf8.IndexToOffset(u"가😀b", 2), 3u);  // inside the pair
    // The first character takes bytes 0 to 2 and the pair bytes 3 to 6, so offset 5 leads back to
    // index 1.
    EXPECT_EQ(utf8.OffsetToIndex(u"가😀b", 5), 1u);
}

TEST(TextEncoding, DetectedAsUtf8OnlyWhenStrictlyValidWithANonAsciiByte) {
    // ASCII alone says nothing about the encoding, so it counts as CP949, and so does an empty
    // text. The last row differs from the one before it by a single 0xFF at the end: one bad byte
    // is enough to rule out UTF-8.
    const std::vector<std::pair<std::string, TextEncoding>> cases = {
        {"<SYNC START=1>abc", TextEncoding::Cp949},
        {"", TextEncoding::Cp949},
        {kHanCp949, TextEncoding::Cp949},
        {kHanUtf8, TextEncoding::Utf8},
        {"\xEF\xBB\xBF<SAMI>", TextEncoding::Utf8},    // a byte order mark alone
        {"\xC0\xAF", TextEncoding::Cp949},             // overlong '/'
        {"\xED\xA0\x80", TextEncoding::Cp949},         // a surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Cp949},     // above U+10FFFF
        {kHanUtf8.substr(0, 4), TextEncoding::Cp949},  // cut inside a character
        {kHanUtf8 + "\x80", TextEncoding::Cp949},      // a stray continuation byte
        {"\xF0\x9F\x98\x80", TextEncoding::Utf8},      // four bytes
        {std::string(40, 'a') + kHanUtf8 + std::string(40, 'b'), TextEncoding::Utf8},
        {std::string(40, 'a') + kHanUtf8 + std::string(40, 'b') + "\xFF", TextEncoding::Cp949},
    };
    for (const auto& [bytes, encoding] : cases) EXPECT_EQ(DetectTextEncoding(bytes), encoding) << bytes;
}

TEST(TextEncoding, ConversionsGoCharacterByCharacter) {
    const ITextCodec& cp949 = Cp949Codec();
    const ITextCodec& utf8 = Utf8Codec();
    // A byte that was no character is U+FFFD; what CP949 lacks, a reference.
    EXPECT_EQ(ConvertText(kHanCp949 + "\xFF" + "a", cp949, utf8), kHanUtf8 + "\xEF\xBF\xBD" + "a");
    // The emoji is U+1F600, 128512 in decimal. The stray 0x80 first becomes U+FFFD, which CP949
    // lacks as well, hence 65533.
    EXPECT_EQ(ConvertText(kHanUtf8 + " 😀\x80", utf8, cp949), kHanCp949 + " &#128512;&#65533;");
    EXPECT_EQ(ConvertText("\xFF\x80", utf8, utf8), "\xFF\x80");  // one encoding: untouched
    EXPECT_EQ(ConvertText("&#128512;", cp949, utf8), "&#128512;");
    // What would be a CP949 stand-in is a character of UTF-8 text.
    EXPECT_EQ(ConvertText("\xEF\x9C\x80\xEF\x9D\x81|", utf8, cp949), "&#63232;&#63297;|");
    // The emoji, the stray byte and U+F700 make three; the Korean characters have CP949 codes.
    EXPECT_EQ(ReferencesInConversion(kHanUtf8 + " 😀\x80\xEF\x9C\x80", utf8, cp949), 3u);
    // U+FFFD can be written in UTF-8, so a replaced byte costs no reference.
    EXPECT_EQ(ReferencesInConversion(kHanCp949 + "\xFF", cp949, utf8), 0u);
    EXPECT_EQ(ReferencesInConversion("\xFF\x80", utf8, utf8), 0u);

    EXPECT_EQ(FromUtf8("굴림", cp949), "\xB1\xBC\xB8\xB2");
    EXPECT_EQ(FromUtf8("굴림", utf8), "굴림");
    EXPECT_EQ(FromUtf8("x\xFFy", utf8), "x\xEF\xBF\xBDy");  // the document stays valid UTF-8
    EXPECT_EQ(FromUtf8("x\xFFy", cp949), "x&#65533;y");
}

TEST(TextEncoding, AppendAsUtf8ReplacesBytesThatStartNoCharacter) {
    std::string out;
    AppendAsUtf8(out, kHanCp949 + "\xFF" + "a", TextEncoding::Cp949);
    EXPECT_EQ(out, kHanUtf8 + "\xEF\xBF\xBD" + "a");
    out.clear();
    // UTF-8 input is repaired too, whereas ConvertText between equal encodings leaves the bytes
    // alone.
    AppendAsUtf8(out, kHanUtf8 + "\xFF" + "😀", TextEncoding::Utf8);
    EXPECT_EQ(out, kHanUtf8 + "\xEF\xBF\xBD" + "😀");
    EXPECT_TRUE(IsStrictUtf8(out));
}

}  // namespace
}  // namespace cw
