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

// A player that always reports the same position.
class StillPlayer final : public cw::IPositionSource {
public:
    bool WindowExists() const override { return true; }
    int GetPositionMs() const override { return 754321; }
};

}  // namespace cw::bench
