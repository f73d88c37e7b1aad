#pragma once
// Every persisted user setting. Strings are UTF-8 here and in the profile; the
// SAMI commands encode them to CP949 when they write them into the text.
#include <array>
#include <cstdint>
#include <string>

#include "settings/FontTagFields.h"
#include "settings/LayoutFields.h"

namespace cw {

class IProfile;

struct RgbTriple {
    int red = 0;
    int green = 0;
    int blue = 0;
    // Only the low 8 bits of each component count: 300 is used as 44.
    std::uint32_t Rgb() const {
        return (static_cast<std::uint32_t>(red) & 0xFFu) | ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
               ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16);
    }
    bool operator==(const RgbTriple&) const = default;
};

constexpr int kShortcutCount = 14;
constexpr int kKeyframeSnapMs = 150;
constexpr int kReservedSentenceCount = 10;

struct EditorSettings {
    std::string editFontFace = "굴림";
    std::string editFontSize = "09";
    RgbTriple backColor{255, 255, 255};
    RgbTriple textColor{0, 0, 0};
    int syncGap = 500;

    // What the layout-code and font-tag dialogs stored last.
    LayoutFields layout{.title = "Lantree", .face = "돋움체", .size = "09", .color = "white", .style = "normal"};
    FontTagFields fontTag{.face = "돋움체", .size = "12", .color = "white", .bold = 0, .italic = 0};

    std::array<std::string, kReservedSentenceCount> reservedSentences{};
    std::array<int, kShortcutCount> shortcutKeys{112, 113, 112, 113, 117, 119, 118, 116, 116, 114, 115, 115, 114, 120};
    std::array<int, kShortcutCount> shortcutCtrl{0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0};

    // Timing aids, all off unless chosen. Holding the sync key past holdMs
    // also writes a blank sync when it is let go; a stamp of the sync keys
    // moves onto a keyframe of the video lying within kKeyframeSnapMs.
    int holdToTime = 0;
    int holdMs = 300;
    int snapToKeyframes = 0;

    // How close a start of another language's cue must be to a sync of the
    // document to join it when merged in.
    int mergeToleranceMs = 300;

    bool operator==(const EditorSettings&) const = default;
};

// Fill every field from the profile, defaults where a value is absent or of
// the wrong type; store every field. Both in the profile's fixed order. A
// stored string longer than its field takes is cut on a character boundary:
// a reserved sentence at 64 KB, every other string (face names) at 255 bytes.
void ReadSettings(const IProfile& profile, EditorSettings& settings);
void WriteSettings(IProfile& profile, const EditorSettings& settings);

// How far a stamp of the sync keys moves to reach a keyframe: 0 while the
// option is off.
inline int KeyframeSnapReach(const EditorSettings& settings) { return settings.snapToKeyframes ? kKeyframeSnapMs : 0; }

// Leading decimal digits of editFontSize ("09" -> 9, "x" -> 0).
int FontPointSize(const std::string& editFontSize);

}  // namespace cw
