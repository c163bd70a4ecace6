#pragma once
// TfrmExport: what the File menu's Export Contacts asks before the file
// dialog: all contacts or only those of the list shown, and the format.

#include "interchange/Interchange.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

class TfrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(QWidget* parent = nullptr);

    bool listShownOnly() const;
    interchange::Format format() const;

private:
    QRadioButton *radAllContacts = nullptr, *radListShown = nullptr;
    QComboBox* cbxFormat = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
};
