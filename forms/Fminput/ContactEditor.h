#pragma once
// How another window opens the contact editor: with plain values in, its
// results handed back through EditorResults, and no view of the editor's in
// sight.

#include "forms/Fminput/EditorController.h"

class QWidget;

// Shows the editor modally over owner, on the contact of input, and frees it
// when it closes.
void showContactEditor(QWidget* owner, EditorInput input, EditorResults& results);
