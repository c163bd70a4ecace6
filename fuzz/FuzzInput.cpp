#include "fuzz/FuzzInput.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzz {
namespace {

// Removed when the process ends normally (the fuzzer's time is up, the replay
// is done); after a crash it stays for a look.
struct ScratchDir {
    ScratchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "orvandy-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

} // namespace

std::filesystem::path scratchDir() {
    static const ScratchDir dir;
    return dir.path;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FUZZ_CHECK(out.good());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in.good());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace fuzz
