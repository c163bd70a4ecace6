#pragma once
// The editor's fifth page, "More": what the contact has beyond its record. The
// mobile (in its country's mask), title, nickname and anniversary, the photo,
// the other phones, the e-mail addresses and the web sites as lists with their
// types, and the other properties kept from imported cards. A view over the
// editor's controller, which holds the extras and their rules.

#include "forms/Fminput/EditorController.h"

#include <QScrollArea>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDateEdit;
class TMaskEdit;

class TMorePage : public QScrollArea {
    Q_OBJECT
public:
    TMorePage(EditorController& controller, QWidget* parent);

    // The controls as the contact opens (the mobile after its mask is set).
    void load();
    // The mobile takes the mask of the contact's country ("" none).
    void setMobileMask(const std::string& mask);
    // The page's texts for Save.
    MoreTexts texts() const;
    // The controls Tab and Enter pass through, in order.
    std::vector<QWidget*> tabOrder() const;
    // Its first control, where the focus goes as the page is chosen.
    QWidget* firstControl() const;

    // --- Handlers ---
    void edtMobileChange();
    void lstEntriesCurrentChange(ExtraList list);
    void btnAddClick(ExtraList list);
    void btnChangeClick(ExtraList list);
    void btnRemoveClick(ExtraList list);
    void btnPhotoSetClick();
    void btnPhotoRemoveClick();

private:
    // One typed list: its entries, the value and types being entered, and its buttons.
    struct TypedList {
        QListWidget* entries = nullptr;
        QLineEdit* value = nullptr;
        QListWidget* types = nullptr;
        QPushButton *add = nullptr, *change = nullptr, *remove = nullptr;
    };

    void createTypedList(ExtraList list);
    TypedList& typed(ExtraList list) { return lists_[static_cast<size_t>(list)]; }
    const TypedList& typed(ExtraList list) const { return lists_[static_cast<size_t>(list)]; }
    // The list's entries shown afresh, row kept where it can be; the mobile
    // too, which a list's edit may have made.
    void showEntries(ExtraList list, int row);
    void showMobile();
    void showPhoto();
    void enableButtons(ExtraList list);
    std::vector<std::string> chosenTypes(ExtraList list) const;
    // Focus on a control brings it into view.
    bool eventFilter(QObject* watched, QEvent* event) override;

    EditorController& controller_;
    QWidget* content_ = nullptr;
    TMaskEdit* edtMobile = nullptr;
    QLineEdit *edtTitle = nullptr, *edtNickname = nullptr;
    TDateEdit* edtAnniversary = nullptr;
    QLabel* imgPhoto = nullptr;
    QPushButton *btnPhotoSet = nullptr, *btnPhotoRemove = nullptr;
    std::array<TypedList, 3> lists_;
    QListWidget* lstKept = nullptr;
    bool loaded_ = false;
};
