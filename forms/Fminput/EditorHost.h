#pragma once
// What the contact editor needs of the window that opens it (the main window):
// the shared session, the category names, and the list rebuild after a save.

#include "store/Session.h"

#include <QString>

class QWidget;

class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual store::Session& session() = 0;
    // The caption of the main window's category menu item k (1 to 10).
    virtual QString categoryName(int k) const = 0;
    virtual void setCategoryName(int k, const QString& name) = 0;
    // The main window's list rebuild for the listing and category shown.
    virtual void BuildContactList() = 0;
    // The window that owns the editor.
    virtual QWidget* hostWindow() = 0;
};
