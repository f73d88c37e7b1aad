// F1 with every class chosen in a large two-class subtitle, through the Qt
// edit control: the caret's line and the next become one sync's two captions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "bench/common/BenchSubtitle.h"
#include "editor/ClassChoice.h"
#include "editor/TimingCommands.h"
#include "editor/ui/SubtitleEdit.h"
#include "sami/DocumentClasses.h"
#include "sami/SamiFormat.h"

namespace {

constexpr std::size_t kDocumentBytes = 600 * 1000;

// A Korean and an English caption at every sync, a blank of both now and
// then, and halfway an untimed pair of lines, pasted as a script is.
std::string TwoClassSubtitle(std::size_t bytes) {
    std::string text = cw::FillHeader("bench", "09", "\xB1\xBC\xB8\xB2", "normal", "white");
    const std::string krcc = ".KRCC {Name:Korean; lang:kr-KR; SAMIType:CC;}\r\n";
    // The header has to hold this KRCC line to the letter: if find failed, npos plus the length
    // would wrap round to a small offset and the ENCC line would land in the wrong place.
    text.insert(text.find(krcc) + krcc.size(), ".ENCC {Name:English; lang:en-US; SAMIType:CC;}\r\n");
    const std::string korean[] = {"\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7 \xC1\xA6\xB8\xF1",
                                  "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3 \xB8\xB6\xB9\xD9\xBB\xE7<BR>0123"};
    const std::string english[] = {"The title of a caption", "Words on the second line<BR>and more"};
    int ms = 1000;
    bool pasted = false;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        // Happens once, at the first sync after 300,000 bytes. The pair has no SYNC tag of its
        // own, so it follows the captions of the sync before it.
        if (!pasted && text.size() > bytes / 2) {
            text += "\xB4\xD9\xC0\xBD \xB4\xEB\xBB\xE7\r\nThe next line\r\n";
            pasted = true;
        }
        text += "<SYNC START=" + std::to_string(ms) + "><P CLASS=KRCC>\r\n" + korean[i % 2] + "\r\n<P CLASS=ENCC>\r\n" +
                english[i % 2] + "\r\n";
        // The gaps run from 1700 to 2480 ms. The first syncs fall at 1000, 2700, 4530, 6490 and
        // 8580; the fifth is followed by a blank at 10800, and 400 ms later, at 11200, comes the
        // sixth.
        ms += 1700 + static_cast<int>(i % 7) * 130;
        if (i % 5 == 4) {
            text += "<SYNC START=" + std::to_string(ms) + "><P CLASS=KRCC>&nbsp;<P CLASS=ENCC>&nbsp;\r\n";
            ms += 400;
        }
    }
    return text + std::string(cw::kFooter);
}

void BM_InsertSyncEveryClassF1(benchmark::State& state) {
    // Declared before edit, which keeps company with a pointer to it, so that it is destroyed
    // after the control.
    cw::EditorSettings settings;
    SubtitleEdit edit;
    edit.resize(780, 520);
    edit.SetSettings(&settings);
    edit.SetActionHandler([](int) {});
    cw::IEditBuffer& buffer = edit.Buffer();
    buffer.SetLimitText(0);
    const std::string text = TwoClassSubtitle(kDocumentBytes);
    buffer.SetText(text);
    cw::ClassChoice choice;
    choice.Reset(cw::DocumentClasses(text, cw::TextEncoding::Cp949));
    choice.Choose(2);
    // Finds the first bytes of the pasted pair. One Korean caption also has \xB4\xD9, but \xB6
    // follows it there, so the four bytes match nowhere earlier. The byte offset in text serves as
    // the buffer position.
    const int pair = static_cast<int>(text.find("\xB4\xD9\xC0\xBD"));
    buffer.SetSel(pair, pair);
    buffer.ScrollCaret();
    edit.show();
    QApplication::processEvents();
    cw::bench::StillPlayer player;
    for (auto _ : state) {
        cw::OnInsertSync(buffer, player, 500, choice);
        // Argument 0 times the command alone; 1 adds a repaint, which paints at once instead of
        // waiting for the event loop.
        if (state.range(0)) edit.viewport()->repaint();
        // Putting the text and caret back is not timed. Every round must meet the same untimed
        // pair, so this relies on a single Undo taking back the whole command.
        state.PauseTiming();
        buffer.Undo();
        buffer.SetSel(pair, pair);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["classes"] = static_cast<double>(choice.Written().size());
}
BENCHMARK(BM_InsertSyncEveryClassF1)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

// What reading the document's classes again costs, a moment after typing.
void BM_DocumentClasses(benchmark::State& state) {
    const std::string text = TwoClassSubtitle(kDocumentBytes);
    for (auto _ : state) benchmark::DoNotOptimize(cw::DocumentClasses(text, cw::TextEncoding::Cp949));
}
BENCHMARK(BM_DocumentClasses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, and QApplication its own before that; whatever
    // is left is a mistyped option and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
