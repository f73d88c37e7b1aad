#pragma once
// Subtitles of realistic shape for the benchmarks.
#include <string>

#include "player/PositionSource.h"
#include "sami/SamiFormat.h"

namespace cw::bench {

// Header, then captions of Korean text with the odd font tag and blank sync,
// until the text reaches `bytes`.
inline std::string Subtitle(std::size_t bytes) {
    std::string text = cw::FillHeader("bench", "09", "\xB1\xBC\xB8\xB2", "normal", "white");
    const std::string lines[] = {
        "\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7 \xC1\xA6\xB8\xF1",
        "<FONT color=\"white\" face=\"\xB1\xBC\xB8\xB2\">\xB9\xD9\xC5\xC1</FONT><BR>abc def",
        "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3 \xB8\xB6\xB9\xD9\xBB\xE7 0123 \xBE\xC6\xC0\xDA",
    };
    int ms = 1000;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += cw::SyncLineText(ms);
        text += lines[i % 3];
        text += "\r\n";
        ms += 1700 + static_cast<int>(i % 7) * 130;
        if (i % 5 == 4) {
            text += cw::BlankSyncLineText(ms);
            ms += 400;
        }
    }
    return text + std::string(cw::kFooter);
}

// A Korean and English subtitle of `moments` moments, in CP949: every sync
// carries both classes, every fifth moment is followed by a blank of both,
// and every seventh writes the Korean caption again while the English one
// changes.
inline std::string BilingualSubtitle(int moments) {
    std::string text =
        "<SAMI>\r\n<HEAD>\r\n<TITLE>bench</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
        "P { margin-left:8pt; margin-right:8pt; margin-bottom:2pt; margin-top:2pt; text-align:center; }\r\n"
        ".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\r\n"
        ".ENCC { Name:English; lang:en-US; SAMIType:CC; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    const std::string korean[] = {
        "\xC7\xD1\xB1\xDB \xC0\xDA\xB8\xB7 \xC1\xA6\xB8\xF1",
        "<FONT color=\"yellow\">\xB9\xD9\xC5\xC1</FONT><br>\xB0\xA1\xB3\xAA\xB4\xD9",
        "\xB0\xA1\xB3\xAA\xB4\xD9\xB6\xF3 \xB8\xB6\xB9\xD9\xBB\xE7 0123 \xBE\xC6\xC0\xDA",
    };
    const std::string english[] = {"The title of the caption", "<I>Below</I><br>and above", "Count 0123 again"};
    std::string shownKorean;
    int ms = 1000;
    for (int i = 0; i < moments; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i % 7 != 6 || shownKorean.empty()) shownKorean = korean[k % 3];
        text += "<SYNC Start=" + std::to_string(ms) + "><P Class=KRCC>" + shownKorean + "\r\n<P Class=ENCC>" +
                english[(k + 1) % 3] + " " + std::to_string(i) + "\r\n";
        ms += 1500 + (i % 7) * 110;
        if (i % 5 == 4 && ++i < moments) {
            text += "<SYNC Start=" + std::to_string(ms) + "><P Class=KRCC>&nbsp;\r\n<P Class=ENCC>&nbsp;\r\n";
            shownKorean.clear();
            ms += 400;
        }
    }
    return text + "</BODY>\r\n</SAMI>\r\n";
}

// A player that always reports the same position.
class StillPlayer final : public cw::IPositionSource {
public:
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return 754321; }
};

}  // namespace cw::bench
