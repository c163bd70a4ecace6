/*
 * Keeps a line edit in step with a mask engine that owns the text while a mask is set. Keys,
 * pastes and menu commands become engine edits, and applyEdit shows the result and places the
 * caret; without a mask the line edit works by itself. state_ holds the engine and whether the
 * user changed anything, and entered_ is its copy from when the field was entered, for Escape to
 * restore. Leaving a changed field with a required position unfilled queues refuseExit, which
 * brings the focus back.
 */
#include "platform/widgets/MaskEdit.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

const char* const kInvalidInput =
    I18N_NOOP("widgets", "Invalid input value.  Use escape key to abandon changes");

bool allAnsi(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        // A surrogate pair is judged as the one character it encodes, and the second half is
        // skipped.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!ansi::isAnsi(ch))
            return false;
    }
    return true;
}

} // namespace

QValidator::State AnsiValidator::validate(QString& input, int&) const {
    // There is no intermediate state: one character outside Windows-1252 makes the whole new text
    // invalid. An empty text is acceptable.
    return allAnsi(input) ? Acceptable : Invalid;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent), validator_(new AnsiValidator(this)) {
    setValidator(validator_);
    // Any edit that reaches the line edit past the engine is undone, so the
    // text shown is always the engine's.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // showText uses setText, which does not emit textEdited, so this cannot call itself.
        if (isMasked())
            showText(hasFocus());
    });
}

QString TMaskEdit::editMask() const {
    return ansi::toQString(state_.engine.mask().notation());
}

bool TMaskEdit::isMasked() const {
    return state_.engine.isMasked();
}

bool TMaskEdit::showsStoredText() const {
    return state_.engine.holdsStoredText();
}

void TMaskEdit::setEditMask(const QString& mask) {
    const std::string notation = ansi::fromQString(mask);
    // Setting the same mask again leaves the text and the caret alone.
    if (notation == state_.engine.mask().notation())
        return;
    // Without a mask typing goes only to the line edit, so the engine's copy may be old; it takes
    // the current text before the mask is applied.
    if (!isMasked())
        state_.engine.setPlainText(ansi::fromQString(text()));
    state_.engine.setMask(notation);
    // Without a mask the line edit's own editing (and its validator) takes
    // over; under one every change goes through the engine.
    setValidator(isMasked() ? nullptr : validator_);
    // A drop would put text into the line edit without asking the engine.
    setAcceptDrops(!isMasked());
    if (isMasked())
        showText(hasFocus());
    else
        setText(ansi::toQString(state_.engine.text()));
}

QString TMaskEdit::maskText() const {
    if (!isMasked())
        return text();
    return ansi::toQString(state_.engine.storedText());
}

void TMaskEdit::setMaskText(const QString& stored) {
    const std::string bytes = ansi::fromQString(stored);
    // A text set by the program is not a user's change, so leaving the field with it unfinished is
    // not refused.
    state_.changed = false;
    if (!isMasked()) {
        state_.engine.setPlainText(bytes);
        setText(stored);
        return;
    }
    state_.engine.setStoredText(bytes);
    // With the focus already here no entry will follow to take the copy, so Escape must return to
    // this new text from now on.
    if (hasFocus())
        entered_ = state_;
    showText(hasFocus());
    setCursorPosition(static_cast<int>(state_.engine.caretAt(0)));
}

int TMaskEdit::firstUnfilledRequired() const {
    const std::optional<size_t> p = state_.engine.firstUnfilledRequired();
    return p ? static_cast<int>(*p) : -1;
}

void TMaskEdit::showText(bool editing) {
    const maskedit::MaskEngine& e = state_.engine;
    const QString shown = ansi::toQString(editing ? e.editText() : e.text());
    // setText moves the caret and drops the selection, so it is avoided when the text is already
    // right.
    if (shown == text())
        return;
    // Read before setText, which would lose them.
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = selectionLength();
    setText(shown);
    if (selLength > 0)
        setSelection(selStart, selLength);
    else
        setCursorPosition(cursor);
}

size_t TMaskEdit::selectionFrom() const {
    // Without a selection both ends are the caret, so the engine gets an empty range.
    return static_cast<size_t>(hasSelectedText() ? selectionStart() : cursorPosition());
}

size_t TMaskEdit::selectionTo() const {
    return static_cast<size_t>(hasSelectedText() ? selectionEnd() : cursorPosition());
}

