/*
 * Shows the program's modal boxes and forms with Qt widgets and turns the user's answer into a
 * plain result. Each call first asks ending(): once the program is closing, it returns at once as
 * cancelled, and message texts go to the standard error. Otherwise the message boxes adapt the
 * text, add translated buttons and run their own event loop until answered. Boxes and layouts live
 * on the stack of the call, so nothing of them outlasts it.
 */
#include "platform/dialogs/QtDialogs.h"

#include "platform/dialogs/Application.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

namespace dialogs {
namespace {

// Message texts separate lines with a carriage return; Qt wants a line feed.
QString displayed(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// A summary's lines put a count after its label with tabs, which line up on a
// terminal; in a proportional font they do not, so such a text is shown as a
// table of its lines, the part after a line's tabs in a column of its own.
QString tabulated(const QString& text) {
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const QString& line : text.split(QLatin1Char('\r'))) {
        // The line is cut at its first tab and the rest trimmed: "Cards\t\t12" gives the cells
        // "Cards" and "12".
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        auto cell = [](const QString& t) {
            // Escaping comes first; done after the blanks were replaced, it would turn each &nbsp;
            // into visible text. Fixed blanks keep indents and runs of spaces, which HTML would
            // fold into one, and an empty cell gets one so that its row keeps its height.
            QString e = t.toHtmlEscaped();
            e.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            return e.isEmpty() ? QStringLiteral("&nbsp;") : e;
        };
        // Headings and rules span both columns, so that a long one does not push the counts away
        // from their labels.
        if (tab < 0)
            html += QStringLiteral("<tr><td colspan=\"2\">") + cell(line) +
                    QStringLiteral("</td></tr>");
        else
            html += QStringLiteral("<tr><td>") + cell(line.left(tab)) +
                    QStringLiteral("</td><td align=\"right\">&nbsp;&nbsp;&nbsp;") +
                    cell(line.mid(tab).trimmed()) + QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table>");
}

QWidget* activeParent() {
    // Null when no window of the program is active; the box then opens without a parent.
    return QApplication::activeWindow();
}

void centreOnScreen(QWidget& w) {
    // The size must be settled before the position is worked out from it.
    w.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracts the window's own middle from that of the free screen area: an 800 by 600 area
        // at the origin and a 400 by 200 window give (399,299) less (199,99), so the corner goes
        // to (200,200).
        w.move(area.center() - w.rect().center());
    }
}

QString tr(const char* text) {
    return QCoreApplication::translate("dialogs", text);
}

// text is named with QT_TRANSLATE_NOOP("dialogs", ...).
QPushButton* addButton(QMessageBox& box, const char* text, QMessageBox::ButtonRole role) {
    const QString caption = tr(text);
    QPushButton* b = box.addButton(caption, role);
    // Screen readers get the caption without its shortcut mark, "Yes" for "&Yes". The copy is
    // needed because remove() changes the string it is called on.
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return b;
}

// While the program ends nothing waits for an answer: a box is not shown, and
// its text, an error's say, goes to the standard error.
bool ending(const QString& text = {}) {
    // True tells the caller to return its cancelled value without showing anything.
    if (!Application::ending())
        return false;
    // Calls without a text end silently. Carriage returns become blanks, since on a terminal each
    // would send the cursor back to overwrite the line.
    if (!text.isEmpty())
        std::fprintf(stderr, "orvandy: %s\n", qPrintable(QString(text).replace(u'\r', u' ')));
    return true;
}

} // namespace

Result QtDialogs::messageDlg(const QString& text, MsgType type, Buttons buttons, bool centred) {
    // None comes back here even when Cancel or No was offered, so callers must not take None for
    // consent.
    if (ending(text))
        return Result::None;
    QMessageBox box(activeParent());
    box.setWindowTitle(captionOf(type));
    // A single tab anywhere switches the whole text to the table form, which needs rich text;
    // other texts only have their line ends changed.
    if (text.contains(QLatin1Char('\t'))) {
        box.setTextFormat(Qt::RichText);
        box.setText(tabulated(text));
    } else {
        box.setText(displayed(text));
    }
    switch (type) {
    case MsgType::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgType::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgType::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgType::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // A button that was not asked for stays null, and the choices below and the comparison after
    // exec() rely on that.
    QPushButton* yes = (buttons & mbYes) ? addButton(box, QT_TRANSLATE_NOOP("dialogs", "&Yes"),
                                                     QMessageBox::YesRole)
                                         : nullptr;
    QPushButton* no = (buttons & mbNo)
                          ? addButton(box, QT_TRANSLATE_NOOP("dialogs", "&No"), QMessageBox::NoRole)
                          : nullptr;
    QPushButton* ok = (buttons & mbOK) ? addButton(box, QT_TRANSLATE_NOOP("dialogs", "&OK"),
                                                   QMessageBox::AcceptRole)
                                       : nullptr;
    QPushButton* cancel =
        (buttons & mbCancel)
            ? addButton(box, QT_TRANSLATE_NOOP("dialogs", "Cancel"), QMessageBox::RejectRole)
            : nullptr;
    // Enter goes to Yes, or to OK when there is no Yes. Escape takes the first offered of Cancel,
    // No and OK: with Yes, No and Cancel, Enter answers Yes and Escape answers Cancel.
    if (yes)
        box.setDefaultButton(yes);
    else if (ok)
        box.setDefaultButton(ok);
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    else if (ok)
        box.setEscapeButton(ok);
    if (centred)
        centreOnScreen(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Must come before the comparisons: buttons not offered are null as well, so in a box with OK
    // alone a null click would match yes and be returned as Yes.
    if (clicked == nullptr)
        return Result::None;
    if (clicked == yes)
        return Result::Yes;
    if (clicked == no)
        return Result::No;
    if (clicked == ok)
        return Result::OK;
    if (clicked == cancel)
        return Result::Cancel;
    return Result::None;
}

void QtDialogs::showMessage(const QString& text) {
    if (ending(text))
        return;
    QMessageBox box(activeParent());
    box.setWindowTitle(QStringLiteral("Orvandy"));
    // Tabs are not laid out as a table here, unlike in messageDlg.
    box.setText(displayed(text));
    box.setDefaultButton(
        addButton(box, QT_TRANSLATE_NOOP("dialogs", "&OK"), QMessageBox::AcceptRole));
    box.exec();
}

void QtDialogs::errorReport(const QString& text) {
    if (ending(text))
        return;
    QMessageBox box(activeParent());
    box.setWindowTitle(QStringLiteral("Orvandy"));
    box.setIcon(QMessageBox::Critical);
    box.setText(displayed(text));
    box.setDefaultButton(
        addButton(box, QT_TRANSLATE_NOOP("dialogs", "OK"), QMessageBox::AcceptRole));
    box.exec();
}

std::optional<QString> QtDialogs::inputBox(const QString& title, const QString& prompt,
                                           const QString& value, int maxLength) {
    if (ending())
        return std::nullopt;
    // The dialog is the parent of the widgets created below and deletes them when it goes out of
    // scope.
    QDialog dlg(activeParent());
    dlg.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dlg);
    auto* label = new QLabel(prompt, &dlg);
    auto* edit = new QLineEdit(value, &dlg);
    // Also cuts the initial value: "abcdef" with a limit of 4 starts as "abcd", and that is what
    // plain confirmation returns.
    edit->setMaxLength(maxLength);
    edit->setAccessibleName(prompt);
    // A shortcut letter marked with & in the prompt moves the focus to the input field.
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    // The standard buttons take their captions from the program's own translations, so they do not
    // depend on Qt's being installed.
    buttons->button(QDialogButtonBox::Ok)->setText(tr(QT_TRANSLATE_NOOP("dialogs", "OK")));
    buttons->button(QDialogButtonBox::Ok)
        ->setAccessibleName(tr(QT_TRANSLATE_NOOP("dialogs", "OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr(QT_TRANSLATE_NOOP("dialogs", "Cancel")));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleName(tr(QT_TRANSLATE_NOOP("dialogs", "Cancel")));
    // The button box only sends signals; without these two connections its buttons would not close
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // Typing replaces the suggested value at once.
    edit->selectAll();
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // May be an empty string, which is an answer and differs from the std::nullopt of a cancelled
    // box.
    return edit->text();
}

int QtDialogs::showModal(QDialog& form) {
    // The form is never run in this case, so callers see the same code as when its user cancels.
    if (ending())
        return QDialog::Rejected;
    return form.exec();
}

bool QtDialogs::printDialog(QPrinter& printer, int& copies, QWidget* parent) {
    if (ending())
        return false;
    QPrintDialog dlg(&printer, parent);
    // On cancel, copies keeps the value the caller passed in.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Has to be read before the reset below. If the user asks for 3, the caller gets 3 and the
    // printer is left at 1; with both at 3, three jobs of three copies would make nine.
    copies = printer.copyCount();
    // The program prints each copy as its own job.
    printer.setCopyCount(1);
    return true;
}

std::optional<QString> QtDialogs::fileDialog(bool save, const QString& title,
                                             const QStringList& filters, const QString& suggested,
                                             QWidget* parent) {
    if (ending())
        return std::nullopt;
    // Qt expects the filters in one string, separated by two semicolons.
    const QString filter = filters.join(QStringLiteral(";;"));
    const QString path = save ? QFileDialog::getSaveFileName(parent, title, suggested, filter)
                              : QFileDialog::getOpenFileName(parent, title, suggested, filter);
    // Qt reports a cancelled file dialog as an empty path.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace dialogs
