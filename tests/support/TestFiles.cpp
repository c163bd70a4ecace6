#include "tests/support/TestFiles.h"

#include "platform/rtl/Files.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvandy-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may have made files read-only; give the owner rights back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        ::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
}

TempProgramDir::TempProgramDir()
    : previousProgram_(rtl::programDir()), previousWindows_(rtl::windowsDir()) {
    rtl::setProgramDir(program_.path());
    rtl::setWindowsDir(windows_.path());
}

// Back to the folders installed before, not to none: a test that makes a
// second program directory for a trial run goes on writing into its first,
// where none would send its files into the current directory.
TempProgramDir::~TempProgramDir() {
    rtl::setProgramDir(previousProgram_);
    rtl::setWindowsDir(previousWindows_);
}

std::filesystem::path sourceFile(const std::string& relative) {
    return std::filesystem::path(ORVANDY_SOURCE_DIR) / relative;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeRecordsAt(const std::filesystem::path& path, size_t recordSize, int64_t records,
                    const std::vector<std::pair<int64_t, std::string>>& images) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(records) * recordSize) == 0;
    for (const auto& [p, image] : images)
        ok = ok && ::pwrite(fd, image.data(), image.size(), static_cast<off_t>(p) * recordSize) ==
                       static_cast<ssize_t>(image.size());
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (!ok)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace testing_support
