// The contact information sheet: what the controls hold, printed through the
// print dialog or shown in the print preview. Nothing in the editor or the
// data file changes.

#include "forms/Fminput/Fminput.h"
#include "forms/Fmprint/ContactSheet.h"
#include "forms/Fmprint/PrintPreview.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/printer/QtPrinter.h"

#include <QCheckBox>
#include <QPrinter>

printing::ContactSheetInput TfrmInput::contactSheet() {
    std::array<std::string, 10> captions;
    for (int k = 1; k <= 10; ++k)
        captions[static_cast<size_t>(k - 1)] = ansi::fromQString(category(k)->text());
    // The extras as the "More" page has edited them, as the other lines print
    // the controls as they stand.
    return printing::sheetInput(controlTexts(), captions, notesLines(), controller_.extras());
}

QPrinter& TfrmInput::sheetPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TfrmInput::mniPrintClick() {
    const printing::ContactSheetInput sheet = contactSheet();
    printer::QtPrintDialog dlgPrint(sheetPrinter(), this);
    printer::QtPrinter p(sheetPrinter());
    printing::printContactSheet(dlgPrint, p, sheet);
}

void TfrmInput::mniPrintPreviewClick() {
    const printing::ContactSheetInput sheet = contactSheet();
    printing::showPrintPreview(this, sheetPrinter(), [&](printer::TPrinter& p) {
        printing::printContactSheetJob(p, sheet);
    });
}
