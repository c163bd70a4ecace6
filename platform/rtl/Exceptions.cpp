#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <sys/stat.h>

namespace rtl {

std::string ioErrorText(int code) {
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kInvalidFilename:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kFileAccessDenied:
        return "File access denied";
    case kInvalidDrive:
        return "Invalid drive";
    case kReadBeyondEnd:
        return "Read beyond end of file";
    case kDiskFull:
        return "Disk full";
    case kInvalidNumericInput:
        return "Invalid numeric input";
    case kWriteFault:
        return "Device write fault";
    case kReadFault:
        return "Device read fault";
    default:
        return "I/O error " + std::to_string(code);
    }
}

int ioCodeFromErrno(int err, IoDirection direction) {
    switch (err) {
    case ENOENT:
        return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return kFileAccessDenied;
    case ENXIO:
    case ENODEV:
        return kInvalidDrive;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    default:
        // EIO and whatever else the device reports: its numbers are no I/O codes.
        return direction == IoDirection::Reading ? kReadFault : kWriteFault;
    }
}

EInOutError::EInOutError(int code) : Exception(ioErrorText(code)), code_(code) {}

EInOutError::EInOutError(int code, std::filesystem::path file)
    : EInOutError(code, std::move(file), ioErrorText(code)) {}

EInOutError::EInOutError(int code, std::filesystem::path file, const std::string& text)
    : Exception(text), code_(code), file_(std::move(file)) {}

namespace {

std::string notRegularText(unsigned mode) {
    const char* kind = S_ISDIR(mode)                    ? "a directory"
                       : S_ISFIFO(mode)                 ? "a named pipe (FIFO)"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISLNK(mode)                  ? "a symbolic link"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a file of data";
    return std::string("Not a regular file but ") + kind;
}

} // namespace

ENotRegularFile::ENotRegularFile(std::filesystem::path file, unsigned mode)
    : EInOutError(kFileAccessDenied, std::move(file), notRegularText(mode)) {}

namespace {

std::string withReason(std::string text, const std::string& reason) {
    if (!reason.empty())
        text += ": " + reason;
    return text;
}

} // namespace

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception(withReason("Cannot create file " + path, reason)) {}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : Exception(withReason("Cannot open file " + path, reason)) {}

EIniFileError::EIniFileError(const std::string& fileName)
    : Exception("Unable to write to " + fileName) {}

EConvertError invalidInteger(const std::string& text) {
    return EConvertError("'" + text + "' is not a valid integer value");
}

std::string reportText(const std::exception& e) {
    std::string text = e.what();
    if (const auto* io = dynamic_cast<const EInOutError*>(&e); io && !io->file().empty())
        text = io->file().string() + ": " + text;
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

} // namespace rtl
