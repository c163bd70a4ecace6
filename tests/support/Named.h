#pragma once
// Tests reach a window's controls as a user's tools do: by object name.

#include <QObject>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace testing_support {

// Thrown once a missing control is reported: Google Test ends the test that
// named it there and goes on with the next, where going on with a null
// pointer would end the whole test program.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a failure names the window: its title, else its object name, else its class.
inline std::string windowName(const QObject& root) {
    const auto* widget = qobject_cast<const QWidget*>(&root);
    if (widget && !widget->windowTitle().isEmpty())
        return widget->windowTitle().toStdString();
    if (!root.objectName().isEmpty())
        return root.objectName().toStdString();
    return root.metaObject()->className();
}

// The descendant of root of that name and type; a test that names a control
// the window does not have fails there, naming the control and the window.
template <class T> T* named(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found) {
        const std::string what =
            "no control named " + name.toStdString() + " in " + windowName(root);
        ADD_FAILURE() << what;
        throw MissingControl(what);
    }
    return found;
}

// The name of category box k (1 to 10) of the editor.
inline QString categoryBoxName(int k) {
    return QStringLiteral("chkCategories%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The name of the main window's category menu item k (1 to 10).
inline QString categoryItemName(int k) {
    return QStringLiteral("mniCat%1").arg(k, 2, 10, QLatin1Char('0'));
}

} // namespace testing_support
