/*
 * Builds the dialog that asks which contacts to export and in which format, and turns the state of
 * its controls into those two answers. The constructor creates and lays out the widgets and
 * connects the buttons to accept and reject; nothing is exported here. Both answers are read
 * straight from the widgets, so the dialog must still exist when they are asked for. One table of
 * formats fills the combo box and also maps the chosen row back to a format.
 */
#include "forms/Fmmain/ExportDialog.h"

#include "forms/chrome/Chrome.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The captions are stored untranslated and only marked for the translators; tr() looks them up
// when the box is filled.
struct FormatChoice {
    const char* caption;
    interchange::Format format;
};
// vCard 3.0 first: the version most programs read.
constexpr FormatChoice kFormats[] = {
    {QT_TRANSLATE_NOOP("TfrmExport", "vCard 3.0"), interchange::Format::VCard30},
    {QT_TRANSLATE_NOOP("TfrmExport", "vCard 4.0"), interchange::Format::VCard40},
    {QT_TRANSLATE_NOOP("TfrmExport", "CSV, Google Contacts layout"),
     interchange::Format::CsvGoogle},
    {QT_TRANSLATE_NOOP("TfrmExport", "CSV, Outlook layout"), interchange::Format::CsvOutlook},
};

} // namespace

TfrmExport::TfrmExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(tr("Export Contacts"));
    chrome::styleWindow(*this);

    auto* contacts = new QGroupBox(tr("Contacts"), this);
    contacts->setObjectName(QStringLiteral("gbxContacts"));
    contacts->setAccessibleName(contacts->title());
    radAllContacts = new QRadioButton(tr("&All contacts"), contacts);
    radAllContacts->setObjectName(QStringLiteral("radAllContacts"));
    // The accessible name is set apart from the caption, which carries an ampersand for the
    // keyboard mnemonic.
    radAllContacts->setAccessibleName(tr("All contacts"));
    radAllContacts->setChecked(true);
    radListShown = new QRadioButton(tr("Only the contacts in the &list shown"), contacts);
    radListShown->setObjectName(QStringLiteral("radListShown"));
    radListShown->setAccessibleName(tr("Only the contacts in the list shown"));
    auto* contactsLayout = new QVBoxLayout(contacts);
    contactsLayout->addWidget(radAllContacts);
    contactsLayout->addWidget(radListShown);

    auto* formatLabel = new QLabel(tr("&Format:"), this);
    formatLabel->setObjectName(QStringLiteral("lblFormat"));
    cbxFormat = new QComboBox(this);
    cbxFormat->setObjectName(QStringLiteral("cbxFormat"));
    cbxFormat->setAccessibleName(tr("Format"));
    // Rows are added in table order, so row i of the box is kFormats[i]. format() relies on this:
    // sorting the box or adding a row elsewhere would return the wrong format.
    for (const FormatChoice& f : kFormats)
        cbxFormat->addItem(tr(f.caption));
    // With the buddy set, the mnemonic of the label moves the focus to the combo box.
    formatLabel->setBuddy(cbxFormat);
    auto* formatRow = new QFormLayout;
    formatRow->addRow(formatLabel, cbxFormat);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAccessibleName(tr("OK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contacts);
    layout->addLayout(formatRow);
    layout->addWidget(buttons);
}

bool TfrmExport::listShownOnly() const {
    return radListShown->isChecked();
}

interchange::Format TfrmExport::format() const {
    // currentIndex() is -1 when no row is selected, so the range is checked before the table is
    // indexed; vCard 3.0 is the fallback.
    const int i = cbxFormat->currentIndex();
    return i >= 0 && i < static_cast<int>(std::size(kFormats)) ? kFormats[i].format
                                                               : interchange::Format::VCard30;
}
