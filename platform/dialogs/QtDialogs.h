/*
 * Declares the implementation of the Dialogs interface that puts up real boxes. It overrides the
 * same calls as ScriptedDialogs, which answers them from queues, so code that goes through Dialogs
 * need not know which of the two is at work.
 */
#pragma once

#include "platform/dialogs/Dialogs.h"

namespace dialogs {

// Real boxes and dialogs.
class QtDialogs : public Dialogs {
public:
    Result messageDlg(const QString& text, MsgType type, Buttons buttons, bool centred) override;
    void showMessage(const QString& text) override;
    void errorReport(const QString& text) override;
    std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                    const QString& value, int maxLength) override;
    int showModal(QDialog& form) override;
    bool printDialog(QPrinter& printer, int& copies, QWidget* parent) override;
    std::optional<QString> fileDialog(bool save, const QString& title, const QStringList& filters,
                                      const QString& suggested, QWidget* parent) override;
};

} // namespace dialogs
