#include "forms/Fminput/EditorController.h"

#include "store/Notes.h"

EditorController::EditorController(EditorInput input, EditorResults& results)
    : in_(std::move(input)), results_(results), names_(in_.categoryNames) {}

std::string EditorController::title(const std::string& caption) const {
    return (in_.isNew ? "New - " : "Edit - ") + caption;
}

void EditorController::save(const fields::FieldTexts& t, bool noNotes,
                            const std::vector<std::string>& notesLines) {
    // A contact on file showed its own dates; a new one showed today's.
    ContactRecord copy = fields::recordFromTexts(
        in_.contact, t, in_.isNew ? fields::Dates::Read : fields::Dates::KeepUnchanged);
    if (noNotes) {
        copy.NotesFile.set("");
    } else {
        const int self = in_.isNew ? -1 : in_.recordNo;
        const std::string own = in_.isNew ? std::string() : in_.contact.NotesFile.str();
        const std::string name = store::chooseNotesFileName(
            t[fields::kCaption], own, results_.otherNotesFiles(self), store::notesFileExists);
        store::writeNotes(name, notesLines);
        copy.NotesFile.set(name);
    }
    results_.contactSaved(copy);
    in_.contact = copy;
    // A contact on file keeps the position it was opened at (a damaged file
    // may hold another number in its RecordNo); a new one has its own now.
    if (in_.isNew)
        in_.recordNo = copy.RecordNo;
    in_.isNew = false;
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
    closed_ = true;
    results_.categoryNamesBack(names_);
}
