#pragma once
// How the main window opens the print form: with plain values in and no view
// of the form's in sight.

#include "store/ContactFile.h"

#include <array>
#include <string>

class QWidget;

// Shows the print form modally over owner and frees it when it closes. file
// is bound to the data file; categoryNames are the main window's category
// names, k at k - 1.
void showPrintForm(QWidget* owner, store::ContactFile& file,
                   const std::array<std::string, 10>& categoryNames);
