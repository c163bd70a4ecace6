#pragma once
// Windows-1252 text at a widget's edge.

#include "platform/ansi/Ansi.h"

#include <QString>

namespace ansi {

inline QString toQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char b : text)
        out += QChar(static_cast<char16_t>(toUnicode(b)));
    return out;
}

// Characters without a Windows-1252 byte become '?'. Edits refuse such
// characters as they are typed, so this only matters for text set from code.
inline std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const int b = fromUnicode(ch.unicode());
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

} // namespace ansi
