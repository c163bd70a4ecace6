// The settings file: any bytes read as a profile file, then a few writes.
// A write never changes another key; a value written reads back, also after
// the file went to disk and was read again; the value encodings of the form
// settings read back what they wrote.

#include "fuzz/FuzzInput.h"
#include "platform/ansi/Ansi.h"
#include "platform/profile/Profile.h"
#include "settings/PropertyCodec.h"

#include <map>
#include <utility>

namespace {

using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

// Every value the file gives, by section and key in capitals (names are
// matched without regard to case).
Snapshot snapshot(const profile::ProfileFile& file) {
    Snapshot out;
    for (const std::string& section : file.sections())
        for (const std::string& key : file.keys(section))
            if (auto value = file.read(section, key))
                out[{ansi::upperCase(section), ansi::upperCase(key)}] = *value;
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// What reading gives for a value written: one line, blanks around it and a
// pair of enclosing quotes dropped, at most 255 characters. A value outside
// these rules reads back otherwise, as the platform's did.
bool readsBackAsWritten(std::string_view value) {
    if (value.size() > profile::kMaxValueLength || trimmed(value) != value)
        return false;
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
             value.back() == value.front());
}

void checkCodecs(fuzz::Input& in) {
    const int n = in.raw<int>();
    FUZZ_CHECK(settings::decodeInteger(settings::encodeInteger(n)) == n);
    const std::vector<std::string> ids{"sbAllowDrag", "sbAllowResize", "sbFlatBtns", "sbGrayed"};
    const unsigned bits = in.raw<uint16_t>();
    FUZZ_CHECK(settings::decodeSet(settings::encodeSet(bits, ids), ids) == (bits & 0xF));
    const std::string text = in.text();
    (void)settings::decodeInteger(text);
    (void)settings::decodeFloat(text);
    (void)settings::decodeSet(text, ids);
    (void)settings::decodeEnumeration(text, ids);
    (void)settings::decodeChar(text);
    const int ordinal = in.byte() % 6;
    const std::string id = settings::encodeEnumeration(ordinal, ids);
    if (ordinal < 4)
        FUZZ_CHECK(settings::decodeEnumeration(id, ids) == ordinal);
    else
        FUZZ_CHECK(id.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    checkCodecs(in);
    const int writes = in.byte() % 4;
    struct Write {
        std::string section, key, value;
    };
    std::vector<Write> ops;
    for (int i = 0; i < writes; ++i) {
        Write w;
        w.section = in.text();
        w.key = in.text();
        w.value = in.text();
        ops.push_back(std::move(w));
    }
    const auto path = fuzz::scratchDir() / "Orvandy.ini";
    fuzz::writeFile(path, in.rest());

    profile::ProfileFile file(path);
    FUZZ_CHECK(!file.readError());
    for (const Write& w : ops) {
        const Snapshot before = snapshot(file);
        if (!file.write(w.section, w.key, w.value))
            continue;
        const std::string section(
            trimmed(std::string_view(w.section).substr(0, profile::kMaxNameLength)));
        const std::string key(trimmed(std::string_view(w.key).substr(0, profile::kMaxNameLength)));
        const auto back = file.read(section, key);
        FUZZ_CHECK(back.has_value());
        if (readsBackAsWritten(w.value))
            FUZZ_CHECK(*back == w.value);
        Snapshot after = snapshot(file);
        after.erase({ansi::upperCase(section), ansi::upperCase(key)});
        Snapshot expected = before;
        expected.erase({ansi::upperCase(section), ansi::upperCase(key)});
        FUZZ_CHECK(after == expected);
    }
    // What is written reads back the same.
    const Snapshot inMemory = snapshot(file);
    file.save();
    const profile::ProfileFile again(path);
    FUZZ_CHECK(snapshot(again) == inMemory);
    FUZZ_CHECK(again.bytes() == file.bytes());
    return 0;
}
