#include "forms/Fmprint/PrintPreview.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/printer/QtPrinter.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace printing {

void showPrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(printer::TPrinter&)>& draw) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("dlgPrintPreview"));
    preview.setWindowTitle(QCoreApplication::translate("printing", "Print Preview"));
    // Also called when the user prints from the preview, on the printer chosen
    // in the print dialog it shows then.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) {
                         try {
                             printer::QtPrinter p(*target);
                             draw(p);
                         } catch (const std::exception& e) {
                             dialogs::reportException(e);
                         }
                     });
    dialogs::dialogs().showModal(preview);
}

} // namespace printing
