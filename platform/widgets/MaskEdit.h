#pragma once
// TMaskEdit: a one-line edit governed by an edit mask (see MaskEngine.h for the
// notation). While it has the focus it shows the entry template, "_" for each
// unfilled place, and the caret stands on entry positions only. Leaving it after
// a change with a required place unfilled is refused: a beep, the focus back on
// that place (its tab page brought to the front, when it was left by changing
// page), and "Invalid input value.  Use escape key to abandon changes" in the
// error report. Escape restores the text it had when the focus came in.
// Without a mask it is a plain edit. Either way it takes only characters that
// have a Windows-1252 code.

#include "platform/mask/MaskEngine.h"

#include <QLineEdit>
#include <QValidator>
#include <optional>
#include <string>

// Refuses any text holding a character without a Windows-1252 code.
class AnsiValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // "" makes a plain edit. The characters held are kept as MaskEngine::setMask
    // describes; setting the mask in force changes nothing.
    void setEditMask(const QString& mask);
    QString editMask() const;
    // The text as stored: literals included, blanks for unfilled places, the
    // digits of each group together; without a mask the edit's text. It is
    // always the text shown once the user has left the input.
    QString maskText() const;
    // Lays a stored text into the mask (or, without one, shows it as it is).
    // A text the mask cannot hold without losing a character (letters, other
    // separators, too many digits, bytes from a foreign file) is shown and
    // given back as it is stored until the user edits it; the first edit lays
    // its digits into the mask. This, not QLineEdit::setText, is how code sets
    // the text of the input.
    void setMaskText(const QString& stored);
    bool isMasked() const;
    // Whether the input shows a stored text as it is rather than in its mask.
    bool showsStoredText() const;

    // The first required place left unfilled, or -1.
    int firstUnfilledRequired() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct State {
        maskedit::MaskEngine engine;
        bool changed = false;
    };

    void showText(bool editing);
    void applyEdit(const maskedit::MaskEngine::Edit& edit);
    void typeText(const QString& text);
    void placeCaret();
    void pasteClipboard();
    void cutSelection();
    void refuseExit(int position);
    size_t selectionFrom() const;
    size_t selectionTo() const;

    State state_;
    State entered_;
    bool reentering_ = false;
    bool templateAfterClick_ = false;
    AnsiValidator* validator_;
};
