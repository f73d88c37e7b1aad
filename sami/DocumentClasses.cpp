/*
 * Lists a document's classes by merging the style rules of the header with the streams of the
 * caption timeline, and reduces language tags to a primary code. Rules go in first, so a class
 * found in both keeps the header's spelling and language.
 */
#include "sami/DocumentClasses.h"

#include <algorithm>

#include "sami/CaptionTimeline.h"
#include "sami/SamiCaptions.h"
#include "sami/SamiFormat.h"

namespace cw {

std::vector<DocumentClass> DocumentClasses(std::string_view text, TextEncoding encoding) {
    return DocumentClasses(text, ReadCaptionTimeline(text, encoding));
}

std::vector<DocumentClass> DocumentClasses(std::string_view text, const CaptionTimeline& timeline) {
    const TextEncoding encoding = timeline.encoding;
    std::vector<DocumentClass> classes;
    // Compares without case, so a rule "krcc" and a paragraph "KRCC" make one entry.
    const auto known = [&](std::string_view name) {
        return std::any_of(classes.begin(), classes.end(),
                           [&](const DocumentClass& c) { return EqualsCaseBlind(c.name, name); });
    };
    for (const StyleClass& rule : ReadSamiStyle(text, encoding).classes)
        if (!rule.name.empty() && !known(rule.name)) classes.push_back(DocumentClass{rule.name, rule.lang});
    // The nameless stream of a body without classes is passed over, which lets the default below
    // apply.
    for (const ClassStream& stream : timeline.classes)
        if (!stream.name.empty() && !known(stream.name)) classes.push_back(DocumentClass{stream.name, {}});
    if (classes.empty()) classes.push_back(DocumentClass{std::string(kDefaultClassName), "ko-KR"});
    return classes;
}

// Stops at the first byte that is no ASCII letter: "en-US" gives "en", and an empty tag gives an
// empty result.
std::string PrimaryLanguage(std::string_view lang) {
    std::size_t letters = 0;
    while (letters < lang.size() &&
           ((lang[letters] >= 'A' && lang[letters] <= 'Z') || (lang[letters] >= 'a' && lang[letters] <= 'z')))
        ++letters;
    const std::string primary = LowerAscii(lang.substr(0, letters));
    if (primary == "kr") return "ko";
    if (primary == "jp") return "ja";
    if (primary == "cn") return "zh";
    return primary;
}

}  // namespace cw
