#pragma once
// Text as the data file holds it: Windows-1252 bytes. It has a type of its
// own, so that it is never taken for UTF-8 (a file name, a message, a card's
// value), nor UTF-8 for it: the field table hands out and takes in this type,
// and it turns into UTF-8 or a widget's text, and back, only by the named
// conversions below.

#include "platform/ansi/Ansi.h"

#include <string>
#include <string_view>

namespace store {

class RecordText {
public:
    RecordText() = default;
    // Bytes already in Windows-1252: a record's, a notes file's, a settings
    // file's, a widget's text converted by ansi::fromQString.
    static RecordText fromBytes(std::string_view windows1252) {
        return RecordText(std::string(windows1252));
    }
    // A character without a Windows-1252 byte becomes '?'; *lossless says
    // whether any did.
    static RecordText fromUtf8(std::string_view utf8, bool* lossless = nullptr) {
        return RecordText(ansi::fromUtf8(utf8, lossless));
    }

    const std::string& bytes() const { return bytes_; }
    std::string utf8() const { return ansi::toUtf8(bytes_); }
    bool empty() const { return bytes_.empty(); }
    size_t size() const { return bytes_.size(); }
    bool operator==(const RecordText&) const = default;

private:
    explicit RecordText(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

} // namespace store
