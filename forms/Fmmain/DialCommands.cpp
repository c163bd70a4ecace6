// The Dial menu's commands and the preferences that set them up.

#include "forms/Fmmain/Fmmain.h"

#include "forms/Fmoption/Preferences.h"

void TfrmMain::btnHomePhoneClick() {
    dialPhone(dial::Phone::Home);
}

void TfrmMain::btnBusPhoneClick() {
    dialPhone(dial::Phone::Business);
}

void TfrmMain::mniMobilePhoneClick() {
    dialPhone(dial::Phone::Mobile);
}

void TfrmMain::dialPhone(dial::Phone phone) {
    // The question before dialling may turn "Local Long Distance" off.
    bool localLongDistance = mniLocalLongDistance->isChecked();
    dialer_.dial(phone, controller_.currentContact(), controller_.currentExtras(),
                 controller_.settings().dial, localLongDistance,
                 controller_.settings().Country.text());
    mniLocalLongDistance->setChecked(localLongDistance);
}

void TfrmMain::mniPreferencesClick() {
    showPreferences(this, controller_);
    // The account may have changed there: it takes effect now.
    applySyncSettings();
}
