/*
 * Turns failures into exceptions with translated text. A system errno is first reduced to one of a
 * small set of I/O codes, the code then selects the message, and the exception keeps code, file
 * and message together. The text is built at construction, while the path of an I/O error is
 * joined to it only when the report is made. The create, open and settings-file errors instead
 * carry the path within their own message.
 */
#include "platform/rtl/Exceptions.h"

#include "platform/i18n/Translate.h"

#include <cerrno>
#include <sys/stat.h>

namespace rtl {

std::string ioErrorText(int code) {
    switch (code) {
    case kFileNotFound:
        return i18n::translate("rtl", "File not found");
    case kInvalidFilename:
        return i18n::translate("rtl", "Invalid filename");
    case kTooManyOpenFiles:
        return i18n::translate("rtl", "Too many open files");
    case kFileAccessDenied:
        return i18n::translate("rtl", "File access denied");
    case kInvalidDrive:
        return i18n::translate("rtl", "Invalid drive");
    case kReadBeyondEnd:
        return i18n::translate("rtl", "Read beyond end of file");
    case kDiskFull:
        return i18n::translate("rtl", "Disk full");
    case kInvalidNumericInput:
        return i18n::translate("rtl", "Invalid numeric input");
    case kWriteFault:
        return i18n::translate("rtl", "Device write fault");
    case kReadFault:
        return i18n::translate("rtl", "Device read fault");
    default:
        return i18n::arg(i18n::translate("rtl", "I/O error %1"), {std::to_string(code)});
    }
}

// Many errno values share one code, so the original errno can't be recovered from the result. The
// direction matters only for values not listed: EIO becomes 161 when reading and 160 when writing.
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
    // A spent quota or a file at its size limit counts as a full disk too.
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

// Lets a derived class word the message itself while callers still find a regular I/O code in
// errorCode().
EInOutError::EInOutError(int code, std::filesystem::path file, const std::string& text)
    : Exception(text), code_(code), file_(std::move(file)) {}

namespace {

// The tests read only the file type bits of the mode. The symbolic link case needs a mode from
// lstat, since stat follows links and reports what they point to.
std::string notRegularText(unsigned mode) {
    if (S_ISDIR(mode))
        return i18n::translate("rtl", "Not a regular file but a directory");
    if (S_ISFIFO(mode))
        return i18n::translate("rtl", "Not a regular file but a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return i18n::translate("rtl", "Not a regular file but a socket");
    if (S_ISLNK(mode))
        return i18n::translate("rtl", "Not a regular file but a symbolic link");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return i18n::translate("rtl", "Not a regular file but a device");
    return i18n::translate("rtl", "Not a regular file but not a file of data");
}

} // namespace

// Handlers that look only at the code see an ordinary access denial (5); the text tells what the
// file really is.
ENotRegularFile::ENotRegularFile(std::filesystem::path file, unsigned mode)
    : EInOutError(kFileAccessDenied, std::move(file), notRegularText(mode)) {}

namespace {

// With an empty reason the text stays as it is, without a dangling colon.
std::string withReason(std::string text, const std::string& reason) {
    if (!reason.empty())
        text = i18n::arg(i18n::translate("rtl", "%1: %2"), {text, reason});
    return text;
}

} // namespace

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Exception(
          withReason(i18n::arg(i18n::translate("rtl", "Cannot create file %1"), {path}), reason)) {}

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : Exception(
          withReason(i18n::arg(i18n::translate("rtl", "Cannot open file %1"), {path}), reason)) {}

EIniFileError::EIniFileError(const std::string& fileName)
    : Exception(i18n::arg(i18n::translate("rtl", "Unable to write to %1"), {fileName})) {}

// Returns the exception rather than throwing it, so the throw stands at the caller.
EConvertError invalidInteger(const std::string& text) {
    return EConvertError(
        i18n::arg(i18n::translate("rtl", "'%1' is not a valid integer value"), {text}));
}

// Works on any standard exception; the cast also matches classes derived from EInOutError. Code 2
// on a file a.dat, untranslated, gives "a.dat: File not found."
std::string reportText(const std::exception& e) {
    std::string text = e.what();
    if (const auto* io = dynamic_cast<const EInOutError*>(&e); io && !io->file().empty())
        text = i18n::arg(i18n::translate("rtl", "%1: %2"), {io->file().string(), text});
    // The emptiness test must come first, as back() on an empty string is undefined; an empty
    // message becomes a lone full stop.
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

} // namespace rtl
