// Print: the print form, over the data file and the category names.

#include "forms/Fmmain/Fmmain.h"

#include "forms/Fmprint/PrintForm.h"

void TfrmMain::mniPrintClick() {
    showPrintForm(this, controller_.dataFile(), controller_.categoryNames());
}
