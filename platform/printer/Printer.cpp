#include "platform/printer/Printer.h"

namespace printer {

TPrinter::~TPrinter() = default;
TPrintDialog::~TPrintDialog() = default;

void TPrinter::fail(const char* what) {
    std::string text = "The printer \"" + PrinterName() + "\" " + what;
    const std::string why = lastError();
    if (!why.empty())
        text += ": " + why;
    throw EPrinterError(text);
}

void TPrinter::BeginDoc() {
    if (printing_)
        fail("is already printing a job");
    if (!startJob())
        fail("could not start the print job");
    printing_ = true;
    pageNumber_ = 1;
}

void TPrinter::NewPage() {
    if (!printing_)
        fail("has no print job open");
    if (!startPage()) {
        Abort();
        fail("could not start a new page");
    }
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    if (!printing_)
        fail("has no print job open");
    printing_ = false;
    if (!finishJob())
        fail("did not accept the print job");
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    printing_ = false;
    abortJob();
}

} // namespace printer
