#include "sami/PreviewCopy.h"

#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "sami/CaptionTimeline.h"
#include "sami/LayoutCode.h"
#include "sami/SamiFormat.h"

namespace cw {

namespace {

std::string ToUtf8(std::string_view text, bool textIsUtf8) {
    // Both conversions turn what is no character into U+FFFD; CP949 keeps its
    // stand-ins for bad bytes, which mean nothing to the engine.
    if (textIsUtf8) return Utf16ToUtf8(Utf8ToUtf16(text));
    std::u16string wide = Cp949Decode(text);
    for (char16_t& c : wide)
        if (c >= kCp949StandInBase && c <= kCp949StandInBase + 0xFF) c = u'\uFFFD';
    return Utf16ToUtf8(wide);
}

bool EndsTagName(char c) { return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What comes before the body: the text's own header from its SAMI tag, else
// the layout code's.
std::string Head(std::string_view utf8, std::size_t bodyBegin, const EditorSettings& settings) {
    constexpr std::string_view kTag = "<SAMI";
    for (std::size_t at = FindCaseBlind(utf8, kTag); at != std::string::npos && at < bodyBegin;
         at = FindCaseBlind(utf8, kTag, at + 1)) {
        const std::size_t after = at + kTag.size();
        if (after >= utf8.size() || !EndsTagName(utf8[after])) continue;
        const std::size_t close = utf8.find('>', after);
        if (close == std::string::npos || close >= bodyBegin) break;
        return "<SAMI>" + std::string(utf8.substr(close + 1, bodyBegin - close - 1));
    }
    return LayoutCodeView(settings).header + std::string(utf8.substr(0, bodyBegin));
}

// The caption a class shows at a moment: the last of its syncs that started
// by then, unless it is blank or has ended.
class Showing {
public:
    explicit Showing(const ClassStream& stream) : stream_(stream) {}
    const ClassSync* At(int moment) {
        while (next_ < stream_.syncs.size() && stream_.syncs[next_].start <= moment) ++next_;
        if (next_ == 0) return nullptr;
        const ClassSync& sync = stream_.syncs[next_ - 1];
        if (sync.Blank() || (sync.end && *sync.end <= moment)) return nullptr;
        return &sync;
    }
    const ClassStream& Stream() const { return stream_; }

private:
    const ClassStream& stream_;
    std::size_t next_ = 0;
};

// One sync per moment of the file, carrying what each chosen class shows
// then: the engine ends every caption at the next sync and shows all the
// paragraphs of a sync together, whatever their classes.
void AppendBody(std::string& out, std::string_view utf8, const CaptionTimeline& timeline,
                std::optional<std::string_view> onlyClass) {
    std::vector<Showing> chosen;
    for (const ClassStream& stream : timeline.classes)
        if (!onlyClass || EqualsCaseBlind(stream.name, *onlyClass)) chosen.emplace_back(stream);
    const std::string_view firstName = chosen.empty() ? std::string_view() : chosen.front().Stream().name;
    // A moment where nothing the chosen classes show changes needs no sync.
    std::vector<const ClassSync*> shown(chosen.size(), nullptr);
    std::vector<const ClassSync*> written(chosen.size(), nullptr);
    for (const int moment : timeline.moments) {
        for (std::size_t c = 0; c < chosen.size(); ++c) shown[c] = chosen[c].At(moment);
        if (shown == written) continue;
        written = shown;
        out += "<SYNC Start=" + std::to_string(moment) + ">\r\n";
        bool any = false;
        for (std::size_t c = 0; c < chosen.size(); ++c) {
            const ClassSync* caption = shown[c];
            if (!caption) continue;
            any = true;
            const std::string& name = chosen[c].Stream().name;
            out += name.empty() ? "<P>" : "<P Class=" + name + ">";
            for (std::size_t i = 0; i < caption->parts.size(); ++i) {
                const CaptionPart& part = caption->parts[i];
                if (i > 0) out += "<br>";
                std::string_view bytes = utf8.substr(part.begin, part.end - part.begin);
                while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n')) bytes.remove_suffix(1);
                out += bytes;
            }
            out += "\r\n";
        }
        if (!any) out += (firstName.empty() ? "<P>" : "<P Class=" + std::string(firstName) + ">") + "&nbsp;\r\n";
    }
}

}  // namespace

std::string PreviewCopy(std::string_view text, bool textIsUtf8, const EditorSettings& settings,
                        std::optional<std::string_view> onlyClass) {
    const std::string utf8 = ToUtf8(text, textIsUtf8);
    const CaptionTimeline timeline = ReadCaptionTimeline(utf8, TextEncoding::Utf8);
    const std::vector<SyncBlock>& blocks = timeline.body.blocks;
    if (blocks.empty()) return Head(utf8, utf8.size(), settings);
    std::string copy = Head(utf8, blocks.front().begin, settings);
    AppendBody(copy, utf8, timeline, onlyClass);
    copy += utf8.substr(timeline.body.footer);
    return copy;
}

}  // namespace cw
