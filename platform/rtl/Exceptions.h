#pragma once
// The program's exceptions. Each carries the text the user sees (UTF-8); the
// application's error report shows it followed by a full stop.

#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A file operation failed; code is one of the run-time library's I/O codes.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    int errorCode() const { return code_; }

private:
    int code_;
};

// Text that is not a number or not a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "Cannot create file %s"
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path);
};

// "Cannot open file %s"
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path);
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
};

// "File not found", ..., or "I/O error %d" for any other code.
std::string ioErrorText(int code);

// The I/O code for an errno value.
int ioCodeFromErrno(int err);

// "'%s' is not a valid integer value"
EConvertError invalidInteger(const std::string& text);

// The message of any exception as the error report shows it: the text, then a
// full stop unless it already ends with one.
std::string reportText(const std::exception& e);

} // namespace rtl
