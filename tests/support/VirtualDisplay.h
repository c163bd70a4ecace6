#pragma once
// A virtual X display of a test's own (Xvfb), with xdotool to work the real
// program on it as a user does: clicks, and keys typed into the focused
// window through the X server's test extension, as a keyboard sends them.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_support {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether Xvfb and xdotool are installed (scripts/install-deps.sh installs both).
    static bool available();
    bool running() const { return display_.size() > 1; }
    const QString& name() const { return display_; }

    QString xdo(const QStringList& args) const;
    // The first visible window of pid whose title matches, within timeoutMs;
    // empty when none came.
    QString window(qint64 pid, const QString& title, int timeoutMs = 20000) const;
    // How many windows of pid are shown (an open menu is one).
    int shownWindows(qint64 pid) const;
    // The window's title.
    QString title(const QString& window) const;
    void click(const QString& window, int x, int y) const;
    // Gives window the keyboard focus, waits until it has it, then presses
    // the keys ("ctrl+n", "Down Return") there.
    void key(const QString& window, const QString& keys) const;
    // Presses the keys wherever the keyboard is now (an open menu holds it).
    void keyNow(const QString& keys) const;
    // Types text into window.
    void type(const QString& window, const QString& text) const;
    // The environment of a program shown on this display.
    QProcessEnvironment environment() const;

private:
    QProcess server_;
    QString display_;
};

} // namespace testing_support
