#pragma once
// Capitals for a one-line edit: letters become capitals as the user types,
// pastes or drops them, where the capital has a Windows-1252 code too. A text
// the program puts in stays as it is, so a stored "az" is shown and kept as
// "az" until the user types into it.

#include "platform/widgets/MaskEdit.h"

#include <QString>

class QLineEdit;

class CapitalsValidator : public AnsiValidator {
public:
    // Becomes edit's validator.
    explicit CapitalsValidator(QLineEdit* edit);

    // Only the characters just entered, which end at the caret, are changed.
    State validate(QString& input, int& pos) const override;
    // Sets the edit's text without turning its letters into capitals.
    void setTextAsIs(const QString& text);

private:
    QLineEdit* edit_;
    QString accepted_; // the edit's text before the change being validated
    bool asIs_ = false;
};
