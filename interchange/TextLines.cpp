/*
 * Cuts a stream of bytes into lines of UTF-8 while holding little of it in memory. The first call
 * of next runs start, which settles the coding from the first bytes; after that fill reads blocks
 * and append converts them into buffer_. next searches from pos_ for a line end, and take copies
 * the pieces into the caller's line under the limit. Since fill drops the consumed part and sets
 * pos_ back to 0, a position in the buffer is good only until the next fill.
 */
#include "interchange/TextLines.h"

#include "interchange/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Sys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace interchange {

namespace {

// UTF-16 without a mark: a text of mostly ASCII has a NUL in every other byte.
bool looksLikeUtf16(const char* raw, size_t size, bool& littleEndian) {
    // An odd last byte is left out so that the loop sees whole pairs.
    const size_t n = std::min<size_t>(size, 400) & ~size_t(1);
    if (n < 4)
        return false;
    int evenNul = 0, oddNul = 0;
    for (size_t i = 0; i < n; i += 2) {
        evenNul += raw[i] == '\0';
        oddNul += raw[i + 1] == '\0';
    }
    const int pairs = static_cast<int>(n / 2);
    // Nine pairs in ten must have their NUL on one side and none may have it on the other. With
    // 400 bytes that is 180 of 200 pairs, which leaves room for some letters outside Latin-1.
    if (oddNul * 10 >= pairs * 9 && evenNul == 0) {
        littleEndian = true;
        return true;
    }
    if (evenNul * 10 >= pairs * 9 && oddNul == 0) {
        littleEndian = false;
        return true;
    }
    return false;
}

bool startsWith(const std::vector<char>& bytes, size_t size, const char* mark) {
    const size_t n = std::strlen(mark);
    return size >= n && std::memcmp(bytes.data(), mark, n) == 0;
}

} // namespace

FileSource::FileSource(std::filesystem::path file) : file_(std::move(file)) {
    try {
        fd_ = rtl::openRegular(file_, O_RDONLY);
    } catch (const rtl::ENotRegularFile& e) {
        throw rtl::EFOpenError(file_.string(), e.what());
    } catch (const rtl::EInOutError&) {
        throw rtl::EFOpenError(file_.string());
    }
}

FileSource::~FileSource() {
    if (fd_ >= 0)
        rtl::sys::close(fd_);
}

size_t FileSource::read(char* out, size_t size) {
    for (;;) {
        // The position is kept in offset_ and passed with each read, so it moves only when a read
        // succeeds and a retry starts at the same byte.
        const ssize_t n = rtl::sys::pread(fd_, out, size, static_cast<off_t>(offset_));
        if (n >= 0) {
            offset_ += n;
            return static_cast<size_t>(n);
        }
        // A read broken off by a signal is simply repeated; other errors are thrown with the
        // file's name.
        if (errno != EINTR)
            throw rtl::EFOpenError(file_.string(), rtl::ioErrorText(rtl::ioCodeFromErrno(errno)));
    }
}

size_t MemorySource::read(char* out, size_t size) {
    const size_t n = std::min(size, static_cast<size_t>(bytes_.size() - at_));
    std::memcpy(out, bytes_.constData() + at_, n);
    at_ += static_cast<qsizetype>(n);
    return n;
}

TextLines::TextLines(ByteSource& source, Ends ends, size_t limit, Decode decode)
    : source_(source), ends_(ends), limit_(limit), decode_(decode) {}

