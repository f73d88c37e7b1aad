#pragma once
// The language classes a document is written in, as the timing keys, the
// caption pane and merging another language see them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"

namespace cw {

struct DocumentClass {
    std::string name;  // as written, e.g. "KRCC"
    std::string lang;  // the style's lang, e.g. "ko-KR"; may be empty
    bool operator==(const DocumentClass&) const = default;
};

// The class the timing keys write in a document that names none.
inline constexpr std::string_view kDefaultClassName = "KRCC";

// The class rules of the header's style in their order (those of the
// body's paragraphs, then, that the header does not name, in order of first
// use); a document with neither has the one default class, Korean.
std::vector<DocumentClass> DocumentClasses(std::string_view text, TextEncoding encoding);
// The same, with the text's timeline already read.
struct CaptionTimeline;
std::vector<DocumentClass> DocumentClasses(std::string_view text, const CaptionTimeline& timeline);

// "kr-KR" -> "ko": the primary subtag in lower case; the country codes that
// headers often give as languages ("kr", "jp", "cn") are read as theirs.
std::string PrimaryLanguage(std::string_view lang);

}  // namespace cw
