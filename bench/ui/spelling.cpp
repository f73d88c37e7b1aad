// What the spelling underlines add to a key press in a 600 KB subtitle: the
// line's re-check and the repaint with the marks, against the same without
// the dictionaries. The runs without them come first: once loaded, they stay.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>
#include <string>

#include "editor/ui/SpellUnderliner.h"
#include "editor/ui/SubtitleEdit.h"
#include "platform/Codec.h"
#include "sami/SamiFormat.h"

namespace {

constexpr std::size_t kDocumentBytes = 600 * 1000;

// Captions with a misspelled word or two in each, so the screen is full of
// underlines.
std::string MisspeltSubtitle() {
    std::string text = cw::FillHeader("bench", "09", cw::Utf8ToCp949("굴림"), "normal", "white");
    const std::string lines[] = {
        cw::Utf8ToCp949("그 일이 됬어 몇일 뒤에 봐"),
        cw::Utf8ToCp949("<FONT color=\"white\">오랫만이야</FONT><BR>희안한 일이네 역활을 맡아"),
        cw::Utf8ToCp949("괜찮아 걱정하지 마 금새 끝나"),
    };
    int ms = 1000;
    for (std::size_t i = 0; text.size() < kDocumentBytes; ++i) {
        text += cw::SyncLineText(ms) + lines[i % 3] + "\r\n";
        ms += 1900;
    }
    return text + std::string(cw::kFooter);
}

struct Editor {
    Editor() {
        edit.resize(780, 520);
        edit.SetSettings(&settings);
        edit.SetActionHandler([](int) {});
        edit.Buffer().SetLimitText(0);
        edit.Buffer().SetText(MisspeltSubtitle());
        edit.show();
        const int line = edit.Buffer().GetLineCount() / 2;
        const int pos = edit.Buffer().LineIndex(line) + edit.Buffer().LineLength(line);
        edit.Buffer().SetSel(pos, pos);
        edit.Buffer().ScrollCaret();
        QApplication::processEvents();
    }
    cw::EditorSettings settings;
    SubtitleEdit edit;
};

// A key typing a Hangul syllable at the end of a caption line, and the
// repaint it brings; Backspace takes it away again every other press.
void BM_KeyPressWithUnderlines(benchmark::State& state) {
    if (state.range(0)) {
        cw::SpellDictionaries::Instance().Load();
        if (!QTest::qWaitFor([] { return cw::SpellDictionaries::Instance().Checker() != nullptr; }, 60000)) {
            state.SkipWithError("the dictionaries did not load");
            return;
        }
    }
    Editor e;
    QApplication::processEvents();
    int marked = 0;
    const QTextBlock top = e.edit.cursorForPosition(QPoint(0, 0)).block();
    for (QTextBlock b = top; b.isValid() && b.blockNumber() < top.blockNumber() + 30; b = b.next())
        if (cw::SpellUnderliner::MarksOf(b)) ++marked;
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 2) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("다"));
            QCoreApplication::sendEvent(&e.edit, &press);
        } else
            QTest::keyClick(&e.edit, Qt::Key_Backspace);
        e.edit.viewport()->repaint();
    }
    state.counters["underlinedLines"] = marked;
}
BENCHMARK(BM_KeyPressWithUnderlines)->Arg(0)->Arg(1)->ArgName("dictionaries")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
