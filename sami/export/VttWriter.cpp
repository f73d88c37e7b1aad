// WebVTT: the styles of SRT and the colour, as the nearest of the eight
// colour classes of the format's draft ("<c.red>"); '&', '<' and '>'
// escaped. Chromium colours a class only from a STYLE block's ::cue rules,
// and FFmpeg 5.1 reads no cue of a file with a STYLE block, so there is none:
// the classes are left for the players that know them.
#include <cstdint>

#include "resources/TextMark.h"
#include "sami/export/ExportWriter.h"
#include "sami/export/WriterSupport.h"

namespace cw {

namespace {

struct VttColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr VttColor kVttColors[] = {
    {"white", 0xFFFFFF},  {"lime", 0x00FF00},    {"cyan", 0x00FFFF}, {"red", 0xFF0000},
    {"yellow", 0xFFFF00}, {"magenta", 0xFF00FF}, {"blue", 0x0000FF}, {"black", 0x000000},
};

std::string_view NearestVttColor(std::uint32_t rgb) {
    const auto distance = [rgb](std::uint32_t other) {
        long long sum = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const long long d = static_cast<long long>((rgb >> shift) & 0xFF) - ((other >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    const VttColor* best = &kVttColors[0];
    for (const VttColor& c : kVttColors)
        if (distance(c.rgb) < distance(best->rgb)) best = &c;
    return best->name;
}

class VttWriter final : public ExportWriter {
public:
    std::string_view Name() const override { return "vtt"; }
    std::string_view Extension() const override { return "vtt"; }
    std::string_view Filter() const override { return CW_TR_NOOP("ExportWriter", "WebVTT 자막 (*.vtt)"); }
    std::string_view Label() const override { return "WebVTT"; }

    std::string Write(const std::vector<Cue>& cues, std::string_view) const override {
        std::string out;
        out.append("WEBVTT").append(kExportLineEnd).append(kExportLineEnd);
        for (const Cue& cue : cues) {
            AppendCueClock(out, cue.start, '.');
            out += " --> ";
            AppendCueClock(out, cue.end, '.');
            out += kExportLineEnd;
            for (const CaptionLine& line : cue.lines) {
                AppendTaggedLine(out, line, &NearestVttColor, TextSyntax::Vtt);
                out += kExportLineEnd;
            }
            out += kExportLineEnd;
        }
        return out;
    }
};

}  // namespace

const ExportWriter& VttExportWriter() {
    static const VttWriter writer;
    return writer;
}

}  // namespace cw
