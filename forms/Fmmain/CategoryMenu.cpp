// The Categories menu: narrowing the listing to one category.

#include "forms/Fmmain/Fmmain.h"

#include "platform/ansi/AnsiQt.h"

namespace {
const QString kUserDefined = QStringLiteral("User Defined");
}

QString TfrmMain::categoryName(int k) const {
    return ansi::toQString(controller_.categoryName(k));
}

void TfrmMain::setCategoryName(int k, const QString& name) {
    // Categories count from 1 and mniCat from 0, so category 10 is mniCat[9]. A number outside 1
    // to 10 is dropped here, before it can index past the array.
    if (k < 1 || k > 10)
        return;
    controller_.setCategoryName(k, ansi::fromQString(name));
    mniCat[k - 1]->setText(name);
}

void TfrmMain::mniAllCategoriesClick() {
    controller_.chooseCategory(0);
    ApplyCategoryChoice();
}

void TfrmMain::mniCatClick(int k) {
    controller_.chooseCategory(k);
    ApplyCategoryChoice();
}

void TfrmMain::ApplyCategoryChoice() {
    // ShowCategoryTitle sets one check and removes none, so the old checks have to go first.
    ClearCategoryChecks();
    ShowCategoryTitle();
    BuildContactList();
}

void TfrmMain::ClearCategoryChecks() {
    mniAllCategories->setChecked(false);
    for (QAction* a : mniCat)
        a->setChecked(false);
}

void TfrmMain::ShowCategoryTitle() {
    const std::optional<int> k = controller_.checkedCategory();
    // With no checked category the window keeps its title and, after the clearing, no item is
    // checked.
    if (!k)
        return;
    setWindowTitle(ansi::toQString(controller_.categoryTitle()));
    (*k == 0 ? mniAllCategories : mniCat[static_cast<size_t>(*k - 1)])->setChecked(true);
}

void TfrmMain::btnCategoriesMouseDown(Qt::MouseButton) {
    PrepareCategoryMenu();
}

void TfrmMain::PrepareCategoryMenu() {
    int n = 0;
    for (QAction* a : mniCat) {
        // An item still carrying the default text is hidden and counted; when the count reaches
        // 10, mniBar6 is hidden as well.
        if (a->text() == kUserDefined) {
            a->setVisible(false);
            ++n;
            if (a->isChecked())
                mniAllCategories->setChecked(true);
        } else {
            a->setVisible(true);
        }
    }
    mniBar6->setVisible(n != 10);
}
