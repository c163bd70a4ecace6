#pragma once
// The editor's own text controls: a one-line edit whose keyboard limit holds
// for typing only and which shows the start of its text while it has not the
// focus, and the notes memo. Both take only characters that have a
// Windows-1252 code.

#include <QLineEdit>
#include <QPlainTextEdit>

class CapitalsValidator;

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    // limit: the characters the keyboard may enter (0: no limit). capitals:
    // letters become capitals as they are typed (not in a text set here).
    TEdit(int limit, bool capitals, QWidget* parent);

    int limit() const { return limit_; }
    // Sets a text of any length: the program may put in more than the user
    // could type (the contact-name rule does), and the user may then shorten it.
    void setFieldText(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void keepLimit();
    int limit_;
    CapitalsValidator* capitals_ = nullptr;
};

class TNotesMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNotesMemo(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
