#pragma once
// The contact editor's state, rules and Save, without a window. The editor is handed
// the contact and the category names, and hands back what it produced as it
// produces it: Save's record (the opener writes it and rebuilds its list) and,
// at close, the category names. Texts are Windows-1252 bytes.

#include "forms/Fminput/EditorFields.h"
#include "store/ContactRecord.h"
#include "store/Duplicates.h"
#include "store/Extras.h"
#include "store/Fields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the window that opens the editor takes back.
class EditorResults {
public:
    virtual ~EditorResults() = default;
    // The notes file names of the other contacts on file; self is the
    // contact's own position (-1 for a new contact).
    virtual std::vector<std::string> otherNotesFiles(int self) = 0;
    // Save's record and the contact's extras (the contact store's, beside
    // the record): written at its place, or appended for a new contact
    // (whose RecordNo is then set in record), and taken as the current
    // contact. A failure throws, nothing is written, and the editor stays open.
    virtual void contactSaved(ContactRecord& record, const store::Extras& extras) = 0;
    // After the record is written: the list rebuilt. A failure throws and the
    // editor stays open, the contact written all the same.
    virtual void contactListChanged() = 0;
    // At close, after Save or Cancel: the category names as the editor leaves them.
    virtual void categoryNamesBack(const std::array<std::string, 10>& names) = 0;
    // The contact on file that a new contact's record repeats, if any (an
    // opener that keeps no file has none).
    virtual std::optional<store::Duplicate> duplicateOf(const ContactRecord&) {
        return std::nullopt;
    }
};

// The lists of the "More" page.
enum class ExtraList { Phones, Emails, WebSites };

// One type an entry of a list may have: its vCard word and its name in
// English (store::kTypeNames).
using TypeChoice = store::TypeName;

// What the "More" page hands to Save beside the live lists: its texts as
// shown (UTF-8; the anniversary as a short date, or as stored when it is no
// date of ours).
struct MoreTexts {
    std::string title, nickname, anniversary;
};

struct EditorInput {
    ContactRecord contact = zeroRecord(); // the base of Save's record
    store::Extras extras;                 // what the contact has beyond its record
    bool isNew = false;
    int recordNo = 0;
    int startPage = 0; // 0 personal, 1 business, 2 notes
    std::array<std::string, 10> categoryNames;
    // For a new contact: the listing it goes on, the preferred country's
    // place in the country list (-1: none), today as a short date.
    bool yellowPages = false;
    int country = -1;
    std::string today;
};

class EditorController {
public:
    EditorController(EditorInput input, EditorResults& results);

    const EditorInput& input() const { return in_; }
    bool isNew() const { return in_.isNew; }
    int startPage() const { return in_.startPage; }

    // The window's title for the contact name shown.
    std::string title(const std::string& caption) const;
    // The controls' contents for the contact.
    fields::FieldTexts texts() const { return fields::textsFromRecord(in_.contact); }
    // The notes file to show, empty when none.
    std::string notesFile() const { return in_.contact.NotesFile.str(); }
    // The text of the contact's notes file, empty when it has none. A file
    // that cannot be read throws rtl::EFOpenError, naming it.
    std::string notes() const;

    // A new contact's controls: nothing checked but the listing it goes on,
    // the texts empty, both country boxes on the preferred country (none for
    // a place outside their list), both dates today.
    fields::FieldTexts newContactTexts() const;

    // What leaving a field does: the texts it sets (the field itself for a
    // capital, the names or the company for the contact name), and whether the
    // field's caret goes back to its start.
    struct Tidied {
        std::vector<std::pair<size_t, store::RecordText>> texts;
        bool caretToStart = false;
    };
    static Tidied tidy(size_t field, const store::RecordText& text);

    // The phone masks. The phones of a page follow the country box on that
    // page; as a contact opens, a box's text picks the mask of the country so
    // named exactly (same letters and case, no blanks trimmed); as the box
    // changes, its list position does. "" for no mask.
    static std::vector<size_t> phonesOf(size_t countryField);
    static std::string maskFor(std::string_view countryName);
    static std::string maskFor(int position);

    const std::string& categoryName(int k) const { return names_[static_cast<size_t>(k - 1)]; }
    void setCategoryName(int k, std::string name) {
        names_[static_cast<size_t>(k - 1)] = std::move(name);
    }

