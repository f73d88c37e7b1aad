// Codec throughput on subtitle-like text; bytes/s are of the CP949 side, or
// of the UTF-8 side for the UTF-8 codec.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/Codec.h"
#include "platform/Cp949Table.h"
#include "platform/TextCodec.h"
#include "platform/Utf8Codec.h"

namespace {

// 4 MiB, or 4,194,304 bytes. The generators test the size before adding a caption, so their texts
// can run past it by part of a caption; the rates therefore use the real size of the text.
constexpr std::size_t kSize = 4 << 20;

// Korean captions: Hangul syllables (two bytes each) in words, with the
// SAMI sync lines between them.
std::string KoreanText() {
    // The fixed seed gives the same text on every run, which keeps results comparable.
    std::mt19937 rng(1);
    std::string text;
    int ms = 0;
    while (text.size() < kSize) {
        text += "<SYNC Start=" + std::to_string(ms += 1234) + "><P Class=KRCC>\r\n";
        for (int word = 0; word < 12; ++word) {
            // One to four syllables make a word, and twelve words make a caption.
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) {
                // Lead bytes run from 0xB0 to 0xC8 and trail bytes from 0xA1 to 0xFE, the 25 by 94
                // block that holds the 2,350 common Hangul syllables. Both bytes have the high bit
                // set, so the spaces and line ends between words stay plain ASCII.
                text += static_cast<char>(0xB0 + rng() % 25);
                text += static_cast<char>(0xA1 + rng() % 94);
            }
            text += word == 11 ? "\r\n" : " ";
        }
    }
    return text;
}

std::string AsciiText() {
    std::string text;
    int ms = 0;
    while (text.size() < kSize)
        text += "<SYNC Start=" + std::to_string(ms += 1234) +
                "><P Class=ENCC>\r\nThe quick brown fox jumps over the lazy dog.<br>\r\n";
    return text;
}

// Worst case for finding a character's start: no byte to resynchronise on.
std::string KoreanRun() {
    // Two bytes at a time reach 1,048,576 exactly, giving 524,288 characters and an even length.
    std::string text;
    while (text.size() < (1 << 20)) text += "\xB0\xA1";
    return text;
}

