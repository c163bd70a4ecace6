// The editor's work on the contact: loading the controls, the exit rules, the
// country masks, the notes and the time stamp, Save and Cancel.

#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/Fminput.h"
#include "forms/Fminput/MorePage.h"
#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "settings/FormStorage.h"
#include "store/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

using editor::Control;
using editor::kControls;
using fields::kCaption;

std::string bytesOf(const QString& text) {
    return ansi::fromQString(text);
}
QString textOf(const std::string& bytes) {
    return ansi::toQString(bytes);
}
// A field's text at its control, both ways.
store::RecordText recordTextOf(const QString& text) {
    return store::RecordText::fromBytes(ansi::fromQString(text));
}
QString textOf(const store::RecordText& text) {
    return ansi::toQString(text.bytes());
}

void caretToStart(QLineEdit* edit) {
    edit->setCursorPosition(0);
    edit->deselect();
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

void TfrmInput::setFieldText(TEdit* edit, const store::RecordText& text) {
    edit->setFieldText(textOf(text));
}

void TfrmInput::LoadContactControls() {
    const fields::FieldTexts t = controller_.texts();
    for (size_t n = 0; n < checks_.size(); ++n)
        checks_[n]->setChecked(t.checked[n]);
    for (size_t i = 0; i < kControls.size(); ++i) {
        switch (kControls[i].kind) {
        case Control::Edit:
            setFieldText(edit(i), t[i]);
            break;
        case Control::Country:
            country(i)->setEditText(textOf(t[i]));
            break;
        case Control::DateEdit:
            date(i)->setText(textOf(t[i]));
            break;
        default:
            break;
        }
    }

    // The phone texts go in only once their countries' masks are set, so each
    // is laid into the mask of its own country.
    ApplyCountryMasks();
    for (size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].kind == Control::Phone)
            phone(i)->setMaskText(textOf(t[i]));
    morePage_->load();

    memo()->clear();
    try {
        memo()->setPlainText(textOf(controller_.notes()));
    } catch (const rtl::EFOpenError& e) {
        dialogs::reportException(e);
    }
}

void TfrmInput::prepareNewContact() {
    const fields::FieldTexts t = controller_.newContactTexts();
    for (size_t n = 0; n < checks_.size(); ++n)
        checks_[n]->setChecked(t.checked[n]);
    for (size_t i = 0; i < kControls.size(); ++i) {
        switch (kControls[i].kind) {
        case Control::Edit:
            edit(i)->clear();
            break;
        case Control::Country: {
            // The box is set by its list position, as the user's choice would be.
            QComboBox* c = country(i);
            c->setCurrentIndex(
                c->findText(textOf(t[i]), Qt::MatchExactly | Qt::MatchCaseSensitive));
            break;
        }
        case Control::DateEdit:
            date(i)->setText(textOf(t[i]));
            break;
        default:
            break;
        }
    }
    memo()->clear();
    morePage_->load();
}

// ---------------------------------------------------------------------------
// Country masks

void TfrmInput::ApplyCountryMasks() {
    for (size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].kind == Control::Phone)
            phone(i)->setEditMask(QString());
    for (size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind != Control::Country)
            continue;
        const std::string mask = EditorController::maskFor(bytesOf(country(i)->currentText()));
        if (!mask.empty())
            setPhoneMasks(i, mask);
    }
    setMobileMask();
}

void TfrmInput::countryChange(size_t countryField) {
    setPhoneMasks(countryField, EditorController::maskFor(country(countryField)->currentIndex()));
    setMobileMask();
}

void TfrmInput::setMobileMask() {
    // A country box changing as the window is built comes before the page.
    if (morePage_)
        morePage_->setMobileMask(
            EditorController::mobileMask(bytesOf(country(fields::kHomeCountry)->currentText()),
                                         bytesOf(country(fields::kBusCountry)->currentText())));
}

void TfrmInput::setPhoneMasks(size_t countryField, const std::string& mask) {
    for (const size_t p : EditorController::phonesOf(countryField))
        phone(p)->setEditMask(QString::fromLatin1(mask));
}

// ---------------------------------------------------------------------------
// Exit rules

void TfrmInput::edtCaptionExit() {
    fieldExit(kCaption);
}

void TfrmInput::fieldExit(size_t field) {
    const EditorController::Tidied tidied =
        EditorController::tidy(field, recordTextOf(edit(field)->text()));
    for (const auto& [other, text] : tidied.texts)
        setFieldText(edit(other), text);
    if (tidied.caretToStart)
        caretToStart(edit(field));
}

// ---------------------------------------------------------------------------
// Notes

void TfrmInput::layoutNotesMemo() {
    TNotesMemo* mmoNotes = memo();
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
    const TNotesMemo* mmoNotes = memo();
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
    memo()->insertPlainText(textOf(intl::formatTimeStamp(orvclock::now())));
}

// ---------------------------------------------------------------------------
// Save and Cancel

void TfrmInput::btnExitClick() {
    if (edit(kCaption)->text().isEmpty()) {
        dialogs::dialogs().messageDlg(
            dialogs::programMessage(tr("Contact must be entered before saving!")),
            dialogs::MsgType::Error, dialogs::mbOK);
        return;
    }
    edtCaptionExit();
    if (!confirmNotDuplicate())
        return;
    try {
        SaveContactRecord();
    } catch (...) {
        // A Save whose record was written before the list rebuild failed
        // leaves a contact that is no longer new: the title says so.
        edtCaptionChange();
        throw;
    }
    accept();
}

bool TfrmInput::confirmNotDuplicate() {
    const std::optional<std::string> warning = controller_.duplicateWarning(controlTexts());
    return !warning ||
           dialogs::dialogs().messageDlg(dialogs::programMessage(textOf(*warning)),
                                         dialogs::MsgType::Confirmation,
                                         dialogs::mbYes | dialogs::mbNo) == dialogs::Result::Yes;
}

fields::FieldTexts TfrmInput::controlTexts() {
    fields::FieldTexts t;
    for (size_t n = 0; n < checks_.size(); ++n)
        t.checked[n] = checks_[n]->isChecked();
    for (size_t i = 0; i < kControls.size(); ++i) {
        switch (kControls[i].kind) {
        case Control::Edit:
            t[i] = recordTextOf(edit(i)->text());
            break;
        case Control::Phone:
            t[i] = recordTextOf(phone(i)->maskText());
            break;
        case Control::Country:
            t[i] = recordTextOf(country(i)->currentText());
            break;
        case Control::DateEdit:
            t[i] = recordTextOf(date(i)->text());
            break;
        default:
            break;
        }
    }
    return t;
}

void TfrmInput::SaveContactRecord() {
    const fields::FieldTexts t = controlTexts();
    const bool noNotes = memo()->document()->isEmpty();
    controller_.save(t, noNotes, noNotes ? std::vector<std::string>() : notesLines(),
                     morePage_->texts());
}

void TfrmInput::btnCancelClick() {
    reject();
}

void TfrmInput::done(int result) {
    if (!closed_) {
        closed_ = true;
        chrome::guarded([this] { strInput->save(); });
        FormClose();
    }
    QDialog::done(result);
}

void TfrmInput::FormClose() {
    for (int k = 1; k <= 10; ++k)
        controller_.setCategoryName(k, bytesOf(category(k)->text()));
    controller_.close();
}
