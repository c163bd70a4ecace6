/*
 * Supplies Qt with an accessible interface for TRxSpeedButton through a factory. The interface
 * works out its state and its single child from the menu's visibility at each query, so nothing
 * has to be kept in step. News travels outwards when the menu's signals raise a state change
 * event, and actions travel inwards as a Space key press sent to the button. The menu is held by a
 * guarded pointer, so once it is deleted the button reports no pop-up and no actions.
 */
#include "platform/access/MenuButtonAccess.h"

#include "platform/widgets/RxSpeedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace accessibility {
namespace {

class MenuButtonAccessible : public QAccessibleWidget {
public:
    explicit MenuButtonAccessible(TRxSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu), menu_(button->dropDownMenu()) {
        // Tell the desktop when the menu opens and closes: the button's state
        // and its children change then.
        if (menu_) {
            // The state in this event marks which flags changed, not their new values, so both are
            // set; the values are read from state().
            const auto changed = [button] {
                QAccessible::State s;
                s.expanded = true;
                s.collapsed = true;
                QAccessibleStateChangeEvent event(button, s);
                QAccessible::updateAccessibility(&event);
            };
            // With the button as context, Qt drops the connection when the button is deleted, so
            // the captured pointer is not used after that.
            QObject::connect(menu_, &QMenu::aboutToShow, button, changed);
            QObject::connect(menu_, &QMenu::aboutToHide, button, changed);
        }
    }

    QString text(QAccessible::Text t) const override {
        const auto* b = static_cast<const TRxSpeedButton*>(widget());
        if (t == QAccessible::Name) {
            const QString name = b->accessibleName();
            // A name set explicitly is returned untouched; only the caption loses its '&'.
            return name.isEmpty() ? QString(b->text()).remove(QLatin1Char('&')) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = menu_ != nullptr;
        s.expanded = open();
        s.collapsed = menu_ && !open();
        s.pressed = static_cast<const TRxSpeedButton*>(widget())->isDown();
        return s;
    }

    // The three child methods all depend on open(), so the count, the child and its index agree.
    int childCount() const override { return open() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && open() ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && open() && child->object() == menu_.data() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return menu_ ? QStringList{showMenuAction(), pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (!menu_ || (action != showMenuAction() && action != pressAction()))
            return;
        // The menu runs its own loop; open it once the caller has its answer.
        QPointer<QWidget> button = widget();
        QTimer::singleShot(0, button, [button] {
            if (!button)
                return;
            // The button's own key handling opens the menu. sendEvent returns after delivery, so
            // the event can live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &press);
        });
    }

private:
    bool open() const { return menu_ && menu_->isVisible(); }
    QPointer<QMenu> menu_;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then with those of its base classes; null lets the
    // search go on.
    if (className == QLatin1String("TRxSpeedButton") && object && object->isWidgetType())
        return new MenuButtonAccessible(static_cast<TRxSpeedButton*>(object));
    return nullptr;
}

} // namespace

void installMenuButtonAccess() {
    // A static local is initialised once, so later calls do not add the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace accessibility
