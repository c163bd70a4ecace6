// The Options and Tool Bar menus' switches and the tool bar customisation.

#include "forms/Fmmain/Fmmain.h"
#include "forms/chrome/Chrome.h"
#include "platform/widgets/SpeedBar.h"

void TfrmMain::mniButtonHintsClick() {
    // The item is flipped first, since the hint names what the next click does: with hints now on
    // it reads "Turn button hints off".
    mniButtonHints->setChecked(!mniButtonHints->isChecked());
    const bool on = mniButtonHints->isChecked();
    const QString hint = QString::fromLatin1(on ? QT_TR_NOOP("Turn button hints off")
                                                : QT_TR_NOOP("Turn button hints on"));
    chrome::keepEnglish(*mniButtonHints, "hint", hint);
    chrome::setHint(mniButtonHints, shownKept(hint));
    setShowHint(on);
}

// Explore and Standard are one choice of two. Each handler passes its own item first and the other
// second; Explore adds flat buttons, Standard passes no options.
void TfrmMain::mniExploreClick() {
    chrome::chooseBarStyle(mniExplore, mniStandard, *barMain, TSpeedBar::sbFlatBtns);
}

void TfrmMain::mniStandardClick() {
    chrome::chooseBarStyle(mniStandard, mniExplore, *barMain, {});
}

void TfrmMain::mniCustomizeClick() {
    barMain->customize();
}