void TMaskEdit::applyEdit(const maskedit::MaskEngine::Edit& edit) {
    // The flag is only ever set here, never cleared: an edit that changes nothing leaves earlier
    // changes on record. The caret moves in either case.
    if (edit.changed) {
        state_.changed = true;
        showText(true);
    }
    deselect();
    setCursorPosition(static_cast<int>(edit.caret));
}

void TMaskEdit::placeCaret() {
    // Setting the cursor would drop a selection, so one is left as it is.
    if (isMasked() && !hasSelectedText())
        setCursorPosition(
            static_cast<int>(state_.engine.caretAt(static_cast<size_t>(cursorPosition()))));
}

void TMaskEdit::typeText(const QString& typed) {
    for (const QChar ch : typed) {
        const int byte = ansi::fromUnicode(ch.unicode());
        if (byte < 0 || !ch.isPrint())
            continue;
        // The range is read anew for each character: the first replaces the selection, and the
        // next ones go in at the caret applyEdit left.
        applyEdit(state_.engine.type(selectionFrom(), selectionTo(), static_cast<char>(byte)));
    }
}

void TMaskEdit::pasteClipboard() {
    applyEdit(state_.engine.paste(selectionFrom(), selectionTo(),
                                  ansi::fromQString(QApplication::clipboard()->text())));
}

