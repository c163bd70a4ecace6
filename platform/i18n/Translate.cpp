/*
 * Translates texts through one process-wide function pointer, or returns them unchanged without
 * one, and fills numbered values into them.
 */
#include "platform/i18n/Translate.h"

#include <atomic>

namespace i18n {
namespace {
std::atomic<Translator> current{nullptr};
} // namespace

std::string translate(const char* context, const char* source) {
    // Loaded once, so the pointer tested is the pointer called even if setTranslator runs in
    // between.
    if (const Translator t = current.load(std::memory_order_acquire))
        return t(context, source);
    return source;
}

std::string arg(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                // With one value "a", "%1 %2" gives "a %2".
                out += *(values.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void setTranslator(Translator translator) {
    current.store(translator, std::memory_order_release);
}

} // namespace i18n
