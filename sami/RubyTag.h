#pragma once
// The ruby tag: a reading shown over its base text.
#include <string>
#include <string_view>

namespace cw {

class IEditBuffer;

inline constexpr std::string_view kRubyOpenTag = "<RUBY>";
inline constexpr std::string_view kRubyReadingTag = "<RT>";
inline constexpr std::string_view kRubyCloseTags = "</RT></RUBY>";

// "<RUBY>" base "<RT>" reading "</RT></RUBY>"; bytes as they are.
std::string RubyTagText(std::string_view base, std::string_view reading);

// Whether the command asks for a reading: only when text is selected.
bool RubyTagNeedsReading(const IEditBuffer& edit);

// The editor command, as one change the user can undo. With a selection it
// is wrapped round the selected text with the reading (CP949 bytes) and the
// caret ends after the closing tags; without one the empty pattern goes in,
// reading unused, with the caret where the base text belongs.
void OnInsertRubyTag(IEditBuffer& edit, std::string_view reading = {});

}  // namespace cw