    // Save: the record built over the contact from the controls' texts, the
    // notes file written (or the name dropped when there are no notes), the
    // record handed back. Everything is built on a copy: a failure before the
    // record is written leaves the contact, and a new contact's newness, as
    // they were. Once it is written the copy is the contact, no longer new,
    // even when the list rebuild after it fails: the next Save writes it in
    // place instead of appending it a second time.
    // The record's values cut to fit their fields keep their whole texts only
    // while the field still holds the cut: the whole text of a field the
    // user changed is dropped. The extras handed back are those edited on
    // the "More" page (see below); an anniversary that is no date throws
    // as a date field does, before anything is written.
    void save(const fields::FieldTexts& texts, bool noNotes,
              const std::vector<std::string>& notesLines, const MoreTexts& more);
    void save(const fields::FieldTexts& texts, bool noNotes,
              const std::vector<std::string>& notesLines) {
        save(texts, noNotes, notesLines, moreTexts());
    }
    // Before Save of a new contact: the warning when the record Save would
    // write repeats the name, a phone or an e-mail address of a contact on file
    // ("<name> is already in Orvandy (...). Save this contact too?"). Editing a
    // contact on file never warns. Throws as Save would for a date that is not
    // one.
    std::optional<std::string> duplicateWarning(const fields::FieldTexts& texts) const;
    // The names go back, once, however the editor closes.
    void close();

    // --- The "More" page: what the contact has beyond its record (UTF-8) ---

    // The extras as edited so far.
    const store::Extras& extras() const { return extras_; }
    // The page's texts as the contact opens.
    MoreTexts moreTexts() const;

    // The mobile: the first phone typed "cell". Typing edits that entry; a
    // contact without one gets a phone typed "cell" at the end of its phones.
    // A text without a digit or a letter (an unfilled mask) is no number:
    // Save leaves such a mobile out.
    std::string mobile() const;
    void setMobile(std::string_view text);
    // The mobile's mask: that of the home country box's country, or when it
    // names none of the list, the business box's ("" for none).
    static std::string mobileMask(std::string_view homeCountry, std::string_view busCountry);

    // The types offered for the entries of a list, in the order shown.
    static std::vector<TypeChoice> typeChoices(ExtraList list);
    // The entries of a list as the page shows them; the phones without the mobile.
    std::vector<store::TypedValue> entries(ExtraList list) const;
    // An entry as its list reads: the value, then its types' names in
    // brackets ("+44 20 7946 0958 (work, fax)"); a type of no choice as written.
    static std::string lineOf(const store::TypedValue& entry);
    // The types of an entry once the user has chosen `chosen` among the
    // list's choices: its types of no choice kept, in their place.
    static std::vector<std::string> withChosenTypes(ExtraList list,
                                                    const std::vector<std::string>& types,
                                                    const std::vector<std::string>& chosen);
    // Adds at the end of the list, or changes the entry at row of entries();
    // false (and nothing changed) for a value of blanks only. Editing the
    // other phones never takes the mobile's place: a phone typed "cell"
    // that would come before it goes after it instead.
    bool addEntry(ExtraList list, std::string_view value, const std::vector<std::string>& chosen);
    bool changeEntry(ExtraList list, size_t row, std::string_view value,
                     const std::vector<std::string>& chosen);
    void removeEntry(ExtraList list, size_t row);

    // The photo: bytes and media type. setPhoto refuses an empty media type
    // (the file is no picture the program can read) and a picture larger
    // than kPhotoLimit, naming the file.
    static constexpr size_t kPhotoLimit = 8u << 20;
    // The bytes of a picture file, at most kPhotoLimit + 1 of them read.
    // Throws rtl::EFOpenError naming a file that cannot be read.
    static std::string readPhotoFile(const std::string& path);
    void setPhoto(std::string bytes, std::string mediaType, const std::string& path);
    void removePhoto();

private:
    std::vector<store::TypedValue>& listOf(ExtraList list);
    const std::vector<store::TypedValue>& listOf(ExtraList list) const;
    // The place in its list of the entry at row of entries().
    size_t placeOf(ExtraList list, size_t row) const;
    // A phone typed "cell" at place would become the mobile: it moves after it.
    void keepMobile(size_t& place);
    // The extras Save hands back: the texts, an empty mobile left out, the
    // whole texts of the fields changed in record dropped.
    store::Extras extrasToSave(const ContactRecord& record, const MoreTexts& more) const;
    std::string anniversaryOf(const std::string& shown) const;

    EditorInput in_;
    EditorResults& results_;
    std::array<std::string, 10> names_;
    bool closed_ = false;
    store::Extras extras_; // in_.extras as the "More" page has edited them
};
