#pragma once
// TfrmInput: the contact editor. A menu bar, a tool bar holding the contact's
// display name, and a notebook of four pages: personal and business data, the
// notes, the categories. It loads its controls from the session's current
// contact (or shows what the main window prepared for a new one), tidies
// fields as they are left, and on Save writes the notes file and the record.

#include "forms/Fminput/EditorHost.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QTabWidget;
class TDateEdit;
class TEdit;
class TFormStorage;
class TMaskEdit;
class TNotesMemo;
class TRxSpeedButton;
class TSpeedBar;
class TSpeedItem;

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate; the host's window owns the form.
    explicit TfrmInput(EditorHost& host);
    ~TfrmInput() override;

    // Switches the notebook to the page of that caption ("&Personal", ...).
    void selectPage(const QString& caption);
    // The form's controls in component order.
    std::vector<QWidget*> components() const;

    // --- Handlers ---
    void FormCreate();
    void FormShow();
    void FormClose();
    void nbkInputChange(int index);
    void mniPersonalClick();
    void mniBusinessClick();
    void mniNotesClick();
    void mniCategoriesClick();
    void edtCaptionChange();
    void edtCaptionExit();
    void edtFirstNameExit();
    void edtLastNameExit();
    void edtHomeAddressExit();
    void edtHomeCityExit();
    void edtHomeEmailExit();
    void edtRelationExit();
    void edtCompanyNameExit();
    void edtBusAddressExit();
    void edtBusCityExit();
    void cbxHomeCountryChange();
    void cbxBusCountryChange();
    void btnExitClick();
    void btnCancelClick();
    void chkCategoriesMouseDown(int k, Qt::MouseButton button);
    void btnDateTimeClick();
    void mniExploreClick();
    void mniStandardClick();

    // --- Routines ---
    void LoadContactControls();
    void ApplyCountryMasks();
    void SaveContactRecord();
    QString AskCategoryName(const QString& current);
    void ResetPageCommands();

    // The memo's lines as it shows them, wrapped at its width, without a last
    // empty line: what the notes file receives.
    std::vector<std::string> notesLines();

    // --- Controls, by their names ---
    QFrame* pnlMenu = nullptr;
    TRxSpeedButton *btnFile = nullptr, *btnOptions = nullptr, *btnToolBar = nullptr;
    QMenu *pumFile = nullptr, *pumOptions = nullptr, *pumToolBar = nullptr;
    QAction *mniPersonal = nullptr, *mniBusiness = nullptr, *mniNotes = nullptr,
            *mniCategories = nullptr, *mniN1 = nullptr, *mniCancel = nullptr, *mniSave = nullptr;
    QAction *mniPrint = nullptr, *mniDateTime = nullptr;
    QAction *mniExplore = nullptr, *mniStandard = nullptr;

    TSpeedBar* barInput = nullptr;
    QLabel* lblCaption = nullptr;
    TEdit* edtCaption = nullptr;
    TSpeedItem *btnExit = nullptr, *btnCancel = nullptr, *btnDateTime = nullptr,
               *btnPrint = nullptr;

    QTabWidget* nbkInput = nullptr;

    QLabel *lblFirstName = nullptr, *lblLastName = nullptr, *lblHomeAddress = nullptr,
           *lblApt = nullptr, *lblHomeCity = nullptr, *lblHomeState = nullptr,
           *lblHomeZip = nullptr, *lblHomeCountry = nullptr, *lblHomePhone = nullptr,
           *lblHomeEmail = nullptr, *lblRelation = nullptr, *lblBirthday = nullptr;
    TEdit *edtFirstName = nullptr, *edtLastName = nullptr, *edtHomeAddress = nullptr,
          *edtApt = nullptr, *edtHomeCity = nullptr, *edtHomeState = nullptr, *edtHomeZip = nullptr,
          *edtHomeEmail = nullptr, *edtRelation = nullptr;
    QComboBox* cbxHomeCountry = nullptr;
    TMaskEdit* edtHomePhone = nullptr;
    TDateEdit* edtBirthday = nullptr;

    QLabel *lblCompany = nullptr, *lblBusAddress = nullptr, *lblBusSuite = nullptr,
           *lblBusCity = nullptr, *lblBusState = nullptr, *lblBusZip = nullptr,
           *lblCountry = nullptr, *lblBusPhone = nullptr, *lblBusPhoneExt = nullptr,
           *lblBusFax = nullptr, *lblBusEmail = nullptr, *lblBusWebSite = nullptr,
           *lblLastContact = nullptr;
    TEdit *edtCompanyName = nullptr, *edtBusAddress = nullptr, *edtBusSuite = nullptr,
          *edtBusCity = nullptr, *edtBusState = nullptr, *edtBusZip = nullptr,
          *edtBusPhoneExt = nullptr, *edtBusEmail = nullptr, *edtBusWebSite = nullptr;
    QComboBox* cbxBusCountry = nullptr;
    TMaskEdit *edtBusPhone = nullptr, *edtBusFax = nullptr;
    TDateEdit* edtLastContactDate = nullptr;

    TNotesMemo* mmoNotes = nullptr;

    std::array<QCheckBox*, 10> chkCategories{}; // chkCategories01 .. chkCategories10
    QFrame* bvlCatLine = nullptr;
    QCheckBox *chkWhitePages = nullptr, *chkYellowPages = nullptr;

    // The settings store (section "Input Form").
    std::unique_ptr<TFormStorage> strInput;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolBar();
    void createPages();
    void createPersonalPage(QWidget* page);
    void createBusinessPage(QWidget* page);
    void createNotesPage(QWidget* page);
    void createCategoriesPage(QWidget* page);
    void declareStoredProperties();
    QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                      void (TfrmInput::*handler)());
    // The controls Tab and Enter pass through on the page shown, then the
    // contact name and the notebook's tabs.
    std::vector<QWidget*> tabOrder() const;
    void guarded(void (TfrmInput::*handler)());
    void runExitRule(QObject* control);
    void setFieldText(TEdit* edit, const std::string& text);
    void layoutNotesMemo();

    EditorHost& host_;
    bool shown_ = false;
    bool closed_ = false;
};
