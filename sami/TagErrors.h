#pragma once
// The tag error search: markup that players read other than it is meant.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"
#include "resources/TextMark.h"
#include "sami/SamiMarkup.h"

namespace cw {

class IEditBuffer;

inline constexpr std::string_view kTagErrorSyncStart = "sync-start";
inline constexpr std::string_view kTagErrorParagraphOutsideSync = "p-outside-sync";
inline constexpr std::string_view kTagErrorFontUnclosed = "font-unclosed";
inline constexpr std::string_view kTagErrorFontUnopened = "font-unopened";
inline constexpr std::string_view kTagErrorOpenBracket = "open-bracket";
inline constexpr std::string_view kTagErrorEntity = "entity";
inline constexpr std::string_view kTagErrorSyncInComment = "sync-in-comment";
inline constexpr std::string_view kTagErrorOpenComment = "open-comment";
inline constexpr std::string_view kTagErrorBeforeSami = "before-sami";
inline constexpr std::string_view kTagErrorNoSami = "no-sami";
inline constexpr std::string_view kTagErrorNoBody = "no-body";
inline constexpr std::string_view kTagErrorUndefinedClass = "undefined-class";

// What the search says when the text has no error.
inline constexpr std::string_view kNoTagErrorsText = CW_TR_NOOP("TagErrors", "태그 오류를 찾지 못했습니다.");

// Every error, in text order; each covers the bytes to select. A <FONT> is
// paired with a </FONT> of the same caption (sync block) only. The header
// checks (text before <SAMI>, no <SAMI> or <BODY>) apply once the text has a
// header tag (SAMI, HEAD, TITLE or STYLE); classes are checked against the
// style only when there is one, each class at its first use. The text is in
// the given encoding, or the one DetectTextEncoding finds.
std::vector<Finding> FindTagErrors(std::string_view text, TextEncoding encoding);
std::vector<Finding> FindTagErrors(std::string_view text);

// The first error that begins at or after from; failing that the first of
// all, so the search wraps once; null when there is none.
const Finding* NextTagError(const std::vector<Finding>& errors, std::size_t from);

// The editor command: searches from the caret on, in the editor's encoding,
// selects the error found and scrolls it into view, and returns it for its
// description. Without an error nothing changes.
std::optional<Finding> OnFindTagError(IEditBuffer& edit);

}  // namespace cw
