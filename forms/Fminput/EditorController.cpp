/*
 * Carries a contact from the input it was opened with to the record and extras handed back on
 * Save, without touching a control. Field texts are tidied one by one through the rules in
 * editor::kControls and then become a record built over in_.contact. Save works on copies and
 * replaces in_ once the opener has taken the record, so a later Save starts from what was last
 * written. The category names travel separately and go back at close.
 */
#include "forms/Fminput/EditorController.h"

#include "forms/Fminput/Normalise.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "store/Countries.h"
#include "store/Notes.h"

// names_ and extras_ are copied from in_, not from the moved-from parameter, which relies on in_
// being declared before them.
EditorController::EditorController(EditorInput input, EditorResults& results)
    : in_(std::move(input)), results_(results), names_(in_.categoryNames), extras_(in_.extras) {}

std::string EditorController::notes() const {
    const std::string file = notesFile();
    return file.empty() ? std::string() : store::readNotes(file);
}

fields::FieldTexts EditorController::newContactTexts() const {
    fields::FieldTexts t;
    t.checked[fields::firstCheck(fields::kWhitePages)] = !in_.yellowPages;
    t.checked[fields::firstCheck(fields::kYellowPages)] = in_.yellowPages;
    // A position outside the list, such as -1 or 11, leaves both country boxes empty.
    const std::string country =
        in_.country >= 0 && in_.country < static_cast<int>(store::kCountryNames.size())
            ? store::kCountryNames[static_cast<size_t>(in_.country)]
            : "";
    for (size_t i = 0; i < fields::kFieldCount; ++i) {
        if (editor::kControls[i].kind == editor::Control::Country)
            t[i] = store::RecordText::fromBytes(country);
        else if (editor::kControls[i].kind == editor::Control::DateEdit)
            t[i] = store::RecordText::fromBytes(in_.today);
    }
    return t;
}

EditorController::Tidied EditorController::tidy(size_t field, const store::RecordText& text) {
    using store::RecordText;
    const editor::FieldControl& f = editor::kControls[field];
    Tidied out;
    switch (f.exit) {
    case editor::Exit::ContactName: {
        const editor::ContactNameSplit split = editor::splitContactName(text.bytes());
        if (split.hasComma)
            out.texts = {{fields::kLastName, RecordText::fromBytes(split.lastName)},
                         {fields::kFirstName, RecordText::fromBytes(split.firstName)}};
        else
            out.texts = {{fields::kCompanyName, RecordText::fromBytes(split.companyName)}};
        break;
    }
    case editor::Exit::Capital:
        // A text is returned only when it changed: "john" gives "John", while "Boston" gives none
        // and just sends the caret back.
        if (std::string tidied = editor::capitalFirst(text.bytes(), static_cast<size_t>(f.kept));
            tidied != text.bytes())
            out.texts = {{field, RecordText::fromBytes(tidied)}};
        out.caretToStart = true;
        break;
    case editor::Exit::CaretToStart:
        out.caretToStart = true;
        break;
    case editor::Exit::Stays:
        break;
    }
    return out;
}

std::vector<size_t> EditorController::phonesOf(size_t countryField) {
    std::vector<size_t> phones;
    // The shared page is the link: the business country gives kBusPhone and kBusFax, in field
    // order.
    for (size_t p = 0; p < fields::kFieldCount; ++p)
        if (editor::kControls[p].kind == editor::Control::Phone &&
            editor::kControls[p].page == editor::kControls[countryField].page)
            phones.push_back(p);
    return phones;
}

std::string EditorController::maskFor(std::string_view countryName) {
    for (size_t i = 0; i < store::kCountryNames.size(); ++i)
        if (countryName == store::kCountryNames[i])
            return store::kPhoneMasks[i];
    return {};
}

std::string EditorController::maskFor(int position) {
    if (position < 0 || position >= static_cast<int>(store::kPhoneMasks.size()))
        return {};
    return store::kPhoneMasks[static_cast<size_t>(position)];
}

std::string EditorController::title(const std::string& caption) const {
    // In the caption's Windows ANSI.
    return i18n::arg(ansi::fromUtf8(in_.isNew ? i18n::translate("TfrmInput", "New - %1")
                                              : i18n::translate("TfrmInput", "Edit - %1")),
                     {caption});
}

void EditorController::save(const fields::FieldTexts& t, bool noNotes,
                            const std::vector<std::string>& notesLines, const MoreTexts& more) {
    // A contact on file showed its own dates; a new one showed today's.
    ContactRecord copy = fields::recordFromTexts(
        in_.contact, t, in_.isNew ? fields::Dates::Read : fields::Dates::KeepUnchanged);
    // Built before the notes are written, because a bad anniversary throws here and must leave no
    // notes file behind.
    store::Extras extras = extrasToSave(copy, more);
    if (noNotes) {
        copy.NotesFile.set("");
    } else {
        const int self = in_.isNew ? -1 : in_.recordNo;
        const std::string own = in_.isNew ? std::string() : in_.contact.NotesFile.str();
        const std::string name =
            store::chooseNotesFileName(t[fields::kCaption].bytes(), own,
                                       results_.otherNotesFiles(self), store::notesFileExists);
        // The notes go first, so that a failed write stops Save before a record names the file.
        store::writeNotes(name, notesLines);
        copy.NotesFile.set(name);
    }
    results_.contactSaved(copy, extras);
    // Taken after contactSaved, which may have set RecordNo in copy.
    in_.contact = copy;
    in_.extras = std::move(extras);
    extras_ = in_.extras;
    // A contact on file keeps the position it was opened at (a damaged file
    // may hold another number in its RecordNo); a new one has its own now.
    if (in_.isNew)
        in_.recordNo = copy.RecordNo;
    in_.isNew = false;
    // Last, because it may throw: by now the editor already counts the contact as on file.
    results_.contactListChanged();
}

std::optional<std::string> EditorController::duplicateWarning(const fields::FieldTexts& t) const {
    if (!in_.isNew)
        return std::nullopt;
    const std::optional<store::Duplicate> d =
        results_.duplicateOf(fields::recordFromTexts(in_.contact, t));
    if (!d)
        return std::nullopt;
    return store::duplicateMessage(*d);
}

void EditorController::close() {
    if (closed_)
        return;
    // Set before the call, so that a second close, even after the call has thrown, does not hand
    // the names back twice.
    closed_ = true;
    results_.categoryNamesBack(names_);
}
