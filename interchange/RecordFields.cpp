#include "interchange/RecordFields.h"

#include <cstring>
#include <stdexcept>

namespace interchange {

namespace {

#define TEXT_FIELD(member, label)                                                                  \
    RecordField {                                                                                  \
#member, label, RecordField::Kind::Text, offsetof(ContactRecord, member),                  \
            decltype(ContactRecord::member)::capacity                                              \
    }
#define DATE_FIELD(member, label)                                                                  \
    RecordField {                                                                                  \
#member, label, RecordField::Kind::Date, offsetof(ContactRecord, member), 0                \
    }

} // namespace

const std::vector<RecordField>& recordFields() {
    static const std::vector<RecordField> fields = {
        TEXT_FIELD(Caption, "contact name"),
        TEXT_FIELD(FirstName, "first name"),
        TEXT_FIELD(LastName, "last name"),
        TEXT_FIELD(HomeAddress, "home address"),
        TEXT_FIELD(Apt, "apartment"),
        TEXT_FIELD(HomeCity, "home city"),
        TEXT_FIELD(HomeState, "home state"),
        TEXT_FIELD(HomeZip, "home zip code"),
        TEXT_FIELD(HomePhone, "home phone"),
        TEXT_FIELD(HomeEmail, "home e-mail"),
        TEXT_FIELD(HomeCountry, "home country"),
        TEXT_FIELD(Relation, "relation"),
        DATE_FIELD(Birthday, "birthday"),
        TEXT_FIELD(CompanyName, "company"),
        TEXT_FIELD(BusAddress, "business address"),
        TEXT_FIELD(BusSuite, "suite"),
        TEXT_FIELD(BusCity, "business city"),
        TEXT_FIELD(BusState, "business state"),
        TEXT_FIELD(BusZip, "business zip code"),
        TEXT_FIELD(BusPhone, "business phone"),
        TEXT_FIELD(BusFax, "business fax"),
        TEXT_FIELD(BusPhoneExt, "extension"),
        TEXT_FIELD(BusEmail, "business e-mail"),
        TEXT_FIELD(BusWebSite, "web site"),
        DATE_FIELD(LastContactDate, "last contact date"),
        TEXT_FIELD(BusCountry, "business country"),
    };
    return fields;
}

const RecordField& recordField(std::string_view name) {
    for (const RecordField& f : recordFields())
        if (name == f.name)
            return f;
    throw std::logic_error("no record field " + std::string(name));
}

std::string fieldText(const ContactRecord& r, const RecordField& f) {
    const auto* base = reinterpret_cast<const unsigned char*>(&r) + f.offset;
    const size_t n = base[0] > f.capacity ? f.capacity : base[0];
    return std::string(reinterpret_cast<const char*>(base + 1), n);
}

bool setFieldText(ContactRecord& r, const RecordField& f, std::string_view text) {
    auto* base = reinterpret_cast<unsigned char*>(&r) + f.offset;
    const size_t n = text.size() > f.capacity ? f.capacity : text.size();
    std::memcpy(base + 1, text.data(), n);
    base[0] = static_cast<unsigned char>(n);
    return n < text.size();
}

double fieldDate(const ContactRecord& r, const RecordField& f) {
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + f.offset, sizeof v);
    return v;
}

void setFieldDate(ContactRecord& r, const RecordField& f, double value) {
    std::memcpy(reinterpret_cast<char*>(&r) + f.offset, &value, sizeof value);
}

} // namespace interchange
