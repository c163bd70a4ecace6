#pragma once
// A card as peers describe a contact: properties with types and values, the
// common ground of vCard and the CSV layouts. The readers produce cards and
// the mapping turns them into contacts; on the way out the mapping turns a
// record into an outgoing card, already UTF-8, which the writers spell out.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace interchange {

struct Property {
    std::string name;               // upper case: "TEL", "ADR", "X-ORVANDY-LISTINGS"
    std::vector<std::string> types; // upper case: "HOME", "VOICE"
    // The value's parts: the components of a structured value (N, ADR, ORG),
    // the items of a list (CATEGORIES), or the one value.
    QStringList values;
    bool uri = false;    // the value is a URI ("tel:+1-602-555-1212")
    bool base64 = false; // the value is base64 text (a 2.1 or 3.0 photo)
    int line = 0;
    // The property as a vCard line (unfolded, UTF-8, without its group): what
    // a contact keeps of a property nothing else maps. Empty for one made
    // from a CSV column, which is then written from the parts above.
    std::string text;

    bool hasType(const char* type) const {
        for (const std::string& t : types)
            if (t == type)
                return true;
        return false;
    }
    QString value(qsizetype i = 0) const { return i < values.size() ? values[i] : QString(); }
};

struct Card {
    int line = 0; // where the card begins in its file
    std::vector<Property> properties;

    const Property* find(const char* name) const {
        for (const Property& p : properties)
            if (p.name == name)
                return &p;
        return nullptr;
    }
};

// A property on its way out. Its name and types are the mapping's own, or,
// for one of the contact's extras, the types it owns.
struct OutProperty {
    const char* name = "";
    const std::vector<std::string>* types = nullptr; // upper case
    std::vector<std::string> values;                 // UTF-8, as in Property
    std::vector<std::string> ownTypes{};             // upper case, when types is null
    const char* parameters = "";                     // written as they are: ";ENCODING=b"
    bool uri = false;
    bool raw = false; // values[0] is the whole line: a property kept from a peer's card
    static constexpr size_t kExtra = static_cast<size_t>(-1);
    size_t row = 0; // the first row of the mapping (kFieldMaps) it carries, or kExtra

    const std::vector<std::string>& typeList() const { return types ? *types : ownTypes; }
};

// An outgoing card. A whole export builds its cards in one: the properties
// past size are kept with their buffers for the next card.
struct OutCard {
    std::vector<OutProperty> properties;
    size_t size = 0;
    const OutProperty* begin() const { return properties.data(); }
    const OutProperty* end() const { return properties.data() + size; }
};

// A card or row that could not be read, and why.
struct SkippedCard {
    int line = 0;
    std::string reason;
};

} // namespace interchange
