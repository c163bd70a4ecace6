#pragma once
// The card the sync's benchmarks fill an address book with: names, two
// phones, an e-mail, an address, a firm, a title and a note.

#include <QByteArray>
#include <QString>

namespace bench {

inline QByteArray syncCard(int i) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:bench-%1\r\nFN:Given%1 Family%1\r\n"
                          "N:Family%1;Given%1;;;\r\nTEL;TYPE=HOME:+1 602 555 %2\r\n"
                          "TEL;TYPE=CELL:+1 480 555 %2\r\nEMAIL;TYPE=HOME:g%1@example.org\r\n"
                          "ADR;TYPE=HOME:;;%1 Main St;Phoenix;AZ;85001;USA\r\n"
                          "ORG:Firm %3\r\nTITLE:Engineer\r\nNOTE:A note for contact %1.\r\n"
                          "END:VCARD\r\n")
        .arg(i)
        .arg(i % 10000, 4, 10, QLatin1Char('0'))
        .arg(i % 300)
        .toUtf8();
}

} // namespace bench
