#pragma once
// Every modal box and form goes through this interface, so a test can answer
// it: production uses QtDialogs, tests install ScriptedDialogs.

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;
class QPrinter;

namespace dialogs {

// The kinds of message box; each has its caption and icon.
enum class MsgType { Warning, Error, Information, Confirmation };

// Buttons, combinable.
enum Button : unsigned {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
};
using Buttons = unsigned;

enum class Result { None, OK, Cancel, Yes, No };

// "Warning", "Error", "Information", "Confirm".
QString captionOf(MsgType type);

// A program message: three lines joined by a carriage return.
QString programMessage(const QString& message);

// The same with the longer rule of the backup and restore summaries.
QString summaryMessage(const QStringList& lines);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box of a kind, with its caption and icon. Lines of text are
    // separated by a carriage return. Closing the box any other way than by a
    // button gives Result::None (or Cancel/No when those are offered).
    virtual Result messageDlg(const QString& text, MsgType type, Buttons buttons,
                              bool centred = false) = 0;

    // A plain box titled with the application title, message and OK.
    virtual void showMessage(const QString& text) = 0;

    // The application's default error report: box titled "Orvandy", stop icon,
    // OK; text is shown as given (the caller has added the full stop).
    virtual void errorReport(const QString& text) = 0;

    // An input box; std::nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                            const QString& value, int maxLength) = 0;

    // Runs a form modally and returns its result code (QDialog::DialogCode or
    // the value passed to done()).
    virtual int showModal(QDialog& form) = 0;

    // The print dialog on printer; false when cancelled. copies receives the
    // number of copies asked for.
    virtual bool printDialog(QPrinter& printer, int& copies, QWidget* parent) = 0;

    // The platform's dialog for a file to open (save false) or to save, offering
    // filters ("vCard files (*.vcf *.vcard)"), the first one chosen; suggested
    // names the file it starts on. The path chosen, std::nullopt when cancelled.
    virtual std::optional<QString> fileDialog(bool save, const QString& title,
                                              const QStringList& filters, const QString& suggested,
                                              QWidget* parent) = 0;
};

// The implementation in force. Without setDialogs, a QtDialogs.
Dialogs& dialogs();
void setDialogs(Dialogs* d);

// Shows an exception through the error report, with the full stop rule.
void reportException(const std::exception& e);

} // namespace dialogs
