/*
 * Lays out one contact exactly as it stands on disk, so a record can be read into and written from
 * the struct without conversion. Texts are length-prefixed fields of fixed size, and an empty
 * Caption marks a record as free. The assertions at the end tie each member to its offset; moving
 * or resizing one would make existing data files unreadable.
 */
#pragma once
// The contact record of the data file: 890 bytes, little-endian, packed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian and read in place");

// A length-prefixed string of at most N Windows-1252 bytes in N + 1 bytes.
// Bytes past the length are left as they were (readers ignore them).
template <size_t N> struct ShortString {
    // May exceed N in a damaged file, so read it through size. N itself must not exceed 255, or a
    // full text's length would not fit in this byte.
    uint8_t length;
    char data[N];

    // The length byte clamped to the capacity: a damaged or foreign file may
    // hold a larger one.
    size_t size() const { return length > N ? N : length; }
    bool empty() const { return size() == 0; }
    std::string str() const { return std::string(data, size()); }
    // Stores text cut to the capacity.
    void set(std::string_view text) {
        // Thirty characters set into a ShortString<25> store 25, without any notice to the caller.
        // The text must not point into this same field, since memcpy does not allow overlap.
        const size_t n = text.size() > N ? N : text.size();
        std::memcpy(data, text.data(), n);
        length = static_cast<uint8_t>(n);
    }
    static constexpr size_t capacity = N;
};

#pragma pack(push, 1)
// Packing leaves RecordNo, Birthday and LastContactDate at offsets 73, 389 and 676, which are not
// aligned for their types. Copy their values out; do not take pointers or references to them.
struct ContactRecord {
    ShortString<60> Caption;
    uint8_t Categories[10]; // Categories[k - 1] is category k
    uint8_t WhitePages;
    uint8_t YellowPages;
    int16_t RecordNo;
    ShortString<25> FirstName;
    ShortString<30> LastName;
    ShortString<30> HomeAddress;
    ShortString<5> Apt;
    ShortString<25> HomeCity;
    ShortString<3> HomeState;
    ShortString<10> HomeZip;
    ShortString<15> HomePhone;
    ShortString<40> HomeEmail;
    ShortString<60> HomeCountry;
    ShortString<60> Relation;
    double Birthday;
    ShortString<60> CompanyName;
    ShortString<30> BusAddress;
    ShortString<5> BusSuite;
    ShortString<25> BusCity;
    ShortString<3> BusState;
    ShortString<10> BusZip;
    ShortString<15> BusPhone;
    ShortString<15> BusFax;
    ShortString<5> BusPhoneExt;
    ShortString<40> BusEmail;
    ShortString<60> BusWebSite;
    double LastContactDate;
    ShortString<60> BusCountry;
    ShortString<144> NotesFile;

    // Whether category k (1 to 10) is set; any non-zero byte counts.
    bool inCategory(int k) const { return k >= 1 && k <= 10 && Categories[k - 1] != 0; }
    // Deleting a contact only sets the caption's length to zero, so the other fields of a free
    // record may still hold old data. Check this before using them.
    bool inUse() const { return !Caption.empty(); }
};
#pragma pack(pop)

// Written as a number, not as sizeof, so that the assertion below catches a change in the struct's
// size.
inline constexpr size_t kContactRecordSize = 890;

static_assert(sizeof(ContactRecord) == kContactRecordSize);
// Each offset is the one before plus that member's size, and a ShortString<N> takes N + 1 bytes:
// Caption fills 0 to 60, so Categories starts at 61. The last, NotesFile, takes 145 bytes from 745
// and ends at 890.
static_assert(offsetof(ContactRecord, Caption) == 0);
static_assert(offsetof(ContactRecord, Categories) == 61);
static_assert(offsetof(ContactRecord, WhitePages) == 71);
static_assert(offsetof(ContactRecord, YellowPages) == 72);
static_assert(offsetof(ContactRecord, RecordNo) == 73);
static_assert(offsetof(ContactRecord, FirstName) == 75);
static_assert(offsetof(ContactRecord, LastName) == 101);
static_assert(offsetof(ContactRecord, HomeAddress) == 132);
static_assert(offsetof(ContactRecord, Apt) == 163);
static_assert(offsetof(ContactRecord, HomeCity) == 169);
static_assert(offsetof(ContactRecord, HomeState) == 195);
static_assert(offsetof(ContactRecord, HomeZip) == 199);
static_assert(offsetof(ContactRecord, HomePhone) == 210);
static_assert(offsetof(ContactRecord, HomeEmail) == 226);
static_assert(offsetof(ContactRecord, HomeCountry) == 267);
static_assert(offsetof(ContactRecord, Relation) == 328);
static_assert(offsetof(ContactRecord, Birthday) == 389);
static_assert(offsetof(ContactRecord, CompanyName) == 397);
static_assert(offsetof(ContactRecord, BusAddress) == 458);
static_assert(offsetof(ContactRecord, BusSuite) == 489);
static_assert(offsetof(ContactRecord, BusCity) == 495);
static_assert(offsetof(ContactRecord, BusState) == 521);
static_assert(offsetof(ContactRecord, BusZip) == 525);
static_assert(offsetof(ContactRecord, BusPhone) == 536);
static_assert(offsetof(ContactRecord, BusFax) == 552);
static_assert(offsetof(ContactRecord, BusPhoneExt) == 568);
static_assert(offsetof(ContactRecord, BusEmail) == 574);
static_assert(offsetof(ContactRecord, BusWebSite) == 615);
static_assert(offsetof(ContactRecord, LastContactDate) == 676);
static_assert(offsetof(ContactRecord, BusCountry) == 684);
static_assert(offsetof(ContactRecord, NotesFile) == 745);

// A record of zero bytes.
inline ContactRecord zeroRecord() {
    ContactRecord r;
    std::memset(&r, 0, sizeof r);
    return r;
}
