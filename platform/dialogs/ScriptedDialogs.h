#pragma once
// Dialogs for tests: every box is recorded and answered from a script, and a
// modal form is handed to a queued handler that drives its widgets.

#include "platform/dialogs/Dialogs.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace dialogs {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Plain, Error, Input, Modal, Print, File };

    struct Shown {
        Kind kind;
        QString title; // caption of a message box, title of an input box, form's class name
        QString text;  // message text, or the input box's prompt
        Buttons buttons = 0;
        bool centred = false;
    };

    // Installs itself as dialogs() for its lifetime.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next message boxes, in order. A box with no answer left
    // gets Result::None (as if closed with Escape) and is still recorded.
    void answer(Result r) { answers_.push_back(r); }
    // The text the next input box returns; std::nullopt cancels it.
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // What the next modal form does while it is "shown": drive its widgets, and
    // usually close it. Without a handler the form is rejected at once.
    void onModal(std::function<void(QDialog&)> handler) { modals_.push_back(std::move(handler)); }
    // The next print dialog: false cancels it. With pdfFile, the user chose to
    // print to that PDF file.
    void answerPrint(bool accept, int copies = 1, QString pdfFile = {}) {
        prints_.push_back({accept, copies, std::move(pdfFile)});
    }
    // The path the next file dialog returns; std::nullopt cancels it.
    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // The shown boxes of one kind.
    std::vector<Shown> shownOf(Kind kind) const;
    void clear() { shown_.clear(); }

    Result messageDlg(const QString& text, MsgType type, Buttons buttons, bool centred) override;
    void showMessage(const QString& text) override;
    void errorReport(const QString& text) override;
    std::optional<QString> inputBox(const QString& title, const QString& prompt,
                                    const QString& value, int maxLength) override;
    int showModal(QDialog& form) override;
    bool printDialog(QPrinter& printer, int& copies, QWidget* parent) override;
    // Recorded with the title and the filters, one a line, as its text.
    std::optional<QString> fileDialog(bool save, const QString& title, const QStringList& filters,
                                      const QString& suggested, QWidget* parent) override;

private:
    struct PrintAnswer {
        bool accept;
        int copies;
        QString pdfFile;
    };
    Dialogs* previous_;
    std::vector<Shown> shown_;
    std::deque<Result> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::function<void(QDialog&)>> modals_;
    std::deque<PrintAnswer> prints_;
    std::deque<std::optional<QString>> files_;
};

} // namespace dialogs
