/*
 * Replaces the accessible interface Qt would give the tab bar. The first TNotebookTabs built
 * installs a factory; when Qt asks for a bar's interface, the factory answers with a
 * NotebookTabsAccessible, whose children are TabAccessible objects made on first request. A tab
 * object holds just the bar and a position and reads the rest live, so nothing needs refreshing
 * when tabs change. The list keeps the ids of its tabs and deletes them when it goes.
 */
#include "platform/access/TabbedNotebook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QPointer>

namespace {

// Stands for a position, not a page: after tabs are inserted or moved, the same object describes
// whichever tab now sits at index_.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // False once the bar is destroyed or has too few tabs; true again if the count grows back past
    // index_.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = index_ == bar_->currentIndex();
        s.focusable = bar_->focusPolicy() != Qt::NoFocus;
        s.focused = s.selected && bar_->hasFocus();
        s.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return s;
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = bar_->tabRect(index_);
        return {bar_->mapToGlobal(r.topLeft()), r.size()};
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = bar_->accessibleTabName(index_);
            // An explicit accessible name wins; otherwise the label loses its mnemonic mark, so
            // "&General" reads as "General".
            return name.isEmpty() ? QString(bar_->tabText(index_)).remove(QLatin1Char('&')) : name;
        }
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(bar_->tabText(index_)).toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return bar_->tabToolTip(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The cast matters: the caller turns the void pointer straight back into a
    // QAccessibleActionInterface, the second base, which lies at another address than the first.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class NotebookTabsAccessible : public QAccessibleWidget {
public:
    explicit NotebookTabsAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Tabs have no QObject whose destruction would make Qt drop them, so they are deleted here by
    // id.
    ~NotebookTabsAccessible() override {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // value() gives 0 for a position not asked for before. Reusing the registered object keeps
        // one identity per position for the client.
        if (const QAccessible::Id id = tabs_.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new TabAccessible(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Role and parent are checked before the downcast, since the caller may pass another
        // widget's interface.
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this)
            return -1;
        return static_cast<const TabAccessible*>(child)->index();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* tab = child(i); tab->rect().contains(x, y))
                return tab;
        return nullptr;
    }
    // The current tab while the tabs have the focus; while a field has it, none.
    QAccessibleInterface* focusChild() const override {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        // A name set on the bar wins. Without a current tab child() would return null, so that
        // case must leave before the call below.
        if (t != QAccessible::Name || !own.isEmpty() || bar()->currentIndex() < 0)
            return own;
        return child(bar()->currentIndex())->text(t);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    mutable QHash<int, QAccessible::Id> tabs_;
};

// Qt tries the object's class name and then those of its base classes. Renaming TNotebookTabs
// without changing this string still compiles, but the interface is no longer found.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TNotebookTabs") && object && object->isWidgetType())
        return new NotebookTabsAccessible(static_cast<QTabBar*>(object));
    return nullptr;
}

} // namespace

TNotebookTabs::TNotebookTabs(QWidget* parent) : QTabBar(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    setUsesScrollButtons(false);
}

TTabbedNotebook::TTabbedNotebook(QWidget* parent) : QTabWidget(parent) {
    // Qt requires the bar to be replaced before the first page is added, hence in the constructor.
    setTabBar(new TNotebookTabs(this));
}
