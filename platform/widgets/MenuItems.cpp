/*
 * Keeps each hint as a property on its action and sets check marks by hand.
 */
#include "platform/widgets/MenuItems.h"

namespace menuitems {

void setHint(QAction* item, const QString& hint) {
    item->setProperty("hint", hint);
}

QString hintOf(const QAction* item) {
    return item->property("hint").toString();
}

void undoAutoCheck(QAction* item) {
    if (item->isCheckable())
        item->setChecked(!item->isChecked());
}

// Call undoAutoCheck on chosen first: Qt's own toggle would make a new choice look already
// checked.
void chooseBarStyle(QAction* chosen, QAction* other, TSpeedBar& bar, TSpeedBar::Options options) {
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    other->setChecked(false);
    bar.setOptions(options);
}

} // namespace menuitems
