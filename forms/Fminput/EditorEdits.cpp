#include "forms/Fminput/EditorEdits.h"

#include "platform/ansi/Ansi.h"
#include "platform/widgets/Capitals.h"
#include "platform/widgets/MaskEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace {

constexpr int kNoLimit = 32767;

bool allAnsi(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar ch) { return ansi::isAnsi(ch.unicode()); });
}

QString ansiOnly(const QString& text) {
    QString out;
    for (QChar ch : text)
        if (ansi::isAnsi(ch.unicode()))
            out += ch;
    return out;
}

} // namespace

TEdit::TEdit(int limit, bool capitals, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    if (capitals)
        capitals_ = new CapitalsValidator(this);
    else
        setValidator(new AnsiValidator(this));
    setMaxLength(limit_ > 0 ? limit_ : kNoLimit);
    connect(this, &QLineEdit::textChanged, this, [this] { keepLimit(); });
}

void TEdit::setFieldText(const QString& text) {
    if (limit_ > 0)
        setMaxLength(std::max<int>(limit_, static_cast<int>(text.size())));
    if (capitals_)
        capitals_->setTextAsIs(text);
    else
        setText(text);
    // A line edit scrolls to keep its caret in view; set here, the caret
    // would stand at the end and a long text show its end only.
    if (!hasFocus())
        setCursorPosition(0);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Left for another control, the field shows the start of its text, as it
    // did before the focus came in (Tab selected it all, the caret at its
    // end). Another window or a menu taking the focus leaves it as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

// A text longer than the limit may be kept and shortened, never lengthened.
void TEdit::keepLimit() {
    if (limit_ > 0)
        setMaxLength(std::max<int>(limit_, static_cast<int>(text().size())));
}

TNotesMemo::TNotesMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TNotesMemo::keyPressEvent(QKeyEvent* event) {
    if (!allAnsi(event->text())) {
        event->accept();
        return;
    }
    // Shift+Enter would put a line separator inside a paragraph; here every
    // line break is a paragraph's end, as in the notes file.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TNotesMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (!allAnsi(event->commitString())) {
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(ansiOnly(event->commitString()), event->replacementStart(),
                                 event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&filtered);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TNotesMemo::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        insertPlainText(ansiOnly(source->text()));
}
