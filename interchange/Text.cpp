/*
 * Converts between peers' bytes, Qt strings and the Windows-1252 bytes of the data file.
 * decodeText goes by the named character set and, without a known one, tries UTF-8 and then
 * fromAnsi. toAnsi goes the other way and may lose something: for each character it tries the
 * exact byte, a blank for controls, a fixed replacement, the base letter and at last "?". The
 * functions share no state, so they can be called in any order.
 */
#include "interchange/Text.h"

#include "platform/ansi/Ansi.h"
#include "platform/ansi/IsoLatin.h"

#include <QList>
#include <QStringDecoder>

namespace interchange {

namespace {

bool sameName(std::string_view a, const char* b) {
    return ansi::equalNoCase(a, b);
}

// Letters whose decomposition has no base letter but which read as one.
char32_t plainLetter(char32_t c) {
    // Zero means there is no replacement. toAnsi uses the byte of any other result unchecked, so
    // every character returned here must have one in Windows-1252.
    switch (c) {
    case U'ł':
        return U'l';
    case U'Ł':
        return U'L';
    case U'đ':
        return U'd';
    case U'Đ':
        return U'D';
    case U'ı':
        return U'i';
    case U'ħ':
        return U'h';
    case U'Ħ':
        return U'H';
    case U'ŧ':
        return U't';
    case U'Ŧ':
        return U'T';
    case U'‐':
    case U'‑':
    case U'‒':
    case U'−':
        return U'-';
    case U'\u00A0':
    case U'\u2007':
    case U'\u202F':
        return U' ';
    default:
        return 0;
    }
}

// Controls and DEL count as having no byte, which sends them on to the branch in toAnsi that
// writes a blank.
int ansiOf(char32_t c) {
    if (c < 32 || c == 127)
        return -1;
    return ansi::fromUnicode(c);
}

// Text of an 8-bit character set whose characters all lie in the BMP.
QString bytewise(const QByteArray& bytes, char32_t (*toUnicode)(unsigned char)) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    // The cast to unsigned char comes first because a plain char may be signed: 0xE9 would
    // otherwise reach the table as a negative number.
    for (char b : bytes)
        *d++ = QChar(static_cast<char16_t>(toUnicode(static_cast<unsigned char>(b))));
    return out;
}

} // namespace

bool isValidUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error; a decoder with state would hold it
    // back and wait for more bytes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // the decoding runs here
    return !decoder.hasError();
}

QString decodeText(const QByteArray& bytes, std::string_view charset, bool* ok) {
    if (ok)
        *ok = true;
    if (!charset.empty()) {
        // A value declared as UTF-8 is not tried as anything else: malformed bytes become
        // replacement characters, and ok stays true.
        if (sameName(charset, "UTF-8") || sameName(charset, "UTF8"))
            return QString::fromUtf8(bytes);
        // ASCII is read as Windows-1252, which contains it, so a byte above 0x7F in a wrongly
        // labelled value still gives a character.
        if (sameName(charset, "WINDOWS-1252") || sameName(charset, "CP1252") ||
            sameName(charset, "US-ASCII") || sameName(charset, "ASCII"))
            return fromAnsi(std::string_view(bytes.constData(), bytes.size()));
        if (sameName(charset, "ISO-8859-1") || sameName(charset, "LATIN1") ||
            sameName(charset, "ISO8859-1"))
            return QString::fromLatin1(bytes);
        if (sameName(charset, "ISO-8859-2") || sameName(charset, "LATIN2") ||
            sameName(charset, "ISO8859-2"))
            return bytewise(bytes, ansi::latin2ToUnicode);
        if (sameName(charset, "ISO-8859-15") || sameName(charset, "LATIN9") ||
            sameName(charset, "ISO8859-15"))
            return bytewise(bytes, ansi::latin9ToUnicode);
        // Any other: Qt knows it when built with ICU, as Debian's is.
        QStringDecoder decoder(std::string(charset).c_str());
        if (decoder.isValid())
            return decoder(bytes);
        // The name is unknown, so the value goes on to the guess below as if none had been given.
        if (ok)
            *ok = false;
    }
    // Decoded once: the text when it is valid UTF-8, else read as Windows-1252.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The type has to be spelled out: decode returns an object that converts only when turned into
    // a QString, and hasError means nothing before that.
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return fromAnsi(std::string_view(bytes.constData(), bytes.size()));
}

AnsiText toAnsi(const QString& text) {
    AnsiText out;
    // Most text is printable ASCII: copied as it is.
    const qsizetype n = text.size();
    const char16_t* u16 = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype plain = 0;
    while (plain < n && u16[plain] >= 32 && u16[plain] < 127)
        ++plain;
    out.bytes.resize(static_cast<size_t>(plain));
    for (qsizetype i = 0; i < plain; ++i)
        out.bytes[static_cast<size_t>(i)] = static_cast<char>(u16[i]);
    if (plain == n)
        return out;
    // The first unit left over is not printable ASCII and everything before it is, so the cut
    // cannot split a surrogate pair. toUcs4 joins such pairs, and an emoji therefore gives one "?"
    // and not two.
    const QList<uint> points = QStringView(text).mid(plain).toUcs4();
    for (uint u : points) {
        const auto c = static_cast<char32_t>(u);
        if (c < 0x80 && c >= 32 && c != 127) {
            out.bytes += static_cast<char>(c);
            continue;
        }
        if (const int a = ansiOf(c); a >= 0) {
            out.bytes += static_cast<char>(a);
            continue;
        }
        // From here on the character has no byte of its own, so whatever is written differs from
        // the text.
        out.changed = true;
        if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0)) {
            out.bytes += ' ';
            continue;
        }
        if (const char32_t p = plainLetter(c)) {
            out.bytes += static_cast<char>(ansiOf(p));
            continue;
        }
        // The base letter: the first character of the canonical decomposition,
        // the accents after it dropped.
        const QString decomposed =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        int base = -1;
        if (!decomposed.isEmpty()) {
            const QList<uint> parts = decomposed.toUcs4();
            // Only a single letter followed by accents may be shortened: "Ő" splits into "O" and
            // an accent and gives "O", while the ligature "ﬁ" splits into two letters and gives
            // "?".
            bool restAreMarks = true;
            for (qsizetype i = 1; i < parts.size(); ++i)
                restAreMarks = restAreMarks && QChar::category(parts[i]) == QChar::Mark_NonSpacing;
            // A first part equal to the character itself means nothing was split off, and its byte
            // was already looked for above.
            if (restAreMarks && parts[0] != u)
                base = ansiOf(static_cast<char32_t>(parts[0]));
        }
        out.bytes += base >= 0 ? static_cast<char>(base) : '?';
    }
    return out;
}

QString fromAnsi(std::string_view bytes) {
    if (bytes.empty())
        return {};
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (unsigned char b : bytes)
        *d++ = QChar(b < 0x80 ? char16_t(b) : static_cast<char16_t>(ansi::toUnicode(b)));
    return out;
}

} // namespace interchange
