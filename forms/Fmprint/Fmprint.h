#pragma once
// TfrmPrint: the print form. A tool bar (close, print, preview), the choice of
// listing and category, the one printout, and a list showing what the phone
// list will print. A thin view over PrintController: it shows the
// controller's state and forwards the controls' events to it.

#include "forms/Fmprint/PrintController.h"

#include <QDialog>
#include <QPrinter>
#include <array>
#include <memory>
#include <string>

class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;
class TFormStorage;
class TPickList;
class TSpeedBar;
class TSpeedItem;

class TfrmPrint : public QDialog {
    Q_OBJECT
public:
    // categoryNames: the main window's category names, k at k - 1. file is
    // bound to the data file.
    TfrmPrint(QWidget* owner, store::ContactFile& file,
              const std::array<std::string, 10>& categoryNames);
    ~TfrmPrint() override;

    // --- Handlers ---
    void FormShow();
    void cbxCategoriesChange();
    void radAllCategoriesClick();
    void radWhitePagesClick();
    void radYellowPagesClick();
    void radPhoneListClick();
    void btnExitClick();
    void btnPrintClick();
    void btnPreviewClick();

    const printing::PrintController& controller() const { return controller_; }
    // dlgPrint's printer: the one chosen stays chosen while the form is open.
    QPrinter& printer() { return printer_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // --- Controls, by their names (their object names too) ---
    TSpeedBar* barPrint = nullptr;
    TSpeedItem *btnExit = nullptr, *btnPrint = nullptr, *btnPreview = nullptr;
    QFrame* pnlTop = nullptr;
    QGroupBox *grpContacts = nullptr, *grpPrint = nullptr;
    QRadioButton *radAllCategories = nullptr, *radWhitePages = nullptr, *radYellowPages = nullptr,
                 *radPhoneList = nullptr;
    QComboBox* cbxCategories = nullptr;
    TPickList* lstContacts = nullptr;
    std::unique_ptr<TFormStorage> strPrint;
    QPrinter printer_{QPrinter::HighResolution};

    void createControls();
    void showList();

    printing::PrintController controller_;
    std::array<std::string, 10> categoryNames_;
    bool shown_ = false;
    bool closed_ = false;
};
