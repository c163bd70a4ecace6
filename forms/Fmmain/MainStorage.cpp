#include "forms/Fmmain/Fmmain.h"
#include "settings/FormStorage.h"

void TfrmMain::declareStoredProperties() {
    strMain = std::make_unique<TFormStorage>(*this, QStringLiteral("Main Form"));
}
