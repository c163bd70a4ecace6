// The Options and Tool Bar menus' switches and the tool bar customisation.

#include "forms/Fmmain/Fmmain.h"
#include "platform/widgets/MenuItems.h"
#include "platform/widgets/SpeedBar.h"

void TfrmMain::mniButtonHintsClick() {
    mniButtonHints->setChecked(!mniButtonHints->isChecked());
    const bool on = mniButtonHints->isChecked();
    menuitems::setHint(mniButtonHints, on ? QStringLiteral("Turn button hints off")
                                          : QStringLiteral("Turn button hints on"));
    setShowHint(on);
}

void TfrmMain::mniExploreClick() {
    menuitems::chooseBarStyle(mniExplore, mniStandard, *barMain, TSpeedBar::sbFlatBtns);
}

void TfrmMain::mniStandardClick() {
    menuitems::chooseBarStyle(mniStandard, mniExplore, *barMain, {});
}

void TfrmMain::mniCustomizeClick() {
    barMain->customize();
}
