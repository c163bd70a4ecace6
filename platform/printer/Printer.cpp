/*
 * Keeps the state of a print job and leaves the device work to the virtual hooks. BeginDoc opens a
 * job, NewPage and EndDoc need one open, and a refusal by a hook becomes an EPrinterError through
 * fail, with lastError() added when it has text.
 */
#include "platform/printer/Printer.h"

#include "platform/i18n/Translate.h"

namespace printer {

TPrinter::~TPrinter() = default;
TPrintDialog::~TPrintDialog() = default;

// what is named with I18N_NOOP("printer", ...): what the printer did or did
// not do, the printer's name before it.
void TPrinter::fail(const char* what) {
    std::string text = i18n::arg(i18n::translate("printer", "The printer \"%1\" %2"),
                                 {PrinterName(), i18n::translate("printer", what)});
    const std::string why = lastError();
    if (!why.empty())
        text = i18n::arg(i18n::translate("printer", "%1: %2"), {text, why});
    throw EPrinterError(text);
}

void TPrinter::BeginDoc() {
    if (printing_)
        fail(I18N_NOOP("printer", "is already printing a job"));
    if (!startJob())
        fail(I18N_NOOP("printer", "could not start the print job"));
    printing_ = true;
    pageNumber_ = 1;
}

void TPrinter::NewPage() {
    if (!printing_)
        fail(I18N_NOOP("printer", "has no print job open"));
    if (!startPage()) {
        // Must come before fail, which throws: otherwise the job would stay open.
        Abort();
        fail(I18N_NOOP("printer", "could not start a new page"));
    }
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    if (!printing_)
        fail(I18N_NOOP("printer", "has no print job open"));
    // Cleared before the hook runs, so after a refused job BeginDoc can start another.
    printing_ = false;
    if (!finishJob())
        fail(I18N_NOOP("printer", "did not accept the print job"));
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    printing_ = false;
    abortJob();
}

} // namespace printer
