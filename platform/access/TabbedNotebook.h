#pragma once
// TTabbedNotebook: a tabbed notebook whose page tabs tell assistive technology
// which page is current. Qt reads every tab of a tab bar as not selectable and
// the current one as focused, wherever the focus is, so a screen reader heard
// no current page and a focus that was not there. Here the current tab is the
// selected one, a tab is focused only while the tabs have the focus, and the
// tab list's focused child is that tab then and none otherwise.

#include <QTabBar>
#include <QTabWidget>

// The notebook's tab bar; assistive technology reads it through its own
// interface (the class name is what finds it). Shows no scroll buttons.
class TNotebookTabs : public QTabBar {
    Q_OBJECT
public:
    explicit TNotebookTabs(QWidget* parent);
};

class TTabbedNotebook : public QTabWidget {
    Q_OBJECT
public:
    explicit TTabbedNotebook(QWidget* parent);
};
