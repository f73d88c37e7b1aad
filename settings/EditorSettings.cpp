#include "settings/EditorSettings.h"

#include <cctype>
#include <climits>
#include <string>

#include "platform/Profile.h"

namespace cw {

namespace {

// Longest string a setting takes from the profile: a hand-edited value of
// megabytes would otherwise reach the font lookup and the editor as it stands.
constexpr std::size_t kNameBytes = 255;
constexpr std::size_t kSentenceBytes = 64 * 1024;

// The first `limit` bytes at most, never ending inside a UTF-8 sequence.
std::string CutAt(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Back over the continuation bytes of the sequence the limit falls in.
    while (end > 0 && limit - end < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end = limit;  // no sequence: a plain cut
    text.resize(end);
    return text;
}

std::string TwoDigits(int i) { return std::string{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)}; }

// The profile layout, in the order the program reads and writes it. Every
// section and key name lives here and nowhere else.
template <typename Settings, typename Visit>
void ForEachSetting(Settings& s, Visit&& visit) {
    visit("General", "gf", s.editFontFace, kNameBytes);
    visit("General", "gp", s.editFontSize, kNameBytes);
    visit("General", "r1", s.backColor.red);
    visit("General", "g1", s.backColor.green);
    visit("General", "b1", s.backColor.blue);
    visit("General", "r2", s.textColor.red);
    visit("General", "g2", s.textColor.green);
    visit("General", "b2", s.textColor.blue);
    visit("General", "Gap", s.syncGap);

    visit("Layout", "st", s.layout.title, kNameBytes);
    visit("Layout", "sf", s.layout.face, kNameBytes);
    visit("Layout", "sc", s.layout.color, kNameBytes);
    visit("Layout", "ss", s.layout.style, kNameBytes);
    visit("Layout", "sp", s.layout.size, kNameBytes);

    visit("Font", "ff", s.fontTag.face, kNameBytes);
    visit("Font", "fc", s.fontTag.color, kNameBytes);
    visit("Font", "fp", s.fontTag.size, kNameBytes);
    visit("Font", "fi", s.fontTag.italic);
    visit("Font", "fb", s.fontTag.bold);

    for (int k = 0; k < kReservedSentenceCount; ++k)
        visit("Memo", std::to_string(k), s.reservedSentences[static_cast<std::size_t>(k)], kSentenceBytes);

    for (int i = 0; i < kShortcutCount; ++i)
        visit("ShortCut", "key" + TwoDigits(i), s.shortcutKeys[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kShortcutCount; ++i)
        visit("ShortCut", "ctrl" + TwoDigits(i), s.shortcutCtrl[static_cast<std::size_t>(i)]);

    visit("Timing", "Hold", s.holdToTime);
    visit("Timing", "HoldMs", s.holdMs);
    visit("Timing", "Snap", s.snapToKeyframes);
    visit("Merge", "ToleranceMs", s.mergeToleranceMs);
}

struct Reader {
    const IProfile& profile;
    // The field holds its default when visited.
    void operator()(std::string_view section, std::string_view key, std::string& field, std::size_t limit) const {
        field = CutAt(profile.GetProfileString(section, key, field), limit);
    }
    void operator()(std::string_view section, std::string_view key, int& field) const {
        field = profile.GetProfileInt(section, key, field);
    }
};

struct Writer {
    IProfile& profile;
    void operator()(std::string_view section, std::string_view key, const std::string& field, std::size_t) const {
        profile.WriteProfileString(section, key, field);
    }
    void operator()(std::string_view section, std::string_view key, int field) const {
        profile.WriteProfileInt(section, key, field);
    }
};

}  // namespace

void ReadSettings(const IProfile& profile, EditorSettings& settings) {
    EditorSettings read;  // starts from the defaults
    ForEachSetting(read, Reader{profile});
    settings = std::move(read);
}

void WriteSettings(IProfile& profile, const EditorSettings& settings) {
    profile.BeginUpdate();
    ForEachSetting(settings, Writer{profile});
    profile.EndUpdate();
}

int FontPointSize(const std::string& editFontSize) {
    // Decimal conversion as the C library does it: leading blanks, a sign,
    // digits; anything else ends it. Saturates rather than overflowing.
    std::size_t i = 0;
    while (i < editFontSize.size() && std::isspace(static_cast<unsigned char>(editFontSize[i]))) ++i;
    bool negative = false;
    if (i < editFontSize.size() && (editFontSize[i] == '+' || editFontSize[i] == '-')) {
        negative = editFontSize[i] == '-';
        ++i;
    }
    constexpr int kMax = INT_MAX / 10;  // callers scale by ten
    int value = 0;
    for (; i < editFontSize.size() && editFontSize[i] >= '0' && editFontSize[i] <= '9'; ++i) {
        const int digit = editFontSize[i] - '0';
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace cw
