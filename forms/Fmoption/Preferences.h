#pragma once
// How the main window opens the preferences dialog: its copies come back
// through OptionsResults, and no view of the dialog's is in sight.

#include "forms/Fmoption/OptionsController.h"

class QWidget;

// Shows the preferences modally over owner and frees them when they close.
void showPreferences(QWidget* owner, OptionsResults& results);
