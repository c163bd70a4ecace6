#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/QtDialogs.h"
#include "platform/rtl/Exceptions.h"

#include <QStringList>

namespace dialogs {
namespace {
Dialogs* current = nullptr;
} // namespace

QString captionOf(MsgType type) {
    switch (type) {
    case MsgType::Warning:
        return QStringLiteral("Warning");
    case MsgType::Error:
        return QStringLiteral("Error");
    case MsgType::Information:
        return QStringLiteral("Information");
    case MsgType::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

QString programMessage(const QString& message) {
    return QStringLiteral("Orvandy\r-----------------\r") + message;
}

QString summaryMessage(const QStringList& lines) {
    return QStringLiteral("Orvandy\r ") + QString(57, QLatin1Char('-')) + QLatin1Char('\r') +
           lines.join(QLatin1Char('\r'));
}

Dialogs& dialogs() {
    if (!current) {
        static QtDialogs qt;
        current = &qt;
    }
    return *current;
}

void setDialogs(Dialogs* d) {
    current = d;
}

void reportException(const std::exception& e) {
    dialogs().errorReport(QString::fromStdString(rtl::reportText(e)));
}

} // namespace dialogs
