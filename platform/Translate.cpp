/*
 * Keeps one process-wide translator pointer and sends each lookup through it, or hands the text
 * back when none is set; FillIn afterwards puts the varying parts into the result.
 */
#include "platform/Translate.h"

#include <atomic>

namespace cw {

namespace {
std::atomic<Translator> installed{nullptr};
}  // namespace

void SetTranslator(Translator translator) { installed.store(translator, std::memory_order_release); }

std::string Translate(const char* context, const char* text) {
    const Translator translator = installed.load(std::memory_order_acquire);
    return translator ? translator(context, text) : std::string(text);
}

std::string TranslateText(const char* context, std::string_view text) {
    // The copy adds the terminating NUL that a string_view need not have.
    return Translate(context, std::string(text).c_str());
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // A number beyond the arguments stays as written: "%1 of %2" with only "a" gives "a of
            // %2".
            if (index < arguments.size()) {
                out += *(arguments.begin() + index);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace cw
