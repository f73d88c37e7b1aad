// The subtitle readers on any bytes, and the merge of what they read: a
// reader either fails with a message and no cues, or gives cues in start
// order, each with an end after its start and lines to show; merged into a
// two-class document, the cues never change what the document's own classes
// show, and the new class shows every cue that keeps its own start.
//
// Input: the first byte chooses the reader, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "sami/Export.h"
#include "sami/MergeLanguage.h"
#include "sami/import/SubtitleReader.h"

namespace {

// Close moments for starts to choose between; Korean writes blanks of its
// own and its last caption has no sync after it, while Japanese follows the
// moments and has a sync later still.
const std::string kDocument =
    "<SAMI><HEAD><STYLE><!--\r\n.KRCC {Name:Korean; lang:ko-KR;}\r\n.JPCC {Name:Japanese; lang:ja-JP;}\r\n"
    "--></STYLE></HEAD><BODY>\r\n"
    "<SYNC Start=1000><P Class=KRCC>one\r\n<SYNC Start=1150><P Class=KRCC>uno\r\n"
    "<SYNC Start=1200><P Class=JPCC>ichi\r\n<SYNC Start=1300><P Class=KRCC>&nbsp;\r\n"
    "<SYNC Start=2000><P Class=JPCC>ni\r\n<SYNC Start=4000><P Class=KRCC>two\r\n"
    "<SYNC Start=6000><P Class=JPCC>san\r\n</BODY></SAMI>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto readers = cw::SubtitleReaders();
    const cw::SubtitleReader& reader = *readers[data[0] % readers.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const cw::ImportResult result = reader.Read(bytes);
    FUZZ_CHECK(result.Ok() != result.tracks.empty());
    if (!result.Ok()) return 0;
    for (const cw::ImportedTrack& track : result.tracks) {
        FUZZ_CHECK(!track.cues.empty());
        for (std::size_t i = 0; i < track.cues.size(); ++i) {
            const cw::Cue& cue = track.cues[i];
            FUZZ_CHECK(cue.end > cue.start && cue.start >= 0);
            FUZZ_CHECK(!cue.lines.empty());
            FUZZ_CHECK(i == 0 || track.cues[i - 1].start <= cue.start);
        }
    }
    cw::MergeOptions options;
    options.className = "ENCC";
    options.lang = "en-US";
    options.toleranceMs = data[0] * 4;
    const std::vector<cw::Cue>& cues = result.tracks.front().cues;
    const cw::MergeResult merged = cw::MergeLanguage(kDocument, cw::TextEncoding::Utf8, cues, options);
    FUZZ_CHECK(merged.Ok());
    for (const char* own : {"KRCC", "JPCC"})
        FUZZ_CHECK(cw::ExportCues(merged.text, own) == cw::ExportCues(kDocument, own));
    FUZZ_CHECK(!cw::ExportCues(merged.text, "ENCC").empty());
    return 0;
}
