#pragma once
// Conversion of the earlier release's data file "Orvandys.dat" (681-byte
// records) into the data file, once, when that file is found.

#include "store/ContactRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#pragma pack(push, 1)
struct OldContactRecord {
    uint8_t Categories[10];
    uint8_t WhitePages;
    uint8_t YellowPages;
    uint8_t Unused[2];
    ShortString<25> FirstName;
    ShortString<30> LastName;
    ShortString<30> HomeAddress;
    ShortString<5> Apt;
    ShortString<25> HomeCity;
    ShortString<2> HomeState;
    ShortString<10> HomeZip;
    ShortString<15> HomePhone;
    ShortString<40> HomeEmail;
    ShortString<60> Relation;
    int32_t Birthday; // Julian day number
    ShortString<60> CompanyName;
    ShortString<30> BusAddress;
    ShortString<5> BusSuite;
    ShortString<25> BusCity;
    ShortString<2> BusState;
    ShortString<10> BusZip;
    ShortString<15> BusPhone;
    ShortString<5> BusPhoneExt;
    ShortString<40> BusEmail;
    ShortString<60> BusWebSite;
    int32_t LastContactDate; // Julian day number
    ShortString<144> NotesFile;
};
#pragma pack(pop)

inline constexpr size_t kOldContactRecordSize = 681;

static_assert(sizeof(OldContactRecord) == kOldContactRecordSize);
static_assert(offsetof(OldContactRecord, WhitePages) == 10);
static_assert(offsetof(OldContactRecord, YellowPages) == 11);
static_assert(offsetof(OldContactRecord, FirstName) == 14);
static_assert(offsetof(OldContactRecord, LastName) == 40);
static_assert(offsetof(OldContactRecord, HomeAddress) == 71);
static_assert(offsetof(OldContactRecord, Apt) == 102);
static_assert(offsetof(OldContactRecord, HomeCity) == 108);
static_assert(offsetof(OldContactRecord, HomeState) == 134);
static_assert(offsetof(OldContactRecord, HomeZip) == 137);
static_assert(offsetof(OldContactRecord, HomePhone) == 148);
static_assert(offsetof(OldContactRecord, HomeEmail) == 164);
static_assert(offsetof(OldContactRecord, Relation) == 205);
static_assert(offsetof(OldContactRecord, Birthday) == 266);
static_assert(offsetof(OldContactRecord, CompanyName) == 270);
static_assert(offsetof(OldContactRecord, BusAddress) == 331);
static_assert(offsetof(OldContactRecord, BusSuite) == 362);
static_assert(offsetof(OldContactRecord, BusCity) == 368);
static_assert(offsetof(OldContactRecord, BusState) == 394);
static_assert(offsetof(OldContactRecord, BusZip) == 397);
static_assert(offsetof(OldContactRecord, BusPhone) == 408);
static_assert(offsetof(OldContactRecord, BusPhoneExt) == 424);
static_assert(offsetof(OldContactRecord, BusEmail) == 430);
static_assert(offsetof(OldContactRecord, BusWebSite) == 471);
static_assert(offsetof(OldContactRecord, LastContactDate) == 532);
static_assert(offsetof(OldContactRecord, NotesFile) == 536);

namespace store {

// Julian day number minus this is our day number (1 January of year 1 is day 1).
inline constexpr int32_t kJulianDayOffset = 1721425;

// Builds the current record for an older one in into: every byte of into is
// set (unused string tails cleared), RecordNo is recordNo, and home country,
// business fax and business country are empty.
void convertOldContact(const OldContactRecord& old, int16_t recordNo, ContactRecord& into);

// The number of records in use among the whole records of a data file; 0 when
// there is no such file.
int contactsInUse(const std::filesystem::path& dataFile);

struct ImportResult {
    enum class Outcome { NoOlderFile, Declined, Converted };
    Outcome outcome = Outcome::NoOlderFile;
    int converted = 0;
    // When the older data file could not be deleted after its conversion: why
    // (an I/O error text). It is then offered again at the next activation.
    std::string deleteError;
};

// Asked before the contacts in use of the data file are replaced; given their
// number, true to go on.
using ConfirmReplace = std::function<bool(int contactsInUse)>;

// When oldFile exists, converts its records with a last name into dataFile,
// numbered 0, 1, 2..., and then deletes oldBackupFile (when present) and
// oldFile. A data file holding contacts in use is replaced only when confirm
// agrees; otherwise both files stay untouched. The converted records are
// streamed into a file beside the data file and renamed into place: on failure
// (EInOutError) the data file, the older files and current are as they were.
// An older file of more than 32,768 contacts cannot be numbered and is refused
// (ETooManyRecords). On success current holds the last record written, as
// building each record in it leaves it.
ImportResult importOldFile(const std::filesystem::path& oldFile,
                           const std::filesystem::path& oldBackupFile,
                           const std::filesystem::path& dataFile, ContactRecord& current,
                           const ConfirmReplace& confirm);

// The reason an older file too large to convert is refused.
std::string tooManyToConvertText(const std::filesystem::path& oldFile);

// The question asked before contacts on file are replaced.
std::string importConfirmText(int contactsInUse);
// The report of an older data file that outlived its conversion.
std::string oldFileNotDeletedText(const std::string& fileName, const std::string& reason);

} // namespace store
