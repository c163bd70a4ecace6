#include "app/ProgramLock.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// Whether this user may create files in dir. Only EACCES and EROFS say that it
// really cannot be written; anything else is no reason to do without the lock.
bool writableDir(const std::filesystem::path& dir) {
    return ::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) == 0 ||
           (errno != EACCES && errno != EROFS);
}

} // namespace

ProgramLock::ProgramLock(const std::filesystem::path& programDir) {
    const std::filesystem::path file = programDir / kLockFileName;
    // flock needs no write access, so a lock file this user may only read still
    // locks. O_NOFOLLOW: a link in its place is refused, never followed;
    // O_NONBLOCK: a FIFO there must not hang the start.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    const int openError = errno;
    struct stat st {};
    if (fd_ < 0 ? ::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
                : ::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
        error_ = file.string() + ": " + rtl::ENotRegularFile(file, st.st_mode).what();
        return;
    }
    int err = openError;
    if (fd_ >= 0) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno == EWOULDBLOCK) {
            state_ = State::Busy;
            return;
        }
        err = errno;
    }
    error_ = file.string() + ": " + std::strerror(err);
    state_ = writableDir(programDir) ? State::Refused : State::ReadOnly;
}

ProgramLock::~ProgramLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

std::string alreadyRunningText(const std::filesystem::path& programDir) {
    return i18n::arg(i18n::translate("app",
                                     "Orvandy is already running on the program directory %1. "
                                     "Only one copy at a time can work on the same contacts: use "
                                     "the window that is open, or close it first."),
                     {programDir.string()});
}

std::string lockRefusedText(const std::filesystem::path& programDir, const std::string& reason) {
    return i18n::arg(
        i18n::translate("app",
                        "Orvandy cannot make sure that it is the only copy working on the "
                        "program directory %1, so it does not start: %2. Remove that lock file, "
                        "or find out why it cannot be locked, and start Orvandy again."),
        {programDir.string(), reason});
}

namespace {

// "." target "." eight hex digits ".tmp", target being one of the files that
// isStore says: the contact store's (which SQLite may have left a journal
// beside) or the others.
bool isTempOf(const std::string& name, bool isStore) {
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
    if (isStore)
        return target == store::kStoreFileName || target == store::kStoreBackupFileName;
    return ansi::equalNoCase(target, store::kDataFileName) ||
           ansi::equalNoCase(target, store::kBackupFileName) || endsWith(".txt");
}

} // namespace

bool isStaleTempName(const std::string& name) {
    if (isTempOf(name, false) || isTempOf(name, true))
        return true;
    for (const char* log : {"-journal", "-wal", "-shm"})
        if (name.ends_with(log) && isTempOf(name.substr(0, name.size() - std::strlen(log)), true))
            return true;
    return false;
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