// Reads the file's first bytes (enough to tell UTF-16 by its shape) and
// decides how the rest is read.
void TextLines::start() {
    block_.resize(kBlockSize);
    size_t got = 0;
    // A source may return fewer bytes than asked for, so reading goes on until the 400 bytes
    // looksLikeUtf16 examines are there or the source ends.
    while (got < 400) {
        const size_t n = source_.read(block_.data() + got, kBlockSize - got);
        if (n == 0)
            break;
        got += n;
    }
    size_t skip = 0;
    bool little = true;
    if (startsWith(block_, got, "\xEF\xBB\xBF")) {
        coding_ = Coding::Utf8Mark;
        skip = 3;
    } else if (startsWith(block_, got, "\xFF\xFE") || startsWith(block_, got, "\xFE\xFF")) {
        coding_ = Coding::Utf16;
        little = block_[0] == '\xFF';
        skip = 2;
    } else if (looksLikeUtf16(block_.data(), got, little)) {
        coding_ = Coding::Utf16;
    } else {
        coding_ = decode_ == Decode::Ansi ? Coding::Ansi : Coding::AsIs;
    }
    // One decoder serves the whole file, because it carries half a character from the end of one
    // block to the next.
    if (coding_ == Coding::Utf16)
        utf16_.emplace(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    if (got == 0)
        end_ = true;
    else
        append(block_.data() + skip, got - skip);
}

void TextLines::append(const char* data, size_t size) {
    switch (coding_) {
    case Coding::Utf16: {
        const QString text = (*utf16_)(QByteArrayView(data, static_cast<qsizetype>(size)));
        const QByteArray utf8 = text.toUtf8();
        buffer_.append(utf8.constData(), static_cast<size_t>(utf8.size()));
        break;
    }
    case Coding::Ansi: {
        // Each byte is a character of its own here, so a block may end anywhere.
        const QByteArray utf8 = fromAnsi(std::string_view(data, size)).toUtf8();
        buffer_.append(utf8.constData(), static_cast<size_t>(utf8.size()));
        break;
    }
    default:
        // A UTF-8 character split between blocks needs no care, as its bytes meet again in the
        // buffer.
        buffer_.append(data, size);
    }
}

// Adds a block of text behind what is left of the buffer; false at the end.
bool TextLines::fill() {
    if (end_)
        return false;
    // The unread rest moves to the front. When ensure calls this at a CR, that CR survives and
    // stands at position 0.
    buffer_.erase(0, pos_);
    pos_ = 0;
    const size_t had = buffer_.size();
    while (buffer_.size() == had) { // a lone byte of UTF-16 adds no text yet
        const size_t n = source_.read(block_.data(), kBlockSize);
        if (n == 0) {
            end_ = true;
            return false;
        }
        append(block_.data(), n);
    }
    return true;
}

// Whether bytes of text past the read position are there (reading on for them).
bool TextLines::ensure(size_t bytes) {
    while (buffer_.size() - pos_ < bytes)
        if (!fill())
            return false;
    return true;
}

void TextLines::take(size_t from, size_t to, TextLine& line) const {
    // Quotes are counted before the test for tooLong, so the number covers the whole line even
    // after its text was dropped.
    if (ends_ == Ends::Csv)
        line.quotes +=
            static_cast<size_t>(std::count(buffer_.begin() + static_cast<std::ptrdiff_t>(from),
                                           buffer_.begin() + static_cast<std::ptrdiff_t>(to), '"'));
    if (line.tooLong)
        return;
    // The length is tested before the copy, so the text never grows past the limit; a line of
    // exactly limit_ bytes is kept. For Csv the line end counts too.
    if (line.text.size() + (to - from) > limit_) {
        line.tooLong = true;
        line.text.clear();
        return;
    }
    line.text.append(buffer_, from, to - from);
}

bool TextLines::next(TextLine& line) {
    line.text.clear();
    line.tooLong = false;
    line.quotes = 0;
    if (coding_ == Coding::Unknown)
        start();
    // A text that ends with a line end gives no empty line after it: "a\n" is one line.
    if (pos_ >= buffer_.size() && !fill())
        return false;
    line.number = ++number_;
    for (;;) {
        size_t at = pos_;
        while (at < buffer_.size() && buffer_[at] != '\n' && buffer_[at] != '\r')
            ++at;
        take(pos_, at, line);
        pos_ = at;
        // The buffer ran out before a line end. The part so far is already in line, so the search
        // goes on in the next block and a line may span many.
        if (at == buffer_.size()) {
            if (!fill())
                return true; // the last line, without an end
            continue;
        }
        // A CR's meaning shows in the bytes after it.
        if (buffer_[pos_] == '\r')
            ensure(ends_ == Ends::VCard ? 3 : 2);
        size_t end = 1;
        // Measured only after ensure, which may have refilled the buffer and moved pos_. At the
        // end of the text fewer bytes than asked for may be left, hence the tests of left before
        // looking ahead.
        const size_t left = buffer_.size() - pos_;
        if (buffer_[pos_] == '\r' && ends_ == Ends::VCard && left >= 3 &&
            buffer_[pos_ + 1] == '\r' && buffer_[pos_ + 2] == '\n')
            end = 3;
        else if (buffer_[pos_] == '\r' && left >= 2 && buffer_[pos_ + 1] == '\n')
            end = 2;
        if (ends_ == Ends::Csv)
            take(pos_, pos_ + end, line);
        pos_ += end;
        return true;
    }
}

} // namespace interchange
