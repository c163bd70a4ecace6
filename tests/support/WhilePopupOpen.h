#pragma once
// Runs a step while a pop-up menu is open. A menu's exec() holds the test
// until the menu closes, so the step runs from within it, as soon as the menu
// is on the screen (not after a guessed delay), and then closes it.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>

namespace testing_support {

// Watches for the next pop-up menu from construction to destruction; the step
// runs once, on the first one shown.
class WhilePopupOpen {
public:
    explicit WhilePopupOpen(std::function<void(QMenu&)> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            timer_.stop();
            step_(*menu);
            ran_ = true;
            menu->close();
        });
        timer_.start(5);
    }
    // Whether a menu opened and the step ran.
    bool ran() const { return ran_; }

private:
    std::function<void(QMenu&)> step_;
    QTimer timer_;
    bool ran_ = false;
};

} // namespace testing_support
