/*
 * Turns an older data file into the current format, replacing the data file as a whole.
 * importOldFile asks first if contacts would be lost, then passes each older record through
 * convertOldContact into a replacement file that takes effect only at the commit. The older files
 * are deleted after that commit, so an earlier failure leaves them in place. The field table
 * drives the conversion, and the functions at the end word the messages.
 */
#include "store/Import.h"

#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactFile.h"
#include "store/Fields.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace store {
namespace {

// Widened to 64 bits before subtracting, since a damaged, very negative value would overflow 32
// bits. Example: 2450000 - 1721425 = 728575.
double dayNumber(int32_t julianDay) {
    return static_cast<double>(static_cast<int64_t>(julianDay) - kJulianDayOffset);
}

} // namespace

void convertOldContact(const OldContactRecord& old, int16_t recordNo, ContactRecord& into) {
    // Clears the string tails and the fields the older format lacks; the loop below skips those
    // fields and relies on this.
    std::memset(&into, 0, sizeof into);
    const auto* from = reinterpret_cast<const uint8_t*>(&old);
    for (const fields::Field& f : fields::kFields) {
        if (!f.old.exists())
            continue;
        const uint8_t* p = from + f.old.offset;
        switch (f.storage) {
        case fields::Storage::Text: {
            // The length byte comes from the file and may exceed the field. HomeState takes 3
            // bytes, so a length of 9 is cut to 2 and the copy stays inside the field.
            const size_t n = std::min<size_t>(p[0], f.old.size - 1);
            fields::setText(into, f,
                            store::RecordText::fromBytes(
                                std::string_view(reinterpret_cast<const char*>(p + 1), n)));
            break;
        }
        case fields::Storage::Date: {
            int32_t julianDay;
            // Copied bytewise because the packed record does not align its dates: Birthday is at
            // offset 266.
            std::memcpy(&julianDay, p, sizeof julianDay);
            fields::setDate(into, f, dayNumber(julianDay));
            break;
        }
        case fields::Storage::Flags:
            // Flag bytes go over unchanged, including values other than 0 and 1.
            std::memcpy(reinterpret_cast<uint8_t*>(&into) + f.at.offset, p, f.old.size);
            break;
        // Nothing is carried over for numbers; RecordNo is set from the argument below.
        case fields::Storage::Number:
            break;
        }
    }
    // The company name wins over the person's. The comma is added even without a first name,
    // giving "Doe, ", so this branch never yields an empty caption.
    if (!old.CompanyName.empty())
        into.Caption.set(old.CompanyName.str());
    else
        into.Caption.set(old.LastName.str() + ", " + old.FirstName.str());
    into.RecordNo = recordNo;
}

int contactsInUse(const std::filesystem::path& dataFile) {
    if (!rtl::fileExists(dataFile))
        return 0;
    // A damaged tail is the list build's to report; the question only needs
    // to know what would be lost, past position 32,767 included.
    rtl::RecordFile data(kContactRecordSize);
    data.assign(dataFile);
    data.reset();
    // The division rounds down, so a partial record at the end is left out of the count and not
    // read.
    rtl::RecordReader reader(data, data.sizeInBytes() / static_cast<int64_t>(kContactRecordSize));
    int inUse = 0;
    ContactRecord buffer;
    while (reader.next(&buffer))
        if (buffer.inUse())
            ++inUse;
    data.close();
    return inUse;
}

ImportResult importOldFile(const std::filesystem::path& oldFile,
                           const std::filesystem::path& oldBackupFile,
                           const std::filesystem::path& dataFile, ContactRecord& current,
                           const ConfirmReplace& confirm) {
    ImportResult result;
    if (!rtl::fileExists(oldFile))
        return result;
    // Asked before the older file is opened or a replacement begun, so declining leaves nothing to
    // undo.
    const int inUse = contactsInUse(dataFile);
    if (inUse > 0 && !confirm(inUse)) {
        result.outcome = ImportResult::Outcome::Declined;
        return result;
    }

    rtl::RecordFile old(kOldContactRecordSize);
    old.assign(oldFile);
    old.reset();
    // A partial record at the end fails where a walk record by record would,
    // before anything is written.
    if (old.sizeInBytes() % static_cast<int64_t>(kOldContactRecordSize) != 0)
        throw rtl::EInOutError(rtl::kReadBeyondEnd, oldFile);
    rtl::ReplacementFile out(dataFile);
    rtl::RecordReader reader(old);
    OldContactRecord oldRecord;
    ContactRecord record;
    int written = 0;
    while (reader.next(&oldRecord)) {
        // Skipped records use up no number: the next one kept takes the value written still has.
        if (oldRecord.LastName.empty())
            continue;
        // Checked before the cast to int16_t, which could not hold 32768. The 32,769th kept record
        // throws here, ahead of the commit, so the data file stays as it was.
        if (written > kMaxRecordNo)
            throw ETooManyRecords(tooManyToConvertText(oldFile));
        convertOldContact(oldRecord, static_cast<int16_t>(written), record);
        out.write(&record, kContactRecordSize);
        ++written;
    }
    old.close();
    out.commit();
    // Set only after the commit, so a failure leaves the selection alone, as does an older file
    // with no record to convert.
    if (written != 0)
        current = record;
    result.outcome = ImportResult::Outcome::Converted;
    result.converted = written;

    // The error_code overloads keep a failed deletion from throwing: the data file is already
    // replaced, so the outcome remains Converted and the reason goes into deleteError.
    std::error_code ec;
    if (rtl::fileExists(oldBackupFile))
        std::filesystem::remove(oldBackupFile, ec); // never read again; harmless if it stays
    ec.clear();
    std::filesystem::remove(oldFile, ec);
    if (ec)
        result.deleteError =
            rtl::ioErrorText(rtl::ioCodeFromErrno(ec.value(), rtl::IoDirection::Writing));
    return result;
}

std::string tooManyToConvertText(const std::filesystem::path& oldFile) {
    return i18n::arg(i18n::translate("store",
                                     "The older data file %1 holds more than 32,768 contacts, "
                                     "more than a data file can address; it is not converted, and "
                                     "both files are kept as they were"),
                     {oldFile.string()});
}

// One contact has a sentence of its own without a number; larger counts are grouped, 1234 as
// "1,234".
std::string importConfirmText(int contactsInUse) {
    if (contactsInUse == 1)
        return i18n::translate("store", "An older Orvandy data file was found. Converting it "
                                        "replaces the contact on file. Convert it now?");
    return i18n::arg(i18n::translate("store", "An older Orvandy data file was found. Converting "
                                              "it replaces the %1 contacts on file. Convert it "
                                              "now?"),
                     {intl::formatThousands(contactsInUse)});
}

std::string oldFileNotDeletedText(const std::string& fileName, const std::string& reason) {
    return i18n::arg(i18n::translate("store", "The older data file was converted, but \"%1\" "
                                              "could not be deleted (%2). Delete it yourself; "
                                              "until then it is offered for conversion again."),
                     {fileName, reason});
}

} // namespace store
