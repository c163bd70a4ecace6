#pragma once
// The index behind the Find window: every listed contact's searchable texts,
// packed once as they are spelt into one buffer, so that a search as the user
// types is one pass of substring tests that fold case and accents as they go.
// Kept once, the texts also give each match its name and company as shown: a
// full file then costs under 10 MB.

#include "store/ContactRecord.h"
#include "store/Extras.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace store {
class ContactStore;
}

namespace find {

// What was typed, ready to be matched.
struct Query {
    std::vector<std::string> words; // folded, split at blanks
    // Each word's digits when it is written like (a part of) a phone number,
    // else empty: "smith 555" finds a Smith whose phone holds 555.
    std::vector<std::string> wordDigits;
    std::string text; // the folded words joined by single blanks
    // A query that looks like a phone number (digits and phone punctuation
    // only) is matched by its digits against the phones.
    bool phoneLike = false;
    std::string digits;
    // The number without its country code when typed in international form
    // ("+1 602 555 1212" finds "(602) 555-1212").
    std::string national;
};

Query parseQuery(std::string_view typed);

// One found contact, as the Find window lists it.
struct Match {
    int recordNo = 0;
    std::string name;         // LastName, FirstName, as the white pages show it
    std::string_view company; // CompanyName, in the index
    bool whitePages = false;
    bool yellowPages = false;
    uint16_t categories = 0; // bit k - 1 set for category k
    bool inCategory(int k) const { return k >= 1 && k <= 10 && (categories >> (k - 1)) & 1; }
};

class FindIndex {
public:
    // Indexes every record in use that is listed in the white or the yellow
    // pages (a contact in neither is shown nowhere, so there is nothing to find),
    // with the phones (the mobile among them) and e-mail addresses of its
    // extras, when it has any.
    void add(const ContactRecord& r, const store::Extras* extras = nullptr);
    // Orders the entries as the white pages would list them. Call once after
    // the last add.
    void finish();

    // The index of a data file, read through a buffer of its own (the current
    // contact is not touched), with each contact's phones and e-mails from the
    // contact store beside it when there is one. A partial record at the end
    // is left out, as the list leaves it out; a missing file has nothing to
    // find. EInOutError when the file cannot be read, sqlite::Error when the
    // store cannot.
    static FindIndex fromFile(const std::filesystem::path& dataFile,
                              store::ContactStore* contactStore = nullptr);

    size_t size() const { return entries_.size(); }
    Match entry(size_t i) const;

    // The entries matching what was typed, in list order. Every word must occur
    // in the last or first name, the company, a city or an e-mail address
    // (the extras' too); a phone-like query also matches by its digits within
    // a phone (the record's three, the mobile and every other phone). Empty text
    // matches nothing.
    std::vector<uint32_t> find(const Query& query) const;
    std::vector<uint32_t> find(std::string_view typed) const { return find(parseQuery(typed)); }

    // Heap bytes the index holds.
    size_t bytesUsed() const;

private:
    struct Entry {
        uint32_t offset;       // into blob_: texts, then digits
        uint16_t textLength;   // the seven fields, each followed by '\n' (empty ones
                               // too), then the extras' e-mails, each followed by '\n'
        uint16_t digitsLength; // the phones' digits, each followed by ' '
        uint16_t flags;        // bit k - 1 category k; kWhite, kYellow the listings
        int16_t recordNo;
    };
    static constexpr uint16_t kWhite = 1u << 10, kYellow = 1u << 11;
    static constexpr uint16_t kCategoryBits = kWhite - 1;

    // The record's entry, with the extras' e-mails (packed as texts are) and
    // phones' digits (each followed by ' ') after its own.
    void addEntry(const ContactRecord& r, std::string_view extraTexts,
                  std::string_view extraDigits);
    bool matches(const Entry& e, const Query& q) const;
    std::string_view text(const Entry& e) const;
    std::string_view digits(const Entry& e) const;
    // Field k of the entry's texts, in the order add packs them.
    std::string_view field(const Entry& e, int k) const;

    std::string blob_;
    std::vector<Entry> entries_;
};

// The digits of a text, in order ("(602) 555-1212" gives "6025551212").
std::string digitsOf(std::string_view text);

// What the main window must change before it can highlight a match: the listing
// shown, and the category when the contact is not in the one shown (0 is all).
struct Placement {
    bool yellowPages = false;   // the listing to show
    bool switchListing = false; // it is not the one shown now
    bool allCategories = false; // choose "All Categories" first
};
Placement placementFor(const Match& m, bool yellowShown, int categoryShown);
// The same for a contact's record (a contact brought back, say).
Placement placementFor(const ContactRecord& r, bool yellowShown, int categoryShown);

} // namespace find
