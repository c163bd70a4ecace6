#pragma once
// Tests reach a window's controls as a user's tools do: by object name.

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// The descendant of root of that name and type; a test that names a control
// the window does not have fails there.
template <class T> T* named(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no control named " << name.toStdString();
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
