#pragma once
// TfrmInput: the contact editor. A menu bar, a tool bar holding the contact's
// display name, and a notebook of four pages: personal and business data, the
// notes, the categories; after them a fifth of our own, "More", with what the
// contact has beyond its record (MorePage.h). It loads its controls from the contact handed in (or
// prepares them for a new one), tidies fields as they are left, and on Save
// writes the notes file and hands the record back to the window that opened it.

#include "forms/Fminput/EditorController.h"
#include "forms/Fminput/EditorFields.h"
#include "store/Fields.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPrinter;
class QTabWidget;
class TDateEdit;
class TEdit;
class TFormStorage;
class TMaskEdit;
class TMorePage;
class TNotesMemo;
class TRxSpeedButton;
class TSpeedBar;
class TSpeedItem;

namespace printing {
struct ContactSheetInput;
}

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate on the contact handed in and shows its start page; owner
    // (the opening window) owns the form.
    TfrmInput(QWidget* owner, EditorInput input, EditorResults& results);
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
    void mniMoreClick();
    void edtCaptionChange();
    void edtCaptionExit();
    // The exit rule of the field at that table position, as it is left.
    void fieldExit(size_t field);
    // A country box's choice: the phones of its page take that country's mask.
    void countryChange(size_t countryField);
    void btnExitClick();
    void btnCancelClick();
    void chkCategoriesMouseDown(int k, Qt::MouseButton button);
    void btnDateTimeClick();
    void mniExploreClick();
    void mniStandardClick();
    // The contact information sheet of the controls as they stand, printed or
    // previewed (PrintSheet.cpp).
    void mniPrintClick();
    void mniPrintPreviewClick();
    // Options menu and the fields' right-button menus, after the Windows
    // release's items: the e-mail addresses and the web site handed to the desktop.
    void mniHomeEmailClick();
    void mniBusEmailClick();
    void mniWebSiteClick();

    // --- Routines ---
    void LoadContactControls();
    void ApplyCountryMasks();
    void SaveContactRecord();
    QString AskCategoryName(const QString& current);
    void ResetPageCommands();

    // The memo's lines as it shows them, wrapped at its width, without a last
    // empty line: what the notes file receives.
    std::vector<std::string> notesLines();
    // What the controls hold: texts and check states, unsaved changes included.
    fields::FieldTexts controlTexts();
    // ... and as the contact information sheet prints it.
    printing::ContactSheetInput contactSheet();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, by their names (tests reach them by these object names).
    QFrame* pnlMenu = nullptr;
    TRxSpeedButton *btnFile = nullptr, *btnOptions = nullptr, *btnToolBar = nullptr;
    QMenu *pumFile = nullptr, *pumOptions = nullptr, *pumToolBar = nullptr;
    QAction *mniPersonal = nullptr, *mniBusiness = nullptr, *mniNotes = nullptr,
            *mniCategories = nullptr, *mniN1 = nullptr, *mniCancel = nullptr, *mniSave = nullptr;
    QAction *mniPrint = nullptr, *mniDateTime = nullptr, *mniPrintPreview = nullptr;
    QAction *mniHomeEmail = nullptr, *mniBusEmail = nullptr, *mniWebSite = nullptr;
    QAction *mniExplore = nullptr, *mniStandard = nullptr;
    QAction* mniMore = nullptr;

    TSpeedBar* barInput = nullptr;
    QLabel* lblCaption = nullptr;
    TSpeedItem *btnExit = nullptr, *btnCancel = nullptr, *btnDateTime = nullptr,
               *btnPrint = nullptr;

    QTabWidget* nbkInput = nullptr;
    TMorePage* morePage_ = nullptr;

    // The settings store (section "Input Form").
    std::unique_ptr<TFormStorage> strInput;

    void createMenus();
    // The link items on the right-button menus of their fields, offered while
    // the field is not empty.
    void createLinkCommands();
    void showLinkCommands();
    // Refused links get their reason; nothing is opened then.
    void openLink(const std::string& text, bool email);
    // Yes when the contact may be saved: not new, not on file yet, or the user
    // wants it twice.
    bool confirmNotDuplicate();
    void createToolBar();
    void createPages();
    // The fields of one page of the field table, laid out as it says.
    void createFields(QWidget* page, editor::Page which);
    void createCheckBoxes(QWidget* page);
    void declareStoredProperties();
    // A handler of this window as a command for the window chrome.
    std::function<void()> command(void (TfrmInput::*handler)());
    // The controls Tab and Enter pass through on the page shown, then the
    // contact name and the notebook's tabs.
    std::vector<QWidget*> tabOrder() const;
    void guarded(void (TfrmInput::*handler)());
    void guarded(const std::function<void()>& work);
    void runExitRule(QObject* control);
    void setFieldText(TEdit* edit, const store::RecordText& text);
    void layoutNotesMemo();
    // The phones that follow a country box take that mask ("" none).
    void setPhoneMasks(size_t countryField, const std::string& mask);
    // The mobile takes the mask of the country boxes' texts.
    void setMobileMask();

    // The control of each field shown (null for the others), and every check box.
    std::array<QWidget*, fields::kFieldCount> controls_{};
    std::array<QCheckBox*, fields::kCheckCount> checks_{};
    TEdit* edit(size_t field) const;
    TMaskEdit* phone(size_t field) const;
    TDateEdit* date(size_t field) const;
    QComboBox* country(size_t field) const;
    TNotesMemo* memo() const;
    QCheckBox* category(int k) const;     // k = 1 to 10
    QCheckBox* check(size_t field) const; // a field of one check box

    // A new contact's controls, as the controller has them.
    void prepareNewContact();

    EditorController controller_;
    // dlgPrint's printer: the one chosen stays chosen while the editor is open.
    std::unique_ptr<QPrinter> printer_;
    QPrinter& sheetPrinter();
    bool shown_ = false;
    bool closed_ = false;
};
