// SAMI: each class as the exports read it, with its style's language.
#include "platform/FileEncoding.h"
#include "sami/CaptionTimeline.h"
#include "sami/import/ReaderSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

class SamiReader final : public SubtitleReader {
public:
    std::string_view Label() const override { return "SAMI"; }
    std::span<const std::string_view> Extensions() const override {
        static constexpr std::string_view extensions[] = {"smi", "sami"};
        return extensions;
    }

    ImportResult Read(std::string_view fileBytes) const override {
        // The text stays in the encoding it was decoded to, which is why the style is read with
        // that encoding beside it.
        const FileText file = DecodeFile(std::string(fileBytes));
        const TextEncoding encoding = BufferEncoding(file.encoding);
        const SamiStyle style = ReadSamiStyle(file.text, encoding);
        ImportResult result;
        for (const ExportClass& c : ExportClasses(file.text)) {
            ImportedTrack track;
            track.className = c.name;
            // A class without a style rule still becomes a track, only with its language left
            // empty.
            if (const StyleClass* rule = style.Find(c.name)) track.lang = rule->lang;
            track.cues = ExportCues(file.text, c.name);
            // A class with no cues is dropped quietly; the error is set only when no class gave a
            // track.
            if (!track.cues.empty()) result.tracks.push_back(std::move(track));
        }
        if (result.tracks.empty()) result.error = NoCuesMessage();
        return result;
    }
};

}  // namespace

const SubtitleReader& SamiSubtitleReader() {
    // Made on the first call and kept to the program's end, so the reader list can hold its
    // address.
    static const SamiReader reader;
    return reader;
}

}  // namespace cw
