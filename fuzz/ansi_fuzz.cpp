// Windows-1252 text and the list's sort order: every byte string survives the
// trip to UTF-8 and back, and the collation is a total order.

#include "fuzz/FuzzInput.h"
#include "platform/ansi/Ansi.h"

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string a = in.text();
    const std::string b = in.text();
    const std::string c(in.rest());

    for (const std::string* s : {&a, &b, &c}) {
        bool lossless = false;
        FUZZ_CHECK(ansi::fromUtf8(ansi::toUtf8(*s), &lossless) == *s);
        FUZZ_CHECK(lossless);
        FUZZ_CHECK(ansi::compareText(*s, *s) == 0);
        FUZZ_CHECK(ansi::equalNoCase(*s, ansi::upperCase(*s)));
    }
    // Any UTF-8 (or not) becomes bytes that go back to UTF-8 without loss.
    const std::string bytes = ansi::fromUtf8(c);
    FUZZ_CHECK(ansi::fromUtf8(ansi::toUtf8(bytes)) == bytes);

    const int ab = sign(ansi::compareText(a, b));
    FUZZ_CHECK(ab == -sign(ansi::compareText(b, a)));
    FUZZ_CHECK((ab == 0) == (a == b)); // ties broken down to the bytes
    const int bc = sign(ansi::compareText(b, c));
    const int ac = sign(ansi::compareText(a, c));
    if (ab <= 0 && bc <= 0)
        FUZZ_CHECK(ac <= 0);
    if (ab >= 0 && bc >= 0)
        FUZZ_CHECK(ac >= 0);
    return 0;
}
