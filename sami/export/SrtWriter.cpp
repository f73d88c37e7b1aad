// SubRip: numbered cues, bold, italic and underline; its text has no
// escapes, so a '<' that readers would take for a tag's start gets an
// invisible word joiner after it. A byte order mark first, so that older
// players read UTF-8.
#include "resources/TextMark.h"
#include "sami/export/ExportWriter.h"
#include "sami/export/WriterSupport.h"

namespace cw {

namespace {

class SrtWriter final : public ExportWriter {
public:
    std::string_view Name() const override { return "srt"; }
    std::string_view Extension() const override { return "srt"; }
    std::string_view Filter() const override { return CW_TR_NOOP("ExportWriter", "SubRip 자막 (*.srt)"); }
    std::string_view Label() const override { return "SRT"; }

    std::string Write(const std::vector<Cue>& cues, std::string_view) const override {
        std::string out(kExportBom);
        int number = 0;
        for (const Cue& cue : cues) {
            out.append(std::to_string(++number)).append(kExportLineEnd);
            AppendCueClock(out, cue.start, ',');
            out += " --> ";
            AppendCueClock(out, cue.end, ',');
            out += kExportLineEnd;
            for (const CaptionLine& line : cue.lines) {
                AppendTaggedLine(out, line, nullptr, TextSyntax::Srt);
                out += kExportLineEnd;
            }
            out += kExportLineEnd;
        }
        return out;
    }
};

}  // namespace

const ExportWriter& SrtExportWriter() {
    static const SrtWriter writer;
    return writer;
}

}  // namespace cw
