// The editor's work on the contact: loading the controls, the exit rules, the
// country masks, the notes and the time stamp, Save and Cancel.

#include "forms/Fminput/ContactBinding.h"
#include "forms/Fminput/CountryMasks.h"
#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/Fminput.h"
#include "forms/Fminput/Normalise.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "settings/FormStorage.h"
#include "store/Notes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

std::string bytesOf(const QString& text) {
    return ansi::fromQString(text);
}
QString textOf(const std::string& bytes) {
    return ansi::toQString(bytes);
}

void caretToStart(QLineEdit* edit) {
    edit->setCursorPosition(0);
    edit->deselect();
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

void TfrmInput::setFieldText(TEdit* edit, const std::string& text) {
    edit->setFieldText(textOf(text));
}

void TfrmInput::LoadContactControls() {
    store::Session& s = host_.session();
    const editor::EditorTexts t = editor::textsFromRecord(s.CurrentContact);
    for (size_t k = 0; k < 10; ++k)
        chkCategories[k]->setChecked(t.Categories[k]);
    chkWhitePages->setChecked(t.WhitePages);
    chkYellowPages->setChecked(t.YellowPages);

    setFieldText(edtCaption, t.Caption);
    setFieldText(edtFirstName, t.FirstName);
    setFieldText(edtLastName, t.LastName);
    setFieldText(edtHomeAddress, t.HomeAddress);
    setFieldText(edtApt, t.Apt);
    setFieldText(edtHomeCity, t.HomeCity);
    setFieldText(edtHomeState, t.HomeState);
    setFieldText(edtHomeZip, t.HomeZip);
    setFieldText(edtHomeEmail, t.HomeEmail);
    cbxHomeCountry->setEditText(textOf(t.HomeCountry));
    setFieldText(edtRelation, t.Relation);
    edtBirthday->setText(textOf(t.Birthday));
    setFieldText(edtCompanyName, t.CompanyName);
    setFieldText(edtBusAddress, t.BusAddress);
    setFieldText(edtBusSuite, t.BusSuite);
    setFieldText(edtBusCity, t.BusCity);
    setFieldText(edtBusState, t.BusState);
    setFieldText(edtBusZip, t.BusZip);
    setFieldText(edtBusPhoneExt, t.BusPhoneExt);
    cbxBusCountry->setEditText(textOf(t.BusCountry));
    setFieldText(edtBusEmail, t.BusEmail);
    setFieldText(edtBusWebSite, t.BusWebSite);
    edtLastContactDate->setText(textOf(t.LastContactDate));

    // The phone texts go in only once their countries' masks are set, so each
    // is laid into the mask of its own country.
    ApplyCountryMasks();
    edtBusPhone->setMaskText(textOf(t.BusPhone));
    edtBusFax->setMaskText(textOf(t.BusFax));
    edtHomePhone->setMaskText(textOf(t.HomePhone));

    mmoNotes->clear();
    if (!s.CurrentContact.NotesFile.empty()) {
        try {
            mmoNotes->setPlainText(textOf(store::readNotes(s.CurrentContact.NotesFile.str())));
        } catch (const rtl::EFOpenError& e) {
            dialogs::reportException(e);
        }
    }
}

// ---------------------------------------------------------------------------
// Country masks

void TfrmInput::ApplyCountryMasks() {
    for (TMaskEdit* m : {edtBusPhone, edtBusFax, edtHomePhone})
        m->setEditMask(QString());
    if (const int bus = countryPosition(cbxBusCountry->currentText()); bus >= 0) {
        edtBusPhone->setEditMask(phoneMask(bus));
        edtBusFax->setEditMask(phoneMask(bus));
    }
    if (const int home = countryPosition(cbxHomeCountry->currentText()); home >= 0)
        edtHomePhone->setEditMask(phoneMask(home));
}

void TfrmInput::cbxHomeCountryChange() {
    edtHomePhone->setEditMask(phoneMask(cbxHomeCountry->currentIndex()));
}

void TfrmInput::cbxBusCountryChange() {
    const QString mask = phoneMask(cbxBusCountry->currentIndex());
    edtBusPhone->setEditMask(mask);
    edtBusFax->setEditMask(mask);
}

// ---------------------------------------------------------------------------
// Exit rules

void TfrmInput::edtCaptionExit() {
    const editor::ContactNameSplit split = editor::splitContactName(bytesOf(edtCaption->text()));
    if (split.hasComma) {
        setFieldText(edtLastName, split.lastName);
        setFieldText(edtFirstName, split.firstName);
    } else {
        setFieldText(edtCompanyName, split.companyName);
    }
}

namespace {

void capitalExit(TEdit* edit, size_t kept) {
    const std::string text = ansi::fromQString(edit->text());
    const std::string tidied = editor::capitalFirst(text, kept);
    if (tidied != text)
        edit->setFieldText(ansi::toQString(tidied));
    caretToStart(edit);
}

} // namespace

void TfrmInput::edtFirstNameExit() {
    capitalExit(edtFirstName, 24);
}
void TfrmInput::edtLastNameExit() {
    capitalExit(edtLastName, 30);
}
void TfrmInput::edtHomeCityExit() {
    capitalExit(edtHomeCity, 25);
}
void TfrmInput::edtCompanyNameExit() {
    capitalExit(edtCompanyName, 60);
}
void TfrmInput::edtBusCityExit() {
    capitalExit(edtBusCity, 25);
}
void TfrmInput::edtHomeAddressExit() {
    caretToStart(edtHomeAddress);
}
void TfrmInput::edtHomeEmailExit() {
    caretToStart(edtHomeEmail);
}
void TfrmInput::edtRelationExit() {
    caretToStart(edtRelation);
}
void TfrmInput::edtBusAddressExit() {
    caretToStart(edtBusAddress);
}

// ---------------------------------------------------------------------------
// Notes

void TfrmInput::layoutNotesMemo() {
    const QSize size = nbkInput->currentWidget()->size();
    if (mmoNotes->size() != size)
        mmoNotes->setGeometry(QRect(QPoint(0, 0), size));
    // A memo whose page was never shown has not wrapped its text at its width
    // yet; the lines Save writes must not depend on which pages were visited.
    QResizeEvent resized(mmoNotes->size(), QSize(-1, -1));
    QCoreApplication::sendEvent(mmoNotes, &resized);
}

// Each paragraph is laid out here as the memo lays it out (its font, its text
// options, its viewport less the document margins), so the lines do not depend
// on whether the memo has drawn the paragraph yet.
std::vector<std::string> TfrmInput::notesLines() {
    layoutNotesMemo();
    const QTextDocument* doc = mmoNotes->document();
    const qreal width = mmoNotes->viewport()->width() - 2 * doc->documentMargin();
    std::vector<std::string> lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, doc->defaultFont());
        layout.setTextOption(doc->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        if (layout.lineCount() == 0)
            lines.push_back(bytesOf(text));
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines.push_back(bytesOf(text.mid(line.textStart(), line.textLength())));
        }
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

void TfrmInput::btnDateTimeClick() {
    mmoNotes->insertPlainText(textOf(intl::formatTimeStamp(orvclock::now())));
}

// ---------------------------------------------------------------------------
// Save and Cancel

void TfrmInput::btnExitClick() {
    if (edtCaption->text().isEmpty()) {
        dialogs::dialogs().messageDlg(
            dialogs::programMessage(QStringLiteral("Contact must be entered before saving!")),
            dialogs::MsgType::Error, dialogs::mbOK);
        return;
    }
    edtCaptionExit();
    SaveContactRecord();
    host_.BuildContactList();
    accept();
}

void TfrmInput::SaveContactRecord() {
    store::Session& s = host_.session();
    editor::EditorTexts t;
    for (size_t k = 0; k < 10; ++k)
        t.Categories[k] = chkCategories[k]->isChecked();
    t.WhitePages = chkWhitePages->isChecked();
    t.YellowPages = chkYellowPages->isChecked();
    t.Caption = bytesOf(edtCaption->text());
    t.FirstName = bytesOf(edtFirstName->text());
    t.LastName = bytesOf(edtLastName->text());
    t.HomeAddress = bytesOf(edtHomeAddress->text());
    t.Apt = bytesOf(edtApt->text());
    t.HomeCity = bytesOf(edtHomeCity->text());
    t.HomeState = bytesOf(edtHomeState->text());
    t.HomeZip = bytesOf(edtHomeZip->text());
    t.HomePhone = bytesOf(edtHomePhone->maskText());
    t.HomeEmail = bytesOf(edtHomeEmail->text());
    t.HomeCountry = bytesOf(cbxHomeCountry->currentText());
    t.Relation = bytesOf(edtRelation->text());
    t.Birthday = bytesOf(edtBirthday->text());
    t.CompanyName = bytesOf(edtCompanyName->text());
    t.BusAddress = bytesOf(edtBusAddress->text());
    t.BusSuite = bytesOf(edtBusSuite->text());
    t.BusCity = bytesOf(edtBusCity->text());
    t.BusState = bytesOf(edtBusState->text());
    t.BusZip = bytesOf(edtBusZip->text());
    t.BusPhone = bytesOf(edtBusPhone->maskText());
    t.BusPhoneExt = bytesOf(edtBusPhoneExt->text());
    t.BusFax = bytesOf(edtBusFax->maskText());
    t.BusCountry = bytesOf(cbxBusCountry->currentText());
    t.BusEmail = bytesOf(edtBusEmail->text());
    t.BusWebSite = bytesOf(edtBusWebSite->text());
    t.LastContactDate = bytesOf(edtLastContactDate->text());

    // Everything is built on a copy: a failure below leaves the current
    // contact, and a new contact's newness, as they were.
    ContactRecord copy = editor::recordFromTexts(s.CurrentContact, t);

    if (mmoNotes->document()->isEmpty()) {
        copy.NotesFile.set("");
    } else {
        const int self = s.NewContact ? -1 : s.CurrentRecordNo;
        const std::string own = s.NewContact ? std::string() : s.CurrentContact.NotesFile.str();
        const std::string name = store::chooseNotesFileName(
            t.Caption, own, store::otherNotesFiles(s.ContactFile, self), store::notesFileExists);
        store::writeNotes(name, notesLines());
        copy.NotesFile.set(name);
    }

    if (s.NewContact)
        s.ContactFile.appendContact(copy);
    else
        s.ContactFile.writeContact(s.CurrentRecordNo, copy);

    s.CurrentContact = copy;
    s.NewContact = false;
}

void TfrmInput::btnCancelClick() {
    reject();
}

void TfrmInput::done(int result) {
    if (!closed_) {
        closed_ = true;
        try {
            strInput->save();
        } catch (const std::exception& e) {
            dialogs::reportException(e);
        }
        FormClose();
    }
    QDialog::done(result);
}

void TfrmInput::FormClose() {
    for (int k = 1; k <= 10; ++k)
        host_.setCategoryName(k, chkCategories[static_cast<size_t>(k - 1)]->text());
}
