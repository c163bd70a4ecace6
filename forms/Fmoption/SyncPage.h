#pragma once
// The preferences' page "Sync": the CardDAV account (server, user name,
// password), the address book found on it, and when the window syncs. A
// thin view over SyncPageController; the dialog's Close/Save saves it.

#include "forms/Fmoption/SyncPageController.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class SyncPage : public QWidget {
    Q_OBJECT
public:
    explicit SyncPage(PasswordStore& passwords, QWidget* parent = nullptr);

    // Close/Save; a failure is reported and the dialog closes all the same.
    void save();

    // --- Handlers ---
    void btnFindBooksClick();
    void btnForgetCertificateClick();

protected:
    // The password is read from the secret store when the page is first
    // shown, not whenever the dialog opens.
    void showEvent(QShowEvent* event) override;

private:
    void showBooks();
    void showTrust();

    SyncPageController controller_;
    QLineEdit *edtServer = nullptr, *edtUser = nullptr, *edtPassword = nullptr,
              *edtCertificate = nullptr;
    QComboBox* cmbBook = nullptr;
    QPushButton *btnFindBooks = nullptr, *btnForgetCertificate = nullptr;
    QCheckBox* chkSyncAtStart = nullptr;
    QSpinBox* spnSyncEvery = nullptr;
    QLabel* lblCertificate = nullptr;
    bool showing_ = false;
};
