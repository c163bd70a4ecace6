#pragma once
// File names and whole-file replacement.

#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace rtl {

// The program directory: the executable's folder unless the command line named
// another. Data, backup, older data and notes files live here.
const std::filesystem::path& programDir();
void setProgramDir(const std::filesystem::path& dir);

// The folder of the settings file (the platform's "Windows directory").
const std::filesystem::path& windowsDir();
void setWindowsDir(const std::filesystem::path& dir);

// dir/name, or the existing entry of dir whose name equals name without regard
// to ASCII case (files copied from an old disk carry upper-case names). When
// several match, the exact spelling wins, then the first in byte order.
std::filesystem::path findFileNoCase(const std::filesystem::path& dir, const std::string& name);

// Opens path (flags as for open(2)) and checks that it is a regular file, all
// without blocking: a named pipe, a device or a directory is refused at once
// with ENotRegularFile. Other failures throw EInOutError naming path, mapped as
// a read (or, with O_CREAT or O_TRUNC, a write). Returns the descriptor, and
// the file's status as fstat(2) gave it into status when given.
int openRegular(const std::filesystem::path& path, int flags, mode_t mode = 0666,
                struct stat* status = nullptr);

// The file a replacement of path lands on: path itself, or when it is a
// symbolic link, the file the link points to (links followed to the end).
std::filesystem::path replacementTarget(const std::filesystem::path& path);

// A fresh name beside target for writing its replacement; the file is created
// empty so no other writer can take the name, with the mode of the file it
// will replace. A new file has the mode of newFileLike when that names a
// regular file (a first backup is as private as the data file it copies), or
// else the usual 0666 less the umask.
//
// The name is "." + the target's file name + "." + 8 lower-case hex digits +
// ".tmp", in the target's folder, for example ".Orvandy3.dat.3fa09c1e.tmp".
// When target is a symbolic link, the folder and the file name are those of
// the file the link points to (replacementTarget), since the rename must stay
// on its file system. A file of that pattern left behind is a replacement that
// never finished and may be removed.
std::filesystem::path createTempBeside(const std::filesystem::path& target,
                                       const std::filesystem::path& newFileLike = {});

// As createTempBeside, with the file left open for writing: its name goes
// into temp and its descriptor is returned, for the caller to close. Whoever
// writes through the descriptor writes the file made here, whatever becomes
// of the name meanwhile.
int openTempBeside(const std::filesystem::path& target, std::filesystem::path& temp,
                   const std::filesystem::path& newFileLike = {});

// Flushes temp to disk, gives it the mode and, where this process may, the
// owner of the file it replaces (for a new file, the mode and where it may the
// group of newFileLike, as createTempBeside), and renames it over
// replacementTarget(target),
// so a link stays a link to the new contents; the folder is then flushed too.
// A target that exists but is not a regular file is refused (ENotRegularFile).
// On failure temp is removed and EInOutError thrown naming target, leaving it
// as it was; except that a failure to flush the folder after the rename throws
// EFolderNotFlushed: the target then already holds the new contents.
void replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target,
                 const std::filesystem::path& newFileLike = {});

// The replacement is in place, but the folder holding it could not be flushed,
// so a power cut may still bring the old file back. A caller that cleans up
// after a failed replacement must not clean up after this one.
class EFolderNotFlushed : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// A whole-file replacement written in order through a bounded buffer: the
// temporary file is made beside the target at construction (a target that is
// not a regular file is refused there, ENotRegularFile), commit() writes
// what is buffered and replaces the target (replaceWith; a new target takes
// the mode of newFileLike, as there). Destroyed without a
// commit, or when a step fails, the temporary file is removed and the target
// left as it was. Every failure is an EInOutError naming the target.
class ReplacementFile {
public:
    explicit ReplacementFile(std::filesystem::path target, size_t bufferSize = kBufferSize,
                             std::filesystem::path newFileLike = {});
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void write(const void* data, size_t size);
    void commit();

    static constexpr size_t kBufferSize = 1 << 20;

private:
    void drain();
    [[noreturn]] void fail(int err);

    std::filesystem::path target_;
    std::filesystem::path newFileLike_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t used_ = 0;
    uint64_t written_ = 0; // bytes in the file so far
};

// Removes a file quietly when it exists (cleanup after a failed replacement).
void removeQuietly(const std::filesystem::path& path) noexcept;

} // namespace rtl
