#pragma once
// A peer's file read line by line through a bounded buffer, as UTF-8: a byte
// order mark dropped, UTF-16 (with a mark, or without one when every other
// byte of an ASCII-heavy text is NUL) converted as it is read. However long a
// file or a line, no more than one line (up to its limit) and one block of
// the file are held at a time.

#include <QByteArray>
#include <QStringDecoder>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace interchange {

// Where the bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into out; 0 at the end.
    virtual size_t read(char* out, size_t size) = 0;
};

// A regular file (a FIFO, device or folder is refused at once). Throws
// rtl::EFOpenError naming it when it cannot be opened or read.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::filesystem::path file);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    size_t read(char* out, size_t size) override;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    int64_t offset_ = 0;
};

// Bytes already in memory, not copied.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(const QByteArray& bytes) : bytes_(bytes) {}
    size_t read(char* out, size_t size) override;

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

struct TextLine {
    std::string text; // empty when tooLong
    int number = 0;   // in the file, from 1
    bool tooLong = false;
    size_t quotes = 0; // the '"' in the whole line, counted also when it is too long
};

class TextLines {
public:
    // VCard: a line ends at CR LF, LF, CR, or CR CR LF (a CR LF written through
    // a text-mode layer that added its own CR), and the end is not kept. Csv:
    // at CR LF, LF or CR, each kept with its line (a line break inside a quoted
    // field belongs to the field).
    enum class Ends { VCard, Csv };
    // Ansi: a file without a byte order mark or UTF-16 is Windows-1252, made UTF-8.
    enum class Decode { AsIs, Ansi };

    // A line longer than limit bytes is read to its end and handed out empty,
    // marked tooLong.
    TextLines(ByteSource& source, Ends ends, size_t limit, Decode decode = Decode::AsIs);

    // The next line; false at the end of the text.
    bool next(TextLine& line);
    // Whether the file is Unicode by its mark or its shape (its CHARSET
    // parameters then mean nothing). Known once the first line is read.
    bool unicode() const { return coding_ == Coding::Utf8Mark || coding_ == Coding::Utf16; }

    static constexpr size_t kBlockSize = size_t{64} * 1024;

private:
    enum class Coding { Unknown, AsIs, Utf8Mark, Utf16, Ansi };
    void start();
    bool fill();
    bool ensure(size_t bytes);
    void append(const char* data, size_t size);
    void take(size_t from, size_t to, TextLine& line) const;

    ByteSource& source_;
    Ends ends_;
    size_t limit_;
    Decode decode_;
    Coding coding_ = Coding::Unknown;
    std::optional<QStringDecoder> utf16_;
    std::vector<char> block_;
    std::string buffer_;
    size_t pos_ = 0;
    bool end_ = false;
    int number_ = 0;
};

} // namespace interchange
