#pragma once
// The print preview of both reports: Qt's preview dialog showing the pages
// the printer would get, drawn by the report's own code on a QtPrinter, with
// printing from there.

#include "platform/printer/Printer.h"

#include <functional>

class QPrinter;
class QWidget;

namespace printing {

// Shows the preview of draw (one job) modally, on printer's page settings.
// A failure while drawing (the data file, the printer) goes to the error
// report; the preview then shows a blank page.
void showPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(printer::TPrinter&)>& draw);

} // namespace printing
