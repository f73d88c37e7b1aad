#pragma once
// The portable libraries' texts reach the screen in the user's language
// through this hook: the windows install a translator, and without one (the
// batch tool, the portable tests) a text is itself. lupdate reads
// Translate(context, text) like QCoreApplication::translate, so both are
// literals; what varies goes in as %1, %2 … after the translation.
#include <initializer_list>
#include <string>
#include <string_view>

#include "resources/TextMark.h"

namespace cw {

// Both arguments are NUL-terminated; the result is UTF-8.
using Translator = std::string (*)(const char* context, const char* text);

// Set once at start-up, before any other thread runs; null takes it away.
void SetTranslator(Translator translator);

std::string Translate(const char* context, const char* text);
// For a text held in a string_view, marked with CW_TR_NOOP where it is
// written.
std::string TranslateText(const char* context, std::string_view text);

// The text with %1 … %9 replaced by the arguments, in one pass: what an
// argument holds is never read again.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace cw