void TMaskEdit::cutSelection() {
    if (!hasSelectedText())
        return;
    // Copied first, since the deletion also drops the selection.
    QApplication::clipboard()->setText(selectedText());
    applyEdit(state_.engine.deleteForward(selectionFrom(), selectionTo()));
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!isMasked()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The line edit's own menu would edit past the mask: this one offers the
    // same commands through it, without undo.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = hasSelectedText();
    QAction* cut = menu->addAction(QCoreApplication::translate("widgets", "Cu&t"), this,
                                   [this] { cutSelection(); });
    cut->setShortcut(QKeySequence::Cut);
    cut->setEnabled(selected);
    QAction* copyAction =
        menu->addAction(QCoreApplication::translate("widgets", "&Copy"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(selected);
    QAction* pasteAction = menu->addAction(QCoreApplication::translate("widgets", "&Paste"), this,
                                           [this] { pasteClipboard(); });
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setEnabled(!QApplication::clipboard()->text().isEmpty());
    QAction* erase =
        menu->addAction(QCoreApplication::translate("widgets", "Delete"), this, [this] {
            // The range is read when the command is chosen, not when the menu opens.
            applyEdit(state_.engine.deleteForward(selectionFrom(), selectionTo()));
        });
    erase->setEnabled(selected);
    menu->addSeparator();
    QAction* all = menu->addAction(QCoreApplication::translate("widgets", "Select All"), this,
                                   [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu->popup(event->globalPos());
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    // Under a mask the order of the tests below matters: Escape and the editing shortcuts come
    // before the plain keys, so that Ctrl+Backspace, for one, is stopped before the Backspace case
    // sees it.
    if (!isMasked()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // With nothing to restore, Escape gets the line edit's ordinary handling. So the first
        // Escape undoes the changes, and a second one is not swallowed here.
        if (state_.engine.text() == entered_.engine.text() &&
            state_.engine.holdsStoredText() == entered_.engine.holdsStoredText() &&
            state_.changed == entered_.changed) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Text and changed flag go back together, so a restored field can be left without being
        // refused. entered_ is kept for another Escape.
        state_ = entered_;
        showText(true);
        setCursorPosition(static_cast<int>(state_.engine.caretAt(0)));
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteClipboard();
        event->accept();
        return;
    }
    if (event == QKeySequence::Cut) {
        cutSelection();
        event->accept();
        return;
    }
    // The line edit's own undo and word deletion would change the text behind
    // the engine's back.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo ||
        event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord ||
        event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteCompleteLine) {
        // Accepted without doing anything, so the key goes no further.
        event->accept();
        return;
    }
    // Without Shift the caret moves from entry position to entry position, so
    // a literal never holds it back.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        const maskedit::MaskEngine& e = state_.engine;
        const size_t at = static_cast<size_t>(cursorPosition());
        std::optional<size_t> to;
        switch (event->key()) {
        case Qt::Key_Left:
            // With a selection, Left goes to its start and Right to its end. Without one, Left
            // stays in place when no entry position comes before the caret.
            to = hasSelectedText() ? e.caretAt(selectionFrom()) : e.previousEntry(at).value_or(at);
            break;
        case Qt::Key_Right:
            to = hasSelectedText() ? e.caretAt(selectionTo()) : e.nextEntry(at);
            break;
        case Qt::Key_Home:
            to = e.caretAt(0);
            break;
        case Qt::Key_End:
            to = e.caretAt(e.text().size());
            break;
        default:
            break;
        }
        // Still empty for any other key, which then goes on to the cases below.
        if (to) {
            deselect();
            setCursorPosition(static_cast<int>(*to));
            event->accept();
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        applyEdit(state_.engine.backspace(selectionFrom(), selectionTo()));
        event->accept();
        return;
    case Qt::Key_Delete:
        applyEdit(state_.engine.deleteForward(selectionFrom(), selectionTo()));
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Control and Meta combinations are commands, even if they carry a text.
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        typeText(typed);
        event->accept();
        return;
    }
    // What is left, such as Shift with an arrow, Copy or Select All, is the line edit's work.
    // Should it change the text after all, the engine's text is put back.
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    if (text() != before)
        showText(true);
    placeCaret();
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!isMasked()) {
        // The committed text is refused as a whole when any of its characters has no Windows-1252
        // code.
        if (!allAnsi(event->commitString())) {
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only finished input reaches the engine; text still being composed is not shown under a mask.
    typeText(event->commitString());
    event->accept();
}

void TMaskEdit::mousePressEvent(QMouseEvent* event) {
    // This must come first: it places the caret by the text the user saw, and only then may the
    // template replace that text.
    QLineEdit::mousePressEvent(event);
    if (templateAfterClick_) {
        templateAfterClick_ = false;
        showText(true);
    }
    placeCaret();
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A drag leaves a selection, which placeCaret does not touch; a plain click ends on an entry
    // position.
    placeCaret();
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
    // Coming back from a message box or another window, or being sent back by
    // a refused exit, is not entering the field anew: Escape still restores
    // the text from before the user's changes.
    const bool entering = !reentering_ && event->reason() != Qt::ActiveWindowFocusReason &&
                          event->reason() != Qt::PopupFocusReason;
    // The flag covers a single return of the focus.
    reentering_ = false;
    // Taken also without a mask, and before anything the user does in the field can alter state_.
    if (entering)
        entered_ = state_;
    QLineEdit::focusInEvent(event);
    if (!isMasked())
        return;
    // A click places the caret in the text the user clicked on; the template
    // replaces it once the click has done so.
    if (event->reason() == Qt::MouseFocusReason) {
        // mousePressEvent follows and shows the template.
        templateAfterClick_ = true;
        return;
    }
    showText(true);
    placeCaret();
}

void TMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // If the focus goes before the click arrives, a later click must not act on the old request.
    templateAfterClick_ = false;
    if (!isMasked())
        return;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        // The user is expected back: the text is shown at rest, but it is neither settled nor
        // checked.
        showText(false);
        return;
    }
    // Read before settle() below, so the decision and the caret position rest on the text as the
    // user left it.
    const int unfilled = firstUnfilledRequired();
    // Left for good: the text comes to rest as it will be stored.
    if (!(state_.changed && unfilled >= 0))
        state_.engine.settle();
    showText(false);
    // An unfinished text the user has not changed may be left, so a field that was loaded that way
    // does not hold the user.
    if (state_.changed && unfilled >= 0) {
        // The refusal waits until the focus has settled, so its message box
        // never opens in the middle of Qt's focus change.
        QMetaObject::invokeMethod(
            this, [this, unfilled] { refuseExit(unfilled); }, Qt::QueuedConnection);
    }
}

void TMaskEdit::refuseExit(int position) {
    QApplication::beep();
    // Left by changing page: the input's page comes back to the front.
    for (QWidget* w = this; w && !w->isWindow(); w = w->parentWidget()) {
        // The walk goes on up to the window, so with pages inside pages each level is brought to
        // the front.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        // A tab widget keeps its pages in a stack of its own, so the page is chosen through the
        // tab widget.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    // The call was queued, so the field may be hidden by now; then there is only the beep and the
    // message.
    if (isVisible()) {
        // setFocus runs focusInEvent, which must not take the unfinished text as the one Escape
        // restores. Cleared again below in case no focus event came.
        reentering_ = true;
        setFocus(Qt::OtherFocusReason);
        reentering_ = false;
        deselect();
        // The caret waits at the first required position still unfilled.
        setCursorPosition(position);
    }
    // Reported last, with the focus already back here. A message box then takes it by a change of
    // window, which focusOutEvent does not refuse again.
    dialogs::reportException(rtl::Exception(i18n::translate("widgets", kInvalidInput)));
}
