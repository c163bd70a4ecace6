#include "platform/rtl/Files.h"

#include "platform/ansi/Ansi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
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

// Flushes a folder so a rename in it survives a power cut. A file system that
// cannot flush a folder (EINVAL) has nothing to flush.
void syncDir(const std::filesystem::path& dir, const std::filesystem::path& target) {
    const int fd = sys::open(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        throw EFolderNotFlushed(ioCodeFromErrno(errno, IoDirection::Writing), target);
    if (sys::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        sys::close(fd);
        throw EFolderNotFlushed(ioCodeFromErrno(err, IoDirection::Writing), target);
    }
    if (sys::close(fd) != 0)
        throw EFolderNotFlushed(ioCodeFromErrno(errno, IoDirection::Writing), target);
}

std::filesystem::path folderOf(const std::filesystem::path& p) {
    return p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
}

// The status of the regular file path names, if it does.
std::optional<struct stat> regularStatus(const std::filesystem::path& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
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

int openRegular(const std::filesystem::path& path, int flags, mode_t mode, struct stat* status) {
    const IoDirection direction =
        flags & (O_CREAT | O_TRUNC) ? IoDirection::Writing : IoDirection::Reading;
    // Without O_NONBLOCK opening a named pipe waits for its other end for ever.
    const int fd = sys::open(path, flags | O_NONBLOCK, mode);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if ((err == EISDIR || err == ENXIO) && ::stat(path.c_str(), &st) == 0 &&
            !S_ISREG(st.st_mode))
            throw ENotRegularFile(path, st.st_mode);
        throw EInOutError(ioCodeFromErrno(err, direction), path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw EInOutError(ioCodeFromErrno(err, direction), path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ENotRegularFile(path, st.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (status)
        *status = st;
    return fd;
}

std::filesystem::path replacementTarget(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    // As many links as the system itself follows.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec)))
            return p;
        const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec)
            return p;
        p = to.is_absolute() ? to : folderOf(p) / to;
    }
    throw EInOutError(ioCodeFromErrno(ELOOP), path);
}

std::filesystem::path createTempBeside(const std::filesystem::path& target,
                                       const std::filesystem::path& newFileLike) {
    std::filesystem::path temp;
    const int fd = openTempBeside(target, temp, newFileLike);
    if (sys::close(fd) != 0) {
        const int err = errno;
        removeQuietly(temp);
        throw EInOutError(ioCodeFromErrno(err, IoDirection::Writing), target);
    }
    return temp;
}

int openTempBeside(const std::filesystem::path& target, std::filesystem::path& temp,
                   const std::filesystem::path& newFileLike) {
    static std::mt19937_64 rng{std::random_device{}()};
    const std::filesystem::path real = replacementTarget(target);
    const std::filesystem::path dir = folderOf(real);
    struct stat st {};
    const bool replacing = ::stat(real.c_str(), &st) == 0;
    const std::optional<struct stat> model =
        replacing ? regularStatus(real) : regularStatus(newFileLike);
    // Never more open than the file whose mode it gets; writable by us until
    // replaceWith gives it that mode exactly.
    const mode_t mode = model ? ((model->st_mode & 0777) | S_IRUSR | S_IWUSR) : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%08llx",
                      static_cast<unsigned long long>(rng() & 0xFFFFFFFFULL));
        const std::filesystem::path name =
            dir / ("." + real.filename().string() + "." + suffix + ".tmp");
        // Never through a link planted under the name: the file is our own.
        const int fd = sys::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            temp = name;
            return fd;
        }
        if (errno != EEXIST)
            throw EInOutError(ioCodeFromErrno(errno, IoDirection::Writing), target);
    }
    throw EInOutError(kTooManyOpenFiles, target);
}

void replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target,
                 const std::filesystem::path& newFileLike) {
    const auto fail = [&](int err) {
        removeQuietly(temp);
        throw EInOutError(ioCodeFromErrno(err, IoDirection::Writing), target);
    };
    std::filesystem::path real;
    try {
        real = replacementTarget(target);
    } catch (...) {
        removeQuietly(temp);
        throw;
    }
    struct stat old {};
    const bool replacing = ::stat(real.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        removeQuietly(temp);
        throw ENotRegularFile(target, old.st_mode);
    }
    const int fd = sys::open(temp, O_RDWR | O_NOFOLLOW);
    if (fd < 0)
        fail(errno);
    if (replacing) {
        // The owner first: a change of owner clears the set-id bits the mode restores.
        // Only the superuser (or an owner keeping its own user) may do it; else the
        // new file is ours, as any file this user writes.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        // A file system without modes refuses; the file is then as any new one there.
        (void)::fchmod(fd, old.st_mode & 07777);
    } else if (const std::optional<struct stat> model = regularStatus(newFileLike)) {
        mode_t mode = model->st_mode & 0777;
        // The model's group where this user may give it; otherwise that group's
        // rights are not handed to another group: it gets what others get.
        struct stat now {};
        if (::fchown(fd, static_cast<uid_t>(-1), model->st_gid) != 0 &&
            (::fstat(fd, &now) != 0 || now.st_gid != model->st_gid))
            mode = (mode & ~mode_t{070}) | ((mode & 07) << 3);
        (void)::fchmod(fd, mode);
    }
    if (sys::fsync(fd) != 0) {
        const int err = errno;
        sys::close(fd);
        fail(err);
    }
    if (sys::close(fd) != 0)
        fail(errno);
    if (sys::rename(temp, real) != 0)
        fail(errno);
    syncDir(folderOf(real), target);
}

namespace {

// Refuses a target that is no regular file before any work is done for it.
const std::filesystem::path& regularOrAbsent(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(replacementTarget(target).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw ENotRegularFile(target, st.st_mode);
    return target;
}

} // namespace

ReplacementFile::ReplacementFile(std::filesystem::path target, size_t bufferSize,
                                 std::filesystem::path newFileLike)
    : target_(std::move(target)), newFileLike_(std::move(newFileLike)),
      temp_(createTempBeside(regularOrAbsent(target_), newFileLike_)) {
    fd_ = sys::open(temp_, O_WRONLY | O_TRUNC);
    if (fd_ < 0)
        fail(errno);
    buffer_.resize(bufferSize);
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        removeQuietly(temp_);
}

void ReplacementFile::fail(int err) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    removeQuietly(temp_);
    temp_.clear();
    throw EInOutError(ioCodeFromErrno(err, IoDirection::Writing), target_);
}

void ReplacementFile::drain() {
    size_t done = 0;
    while (done < used_) {
        const ssize_t n = sys::write(fd_, buffer_.data() + done, used_ - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    // The disk starts on what is written while the rest is made, so that the
    // flush at commit waits only for the last of it. A hint: the flush is what
    // makes the file durable, and a failure here changes nothing.
    ::sync_file_range(fd_, static_cast<off64_t>(written_), static_cast<off64_t>(used_),
                      SYNC_FILE_RANGE_WRITE);
    written_ += used_;
    used_ = 0;
}

void ReplacementFile::write(const void* data, size_t size) {
    const auto* in = static_cast<const char*>(data);
    while (size > 0) {
        const size_t n = std::min(size, buffer_.size() - used_);
        std::copy(in, in + n, buffer_.data() + used_);
        used_ += n;
        in += n;
        size -= n;
        if (used_ == buffer_.size())
            drain();
    }
}

void ReplacementFile::commit() {
    drain();
    const int fd = fd_;
    fd_ = -1;
    if (sys::close(fd) != 0)
        fail(errno);
    const std::filesystem::path temp = temp_;
    temp_.clear();
    replaceWith(temp, target_, newFileLike_);
}

void removeQuietly(const std::filesystem::path& path) noexcept {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace rtl
