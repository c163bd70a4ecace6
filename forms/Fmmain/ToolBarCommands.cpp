// The Options and Tool Bar menus' switches and the tool bar customisation.

#include "forms/Fmmain/Fmmain.h"
#include "platform/widgets/SpeedBar.h"

void TfrmMain::mniButtonHintsClick() {
    mniButtonHints->setChecked(!mniButtonHints->isChecked());
    const bool on = mniButtonHints->isChecked();
    setHint(mniButtonHints,
            on ? QStringLiteral("Turn button hints off") : QStringLiteral("Turn button hints on"));
    setShowHint(on);
}

void TfrmMain::mniExploreClick() {
    if (mniExplore->isChecked())
        return;
    mniExplore->setChecked(true);
    mniStandard->setChecked(false);
    barMain->setOptions(TSpeedBar::sbFlatBtns);
}

void TfrmMain::mniStandardClick() {
    if (mniStandard->isChecked())
        return;
    mniStandard->setChecked(true);
    mniExplore->setChecked(false);
    barMain->setOptions({});
}

void TfrmMain::mniCustomizeClick() {
    barMain->customize();
}