void Decode(benchmark::State& state, const std::string& bytes) {
    // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949Decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Encode(benchmark::State& state, const std::string& bytes) {
    // The UTF-16 input is prepared before the loop, so only encoding is timed. The rate still
    // counts the CP949 bytes, which lets it be compared with that of Decode.
    const std::u16string text = cw::Cp949Decode(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949Encode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeKorean(benchmark::State& state) { Decode(state, KoreanText()); }
void BM_DecodeAscii(benchmark::State& state) { Decode(state, AsciiText()); }
void BM_EncodeKorean(benchmark::State& state) { Encode(state, KoreanText()); }
void BM_EncodeAscii(benchmark::State& state) { Encode(state, AsciiText()); }

// Text typed with characters the code page lacks, written as references.
void BM_EncodeEmojiHeavy(benchmark::State& state) {
    // Each repeat is 8 UTF-16 units, as the emoji takes a surrogate pair; 262,144 repeats fill the
    // 2,097,152 units, which are 4 MiB in memory.
    std::u16string text;
    while (text.size() < kSize / 2) text += u"가나 😀 \u00E9 ";
    // This text has no CP949 source to take a size from, so the rate counts the output, with the
    // written-out references included.
    const std::size_t bytes = cw::Cp949EncodedLength(text);
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949Encode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_DecodeLineKorean(benchmark::State& state) {
    const std::string bytes = KoreanText();
    // The whole text goes in as a single line, its CR LF pairs included.
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949DecodeLine(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_EncodedLengthKorean(benchmark::State& state) {
    const std::string bytes = KoreanText();
    const std::u16string text = cw::Cp949Decode(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949EncodedLength(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_OffsetToIndexKorean(benchmark::State& state) {
    const std::string bytes = KoreanText();
    const std::u16string text = cw::Cp949Decode(bytes);
    // The offset asked for is that of the last byte, the final line feed, as far into the text as
    // a byte can be. That is why the full size counts as processed.
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949OffsetToUtf16Index(text, bytes.size() - 1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A caret position inside ordinary Korean text (spaces every few syllables).
void BM_CharStartInKoreanText(benchmark::State& state) {
    const std::string bytes = KoreanText();
    std::size_t pos = bytes.size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::Cp949CharStart(bytes, pos));
        // The step is odd, so in a run of two-byte characters the position falls on lead and trail
        // bytes in turn. It wraps to 0 at the end to stay within the text. No byte rate is set, as
        // the time of one lookup is what matters.
        pos = pos + 7 < bytes.size() ? pos + 7 : 0;
    }
}

// Position at the end of a 1 MB run without a single resynchronising byte.
void BM_CharStartEndOfMegabyteRun(benchmark::State& state) {
    const std::string bytes = KoreanRun();
    // The last byte is the trail byte 0xA1, which is also a valid lead byte, so its value alone
    // does not tell where the character starts.
    for (auto _ : state) benchmark::DoNotOptimize(cw::Cp949CharStart(bytes, bytes.size() - 1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// What the first encode pays once.
void BM_BuildEncodeTable(benchmark::State& state) {
    // One 16-bit entry for each of the 65,536 UTF-16 units makes 128 KiB, kept static rather than
    // on the stack. Later passes rebuild over the previous result.
    static std::uint16_t table[0x10000];
    for (auto _ : state) {
        cw::BuildCp949EncodeTable(table);
        benchmark::DoNotOptimize(table);
    }
}

// The same Korean text as a UTF-8 document holds it.
std::string KoreanUtf8() { return cw::ConvertText(KoreanText(), cw::Cp949Codec(), cw::Utf8Codec()); }

void BM_Utf8DecodeLineKorean(benchmark::State& state) {
    // A Hangul syllable takes three bytes in UTF-8 against two in CP949, so this text is longer
    // than the CP949 one it was converted from, and its rates count those longer bytes.
    const std::string bytes = KoreanUtf8();
    for (auto _ : state) benchmark::DoNotOptimize(cw::Utf8DecodeLine(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Utf8EncodeKorean(benchmark::State& state) {
    const std::string bytes = KoreanUtf8();
    const std::u16string text = cw::Utf8Decode(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(cw::Utf8Encode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Utf8EncodedLengthKorean(benchmark::State& state) {
    const std::string bytes = KoreanUtf8();
    const std::u16string text = cw::Utf8Decode(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(cw::Utf8EncodedLength(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Utf8CharStartInKoreanText(benchmark::State& state) {
    const std::string bytes = KoreanUtf8();
    std::size_t pos = bytes.size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::Utf8CharStart(bytes, pos));
        // With three-byte syllables a step of 7 moves the position one byte further within the
        // character each time, so first, second and third bytes all get their turn.
        pos = pos + 7 < bytes.size() ? pos + 7 : 0;
    }
}

}  // namespace

BENCHMARK(BM_Utf8DecodeLineKorean);
BENCHMARK(BM_Utf8EncodeKorean);
BENCHMARK(BM_Utf8EncodedLengthKorean);
BENCHMARK(BM_Utf8CharStartInKoreanText);
BENCHMARK(BM_DecodeKorean);
BENCHMARK(BM_DecodeAscii);
BENCHMARK(BM_EncodeKorean);
BENCHMARK(BM_EncodeAscii);
BENCHMARK(BM_EncodeEmojiHeavy);
BENCHMARK(BM_DecodeLineKorean);
BENCHMARK(BM_EncodedLengthKorean);
BENCHMARK(BM_OffsetToIndexKorean);
BENCHMARK(BM_CharStartInKoreanText);
BENCHMARK(BM_CharStartEndOfMegabyteRun);
BENCHMARK(BM_BuildEncodeTable)->Unit(benchmark::kMicrosecond);
