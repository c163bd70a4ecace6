#pragma once
// The program's exceptions. Each carries the text the user sees (UTF-8); the
// application's error report shows it followed by a full stop.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A file operation failed; code is one of the run-time library's I/O codes.
// what() is the code's text; the error report puts the file in front of it.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    EInOutError(int code, std::filesystem::path file);
    int errorCode() const { return code_; }
    // The file the operation was on; empty when not known.
    const std::filesystem::path& file() const { return file_; }

protected:
    EInOutError(int code, std::filesystem::path file, const std::string& text);

private:
    int code_;
    std::filesystem::path file_;
};

// A file to be opened or replaced is not a regular file (a directory, a named
// pipe, a device): refused at once rather than read from or written into.
class ENotRegularFile : public EInOutError {
public:
    // mode is the file's st_mode.
    ENotRegularFile(std::filesystem::path file, unsigned mode);
};

// Text that is not a number or not a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "Cannot create file %s", and when known why, a colon and the reason.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path, const std::string& reason = {});
};

// "Cannot open file %s", and when known why, a colon and the reason.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path, const std::string& reason = {});
};

// "Unable to write to %s"
class EIniFileError : public Exception {
public:
    explicit EIniFileError(const std::string& fileName);
};

// I/O codes of the run-time library.
enum IoCode : int {
    kFileNotFound = 2,
    kInvalidFilename = 3,
    kTooManyOpenFiles = 4,
    kFileAccessDenied = 5,
    kInvalidDrive = 15,
    kReadBeyondEnd = 100,
    kDiskFull = 101,
    kInvalidNumericInput = 106,
    kWriteFault = 160,
    kReadFault = 161,
};

// "File not found", ..., or "I/O error %d" for any other code.
std::string ioErrorText(int code);

// Whether a failed call was reading or writing: an error the system does not
// name more closely (EIO, say) is a read fault or a write fault.
enum class IoDirection { Reading, Writing };

// The I/O code for an errno value.
int ioCodeFromErrno(int err, IoDirection direction = IoDirection::Reading);

// "'%s' is not a valid integer value"
EConvertError invalidInteger(const std::string& text);

// The message of any exception as the error report shows it: the text, then a
// full stop unless it already ends with one; for an I/O error on a known file,
// the file's path, a colon and a blank before it.
std::string reportText(const std::exception& e);

} // namespace rtl
