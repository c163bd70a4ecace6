/*
 * Answers dialog calls without a user. Each call first records itself in shown_. Calls that need
 * an answer then take the front entry of their own queue, so answers must be queued before the
 * code under test runs, in the order its boxes appear. An empty queue counts as a cancelled box.
 */
#include "platform/dialogs/ScriptedDialogs.h"

#include <QEventLoop>
#include <QPrinter>

namespace dialogs {

ScriptedDialogs::ScriptedDialogs() : previous_(&dialogs()) {
    // previous_ is set in the initialiser list, before this call replaces the current dialogs, so
    // it holds the object to put back.
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // With nested instances, destroy the newest first, since each puts back the one it found.
    setDialogs(previous_);
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::shownOf(Kind kind) const {
    std::vector<Shown> out;
    for (const Shown& s : shown_)
        if (s.kind == kind)
            out.push_back(s);
    return out;
}

Result ScriptedDialogs::messageDlg(const QString& text, MsgType type, Buttons buttons,
                                   bool centred) {
    shown_.push_back({Kind::Message, captionOf(type), text, buttons, centred});
    if (answers_.empty())
        return Result::None;
    const Result r = answers_.front();
    answers_.pop_front();
    return r;
}

void ScriptedDialogs::showMessage(const QString& text) {
    shown_.push_back({Kind::Plain, QStringLiteral("Orvandy"), text, mbOK, false});
}

void ScriptedDialogs::errorReport(const QString& text) {
    shown_.push_back({Kind::Error, QStringLiteral("Orvandy"), text, mbOK, false});
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& title, const QString& prompt,
                                                 const QString& value, int maxLength) {
    shown_.push_back({Kind::Input, title, prompt, mbOK | mbCancel, false});
    if (inputs_.empty())
        return std::nullopt;
    std::optional<QString> r = std::move(inputs_.front());
    inputs_.pop_front();
    // The limit of a real input field: "abcdef" with maxLength 4 returns "abcd".
    if (r)
        r = r->left(maxLength);
    return r;
}

int ScriptedDialogs::showModal(QDialog& form) {
    shown_.push_back(
        {Kind::Modal, QString::fromLatin1(form.metaObject()->className()), {}, 0, false});
    // Clears any earlier result, so a handler that never closes the form yields 0, the same as a
    // rejection.
    form.setResult(0);
    form.show();
    // Delivers the events that showing the form has queued before the handler touches its widgets.
    QEventLoop idle;
    idle.processEvents();
    if (!modals_.empty()) {
        // Taken off the queue before it runs, so a handler that opens another modal form gets the
        // next handler and not itself.
        auto handler = std::move(modals_.front());
        modals_.pop_front();
        handler(form);
    } else {
        form.reject();
    }
    if (form.isVisible())
        form.hide();
    return form.result();
}

bool ScriptedDialogs::printDialog(QPrinter& printer, int& copies, QWidget* parent) {
    shown_.push_back({Kind::Print, QStringLiteral("Print"), {}, 0, false});
    if (prints_.empty())
        return false;
    const PrintAnswer a = prints_.front();
    prints_.pop_front();
    copies = a.copies;
    if (!a.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a.pdfFile);
    }
    return a.accept;
}

std::optional<QString> ScriptedDialogs::fileDialog(bool save, const QString& title,
                                                   const QStringList& filters,
                                                   const QString& suggested, QWidget* parent) {
    // The buttons field tells the two uses apart: mbOK for a save dialog, 0 for an open one.
    shown_.push_back({Kind::File, title, filters.join(u'\n'), save ? mbOK : 0u, false});
    if (files_.empty())
        return std::nullopt;
    std::optional<QString> r; // swapped out: GCC 12 warns of a moved-from QString in an optional
    r.swap(files_.front());
    files_.pop_front();
    return r;
}

} // namespace dialogs
