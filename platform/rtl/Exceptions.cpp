#include "platform/rtl/Exceptions.h"

#include <cerrno>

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
    default:
        return "I/O error " + std::to_string(code);
    }
}

int ioCodeFromErrno(int err) {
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
        return err;
    }
}

EInOutError::EInOutError(int code) : Exception(ioErrorText(code)), code_(code) {}

EFCreateError::EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}

EFOpenError::EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}

EIniFileError::EIniFileError(const std::string& fileName)
    : Exception("Unable to write to " + fileName) {}

EConvertError invalidInteger(const std::string& text) {
    return EConvertError("'" + text + "' is not a valid integer value");
}

std::string reportText(const std::exception& e) {
    std::string text = e.what();
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

} // namespace rtl
