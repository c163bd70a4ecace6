#include "platform/rtl/Files.h"

#include "platform/ansi/Ansi.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace rtl {
namespace {

std::filesystem::path& programDirRef() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path& windowsDirRef() {
    static std::filesystem::path dir;
    return dir;
}

void syncDir(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

const std::filesystem::path& programDir() {
    return programDirRef();
}
void setProgramDir(const std::filesystem::path& dir) {
    programDirRef() = dir;
}
const std::filesystem::path& windowsDir() {
    return windowsDirRef();
}
void setWindowsDir(const std::filesystem::path& dir) {
    windowsDirRef() = dir;
}

std::filesystem::path findFileNoCase(const std::filesystem::path& dir, const std::string& name) {
    const std::filesystem::path exact = dir / name;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec))
        return exact;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (ansi::equalNoCase(entry, name))
            matches.push_back(entry);
    }
    if (matches.empty())
        return exact;
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

std::filesystem::path createTempBeside(const std::filesystem::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%08llx",
                      static_cast<unsigned long long>(rng() & 0xFFFFFFFFULL));
        const std::filesystem::path temp =
            dir / ("." + target.filename().string() + "." + suffix + ".tmp");
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return temp;
        }
        if (errno != EEXIST)
            throw EInOutError(ioCodeFromErrno(errno));
    }
    throw EInOutError(kTooManyOpenFiles);
}

void replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target) {
    const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        removeQuietly(temp);
        throw EInOutError(ioCodeFromErrno(err));
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        removeQuietly(temp);
        throw EInOutError(ioCodeFromErrno(err));
    }
    syncDir(target.parent_path().empty() ? "." : target.parent_path());
}

void removeQuietly(const std::filesystem::path& path) noexcept {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace rtl
