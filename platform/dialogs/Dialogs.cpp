/*
 * Keeps the one dialog implementation in force and builds the fixed captions and message texts
 * shown through it. reportException asks dialogs() anew at each call, so a replacement set by
 * setDialogs receives error reports too.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/QtDialogs.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QStringList>

namespace dialogs {
namespace {
Dialogs* current = nullptr;
} // namespace

QString captionOf(MsgType type) {
    switch (type) {
    case MsgType::Warning:
        return QCoreApplication::translate("dialogs", "Warning");
    case MsgType::Error:
        return QCoreApplication::translate("dialogs", "Error");
    case MsgType::Information:
        return QCoreApplication::translate("dialogs", "Information");
    case MsgType::Confirmation:
        return QCoreApplication::translate("dialogs", "Confirm");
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
    // Built on first need. After setDialogs(nullptr) the next call comes back to this same static
    // object.
    if (!current) {
        static QtDialogs qt;
        current = &qt;
    }
    return *current;
}

// Only the pointer is kept: the caller owns the object and must reset it before destroying it.
void setDialogs(Dialogs* d) {
    current = d;
}

void reportException(const std::exception& e) {
    dialogs().errorReport(QString::fromStdString(rtl::reportText(e)));
}

} // namespace dialogs
