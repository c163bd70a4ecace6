#pragma once
// TfrmOptions: the preferences dialog. A tool bar with its one way out,
// "Close/Save Preferences", over a notebook of four pages: the modem's port
// and prefixes, the default country, the phone app and the sync's account.
// A thin view over OptionsController (and SyncPage over its own).

#include "forms/Fmoption/OptionsController.h"
#include "forms/Fmoption/SyncPageController.h"

#include <QDialog>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class SyncPage;
class TFormStorage;
class TSpeedBar;
class TSpeedItem;

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    TfrmOptions(QWidget* owner, OptionsResults& results);
    ~TfrmOptions() override;

    // --- Handlers ---
    void rgpComPortClick(int index);
    void rgpCountryClick(int index);
    void chkDialOutsideLineClick();
    void chkLongDistanceClick();
    void chkAreaCodeClick();
    void chkModemDialClick();
    void btnExitClick();

public slots:
    // Escape: the dialog is left only through Close/Save.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createToolBar();
    void createModemPage(QWidget* page);
    void createCountryPage(QWidget* page);
    void createPhoneAppPage(QWidget* page);
    void declareStoredProperties();
    // The controls show the controller's values.
    void showValues();

    OptionsController controller_;
    DesktopPasswordStore passwords_;
    // Controls, by their names (tests reach them by these object names).
    TSpeedBar* barOptions = nullptr;
    TSpeedItem* btnExit = nullptr;
    QTabWidget* nbkOptions = nullptr;
    QGroupBox* rgpComPort = nullptr;
    QButtonGroup* comPorts_ = nullptr;
    QCheckBox *chkDialOutsideLine = nullptr, *chkLongDistance = nullptr, *chkAreaCode = nullptr,
              *chkModemDial = nullptr, *chkPhoneApp = nullptr;
    QLineEdit *edtDialOutsideLine = nullptr, *edtLongDistance = nullptr, *edtAreaCode = nullptr,
              *edtModemDial = nullptr;
    QGroupBox* rgpCountry = nullptr;
    SyncPage* pgSync = nullptr;
    QButtonGroup* countries_ = nullptr;
    std::unique_ptr<TFormStorage> strOptions;
    bool showing_ = false; // the controls are being set from the controller
    bool shown_ = false;
    bool closing_ = false;
};
