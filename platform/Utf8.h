#pragma once
// Reading UTF-8 one sequence at a time: what the codec decodes and what the
// profile may write without escapes.
#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

struct Utf8Sequence {
    char32_t codePoint;  // U+FFFD when not well formed
    std::size_t length;  // bytes taken, at least 1
    bool wellFormed;
};

// The sequence that starts at text[pos] (pos < text.size()). Overlong forms,
// encoded surrogates and values above U+10FFFF are not well formed. A sequence
// that is not well formed takes its maximal ill-formed part (a stray byte, or
// a lead with the continuations that fit it), so a decoder writing one U+FFFD
// for each gives the replacements Unicode recommends.
Utf8Sequence ReadUtf8(std::string_view text, std::size_t pos);

// Strictly valid UTF-8: every sequence well formed, nothing cut short.
bool IsStrictUtf8(std::string_view bytes);

// One code point written as UTF-8; a surrogate is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace cw
