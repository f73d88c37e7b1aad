// The spelling check and the line breaks over a whole two-hour subtitle,
// once the dictionaries are in.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "sami/LineBreak.h"
#include "sami/SamiFormat.h"
#include "sami/Spelling.h"

namespace {

// Two hours of captions, one every 2.4 s on average with a blank after every
// fourth, of words in their many forms (a thousand nouns and verbs with
// endings) and an unknown name in every tenth caption.
std::string TwoHourSubtitle() {
    // The word lists are UTF-8 and fixed, and no random source is used, so each call builds the
    // same text and timings from separate runs can be compared.
    const std::vector<std::string> nouns = {
        "사람", "시간",   "학교", "친구", "선생님", "오늘", "내일",   "어제", "집",   "회사",   "엄마", "아빠",
        "동생", "언니",   "형",   "누나", "문제",   "생각", "이야기", "마음", "사랑", "세상",   "하늘", "바다",
        "나무", "영화",   "음악", "사진", "전화",   "편지", "아침",   "저녁", "점심", "주말",   "경찰", "병원",
        "의사", "대통령", "나라", "도시", "시골",   "길",   "차",     "버스", "기차", "비행기", "돈",   "일",
        "밥",   "물",     "커피", "술",   "노래",   "꿈",   "약속",   "비밀", "사건", "증거",   "범인", "기억"};
    const std::vector<std::string> particles = {"", "이", "가", "은", "는", "을", "를", "에", "에서", "도"};
    const std::vector<std::string> verbs = {"가",   "와",   "먹어",   "봐",     "해",     "말해",   "기다려", "찾아",
                                            "알아", "몰라", "믿어",   "들어",   "놀아",   "살아",   "죽어",   "웃어",
                                            "울어", "잡아", "열어",   "닫아",   "만나",   "앉아",   "일어나", "도와",
                                            "싸워", "잊어", "읽어",   "써",     "불러",   "달려",   "걸어",   "마셔",
                                            "자",   "일해", "공부해", "사랑해", "미안해", "고마워", "괜찮아", "조심해"};
    const std::vector<std::string> endings = {"", "요", "서", "도", "야", "줘", "봐", "라", "요?", "!"};
    const std::vector<std::string> syllables = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차"};
    std::string text =
        "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n.KRCC { Name:Korean; lang:ko-KR; }\r\n"
        "-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    // Counts words across the whole subtitle rather than per caption, so the next caption carries
    // on through the lists instead of starting with the same words again.
    std::size_t n = 0;
    // ms is the running start time and moves inside the body, by differing steps. At about 2.5 s
    // per caption, pauses included, the two hours hold roughly 2,880 captions.
    for (int ms = 1000, caption = 0; ms < 2 * 3600 * 1000; ++caption) {
        std::string line;
        const int words = 3 + caption % 5;
        for (int w = 0; w < words; ++w, ++n) {
            if (!line.empty()) line += ' ';
            // Every third word is a verb. For n = 5, verbs[35] and endings[1] give "사랑해요"; for n =
            // 4, nouns[52] and the empty particles[0] give a bare "노래".
            if (n % 3 == 2)
                line += verbs[(n * 7) % verbs.size()] + endings[(n / 3) % endings.size()];
            else
                line += nouns[(n * 13) % nouns.size()] + particles[(n / 5) % particles.size()];
        }
        // Caption 120, for example, gets "가다나" from indexes 0, 2 and 1. The leading space is fine
        // because a line already has at least three words here.
        if (caption % 10 == 0)
            line += " " + syllables[caption % 10] + syllables[(caption / 10) % 10] + syllables[(caption / 100) % 10];
        if (caption % 3 == 0) line = "<FONT color=\"yellow\">" + line + "</FONT>";
        // Only the caption needs converting: it was joined as UTF-8, while the checks below are
        // told that the text is CP949.
        text += cw::SyncLineText(ms) + cw::Utf8ToCp949(line) + "\r\n";
        // A caption lasts 1800 to 3000 ms. Captions 0 to 3 start at 1000, 2800, 4800 and 7000; the
        // blank then falls at 9400 and caption 4 at 9800.
        ms += 1800 + (caption % 7) * 200;
        if (caption % 4 == 3) {
            text += cw::BlankSyncLineText(ms);
            ms += 400;
        }
    }
    return text + std::string(cw::kFooter);
}

// The static is filled on the first call only, and the benchmarks call this before their loops, so
// dictionary loading is not timed. They share the one checker, including the verdicts it has kept.
cw::SpellChecker& LoadedChecker() {
    static cw::SpellChecker checker = [] {
        cw::SpellChecker loaded;
        for (const cw::SpellLanguage language : {cw::SpellLanguage::Korean, cw::SpellLanguage::English})
            loaded.SetDictionary(language, cw::LoadSystemDictionary(language));
        return loaded;
    }();
    return checker;
}

// Each run starts with no verdict kept: every distinct word goes to Hunspell.
void BM_SpellCheckTwoHours(benchmark::State& state) {
    const std::string text = TwoHourSubtitle();
    cw::SpellChecker& checker = LoadedChecker();
    // Only the Korean dictionary is required, as the captions are Korean. The return keeps the
    // loop and the counters from running after the skip.
    if (!checker.HasDictionary(cw::SpellLanguage::Korean)) {
        state.SkipWithError("hunspell-ko is not installed");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        // Inside the timed loop on purpose: without it, runs after the first would reuse verdicts
        // and measure the same thing as the known-words benchmark.
        checker.ForgetVerdicts();
        found = cw::CheckSpelling(text, cw::TextEncoding::Cp949, checker).size();
        benchmark::DoNotOptimize(found);
    }
    // Counted once after the loop, so that it adds nothing to the measured time.
    const auto words =
        cw::SpellWords(text, cw::TextEncoding::Cp949, cw::DocumentClasses(text, cw::TextEncoding::Cp949));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["misspelled"] = static_cast<double>(found);
}
BENCHMARK(BM_SpellCheckTwoHours)->Unit(benchmark::kMillisecond);

// The same with every verdict kept, as the editor re-checks after "사전에 추가".
void BM_SpellCheckTwoHoursKnownWords(benchmark::State& state) {
    const std::string text = TwoHourSubtitle();
    cw::SpellChecker& checker = LoadedChecker();
    // An untimed first pass fills the verdicts, so the loop starts warm even when this benchmark
    // is run alone.
    cw::CheckSpelling(text, cw::TextEncoding::Cp949, checker);
    for (auto _ : state) benchmark::DoNotOptimize(cw::CheckSpelling(text, cw::TextEncoding::Cp949, checker));
}
BENCHMARK(BM_SpellCheckTwoHoursKnownWords)->Unit(benchmark::kMillisecond);

void BM_BreakWideLinesTwoHours(benchmark::State& state) {
    const std::string text = TwoHourSubtitle();
    std::size_t edits = 0;
    for (auto _ : state) {
        // The edits are counted but not applied, so every run starts from the same unbroken text.
        edits = cw::BreakWideLines(text, cw::TextEncoding::Cp949, cw::SyncCheckLimits{}).size();
        benchmark::DoNotOptimize(edits);
    }
    state.counters["edits"] = static_cast<double>(edits);
}
BENCHMARK(BM_BreakWideLinesTwoHours)->Unit(benchmark::kMillisecond);

}  // namespace
