#include "settings/FormStorage.h"

TFormStorage::TFormStorage(QWidget& form, const QString& iniSection)
    : form_(form), section_(iniSection) {}

void TFormStorage::restore() { restored_ = true; }

void TFormStorage::save() {}
