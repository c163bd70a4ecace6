#include "app/ProgramLock.h"

#include "platform/ansi/Ansi.h"
#include "store/ContactFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

ProgramLock::ProgramLock(const std::filesystem::path& programDir) {
    const std::filesystem::path file = programDir / kLockFileName;
    // O_NONBLOCK: a FIFO put in the lock file's place must not hang the start.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = file.string() + " is not a regular file";
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::Busy;
        return;
    }
    error_ = file.string() + ": " + std::strerror(errno);
}

ProgramLock::~ProgramLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

std::string alreadyRunningText(const std::filesystem::path& programDir) {
    return "Orvandy is already running on the program directory " + programDir.string() +
           ". Only one copy at a time can work on the same contacts: use the window that is "
           "open, or close it first.";
}

bool isStaleTempName(const std::string& name) {
    // "." target "." eight hex digits ".tmp"
    constexpr std::size_t kSuffix = 1 + 8 + 4;
    if (name.size() < 1 + 1 + kSuffix || name.front() != '.' ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    const std::size_t dot = name.size() - kSuffix;
    if (name[dot] != '.')
        return false;
    for (std::size_t i = dot + 1; i < dot + 9; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) ||
            std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    const std::string target = name.substr(1, dot - 1);
    const auto endsWith = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return target.size() > n &&
               ansi::equalNoCase(std::string_view(target).substr(target.size() - n), tail);
    };
    return ansi::equalNoCase(target, store::kDataFileName) ||
           ansi::equalNoCase(target, store::kBackupFileName) || endsWith(".txt");
}

std::vector<std::string> removeStaleTemps(const std::filesystem::path& programDir) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(programDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!isStaleTempName(name) || !it->is_regular_file(typeError) || it->is_symlink(typeError))
            continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError))
            removed.push_back(name);
    }
    return removed;
}

} // namespace app
