#include "platform/widgets/Capitals.h"

#include "platform/ansi/Ansi.h"

#include <QLineEdit>
#include <algorithm>

CapitalsValidator::CapitalsValidator(QLineEdit* edit) : AnsiValidator(edit), edit_(edit) {
    accepted_ = edit->text();
    edit->setValidator(this);
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString& text) { accepted_ = text; });
}

QValidator::State CapitalsValidator::validate(QString& input, int& pos) const {
    if (!asIs_) {
        // The text after the caret is what stood after the change before it;
        // what is new runs from the end of the common beginning to the caret.
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        const qsizetype after = input.size() - caret;
        qsizetype start = 0;
        const qsizetype limit =
            std::min(caret, accepted_.size() - std::min(after, accepted_.size()));
        while (start < limit && input[start] == accepted_[start])
            ++start;
        for (qsizetype i = start; i < caret; ++i) {
            const QChar upper = input[i].toUpper();
            if (upper != input[i] && ansi::isAnsi(upper.unicode()))
                input[i] = upper;
        }
    }
    return AnsiValidator::validate(input, pos);
}

void CapitalsValidator::setTextAsIs(const QString& text) {
    asIs_ = true;
    edit_->setText(text);
    asIs_ = false;
}
