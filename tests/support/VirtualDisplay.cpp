/*
 * Starts a private Xvfb server and drives the programs shown on it by running xdotool once per
 * action. The constructor learns the display's name, environment() hands it to child processes,
 * and xdo() runs each command with that environment. Searches return window ids as text, which
 * callers pass back to title(), click(), key() and type().
 */
#include "tests/support/VirtualDisplay.h"

#include "tests/support/WaitUntil.h"

#include <QStandardPaths>
#include <chrono>

namespace testing_support {

VirtualDisplay::VirtualDisplay() {
    // Output nobody reads would fill its pipe and stop the server.
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output with a newline, so "99\n" becomes ":99". The number may come in pieces, hence the
    // loop. If nothing arrives, display_ is just ":" and running() is false.
    QByteArray out;
    while (server_.waitForReadyRead(10000)) {
        out += server_.readAllStandardOutput();
        if (out.contains('\n'))
            break;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
}

VirtualDisplay::~VirtualDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
}

bool VirtualDisplay::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString VirtualDisplay::xdo(const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("xdotool"), args);
    // The exit status is not looked at, so a failed command shows itself to callers only through
    // its output, usually an empty string.
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString VirtualDisplay::window(qint64 pid, const QString& title, int timeoutMs) const {
    QString found;
    waitUntil(
        [&] {
            // --all demands that pid and title both match; xdotool otherwise accepts either. The
            // deadline is checked only between searches, so a slow one can overrun timeoutMs.
            found = xdo({QStringLiteral("search"), QStringLiteral("--all"),
                         QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(pid), QStringLiteral("--name"), title});
            return !found.isEmpty();
        },
        std::chrono::milliseconds(timeoutMs));
    return found.section(QLatin1Char('\n'), 0, 0);
}

int VirtualDisplay::shownWindows(qint64 pid) const {
    const QString found =
        xdo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), QString()});
    // Splitting an empty string still gives one element, so no match needs its own case.
    return found.isEmpty() ? 0 : static_cast<int>(found.split(QLatin1Char('\n')).size());
}

QString VirtualDisplay::title(const QString& window) const {
    return xdo({QStringLiteral("getwindowname"), window});
}

void VirtualDisplay::click(const QString& window, int x, int y) const {
    xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void VirtualDisplay::key(const QString& window, const QString& keys) const {
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    keyNow(keys);
}

void VirtualDisplay::keyNow(const QString& keys) const {
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    // "Down Return" becomes two presses in order, while "ctrl+n" stays one chord.
    args += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    xdo(args);
}

void VirtualDisplay::type(const QString& window, const QString& text) const {
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

QProcessEnvironment VirtualDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Overrides any inherited platform choice, so that a Qt program opens its windows on this X
    // display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

} // namespace testing_support
