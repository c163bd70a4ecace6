#pragma once
// Countries as peers name them, from Debian's iso-codes: every ISO 3166
// country by its alpha-2 and alpha-3 codes and by its names in English and
// in the languages of the countries the editor lists (Danish, Dutch, French,
// German, Italian, Norwegian, Spanish, Swedish). The table is read once, on
// first use; without iso-codes it is empty.

#include <QString>

namespace interchange {

struct IsoCountry {
    QString code; // alpha-2: "CH"; empty when the text names no country
    QString name; // in English, as a country box holds a name: "Switzerland"
};

// The country a text names ("Schweiz", "Suisse", "CHE", "ch"), case ignored.
IsoCountry isoCountry(const QString& text);

// Reads the table now. Reading it sets and restores the LANGUAGE variable,
// which another thread's getenv() must not meet: a program with threads calls
// this while it has only one.
void warmCountryNames();

} // namespace interchange
