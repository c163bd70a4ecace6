#pragma once
// Text as peers write it, and text as the data file holds it.
//
// Qt Core converts UTF-8, UTF-16, UTF-32 and ISO-8859-1 by itself; every other
// 8-bit character set needs ICU (Debian's Qt is built with it). The ones peers'
// cards carry most go through platform/ansi and never depend on ICU:
// Windows-1252, the data file's own (so it matches the file byte for byte),
// ISO-8859-2 and ISO-8859-15.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace interchange {

// Decodes the bytes of one value. An empty charset means "not said": UTF-8
// when the bytes are valid UTF-8, Windows-1252 otherwise. ok is false for a
// character set nobody here knows (the value is then read as without one).
QString decodeText(const QByteArray& bytes, std::string_view charset, bool* ok = nullptr);

// Whether bytes are well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes);

// A text as the data file holds it: Windows-1252 bytes. A character without a
// Windows-1252 byte becomes its base letter when it has one ("ł" "l", "Ő" "O"),
// and "?" only otherwise; a line break or other control becomes a blank.
// changed says whether any character was replaced.
struct AnsiText {
    std::string bytes;
    bool changed = false;
};
AnsiText toAnsi(const QString& text);

// Windows-1252 bytes as text.
QString fromAnsi(std::string_view bytes);

} // namespace interchange
