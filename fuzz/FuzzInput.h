#pragma once
// What every fuzz target shares: the input taken apart piece by piece, a check
// that stops the run (in the fuzzer and in the corpus replay alike), and a
// scratch folder for the targets that need real files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// An invariant that must hold for every input. A failure is a finding: it is
// printed and the process aborts, which the fuzzer records as a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Takes the input apart from the front; past its end every read gives zeros
// and empty texts, so a target never reads out of bounds.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A text ending at the next NUL byte (dropped) or the end of the input.
    std::string text() {
        std::string out;
        while (pos_ < size_ && data_[pos_] != 0)
            out += static_cast<char>(data_[pos_++]);
        if (pos_ < size_)
            ++pos_;
        return out;
    }
    // Whatever is left.
    std::string_view rest() {
        const auto* start = reinterpret_cast<const char*>(data_ + pos_);
        const size_t n = pos_ < size_ ? size_ - pos_ : 0;
        pos_ = size_;
        return {start, n};
    }
    template <class T> T raw() {
        T value{};
        auto* bytes = reinterpret_cast<unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i)
            bytes[i] = byte();
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A folder of this process's own, made once and reused for every input.
std::filesystem::path scratchDir();
void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
