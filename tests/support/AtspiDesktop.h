#pragma once
// A desktop of a test's own for the real program: an X server (Xvfb), a D-Bus
// session whose accessibility bus the program joins, xdotool for its keys and
// windows, and AT-SPI (libatspi) for its controls, found by their accessible
// names as a screen reader finds them.

#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <atspi/atspi.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace testing_support {

// An AT-SPI object, released with the handle.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, Unref>;

inline std::string take(gchar* text) {
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

// A desktop of the test's own: Xvfb, a D-Bus session whose accessibility bus
// the program joins, xdotool for its keys and windows and AT-SPI for its
// controls.
class Desktop {
public:
    Desktop() {
        ::chmod(runtime_.path().c_str(), 0700);
        // Output nobody reads would fill its pipe and stop the writer.
        session_.setStandardErrorFile(QProcess::nullDevice());
        display_ = screen_.name();
        if (!screen_.running())
            return;
        // The session's services (the accessibility bus among them) keep their
        // sockets in a folder of the test's own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                   QString::fromStdString(runtime_.path().string()));
        session_.setProcessEnvironment(env);
        session_.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        bus_ = firstLine(session_);
        if (bus_.isEmpty())
            return;
        // AT-SPI here, and Qt in the program, find the accessibility bus
        // through this session; asking for it first starts it, so that the
        // program finds it running.
        ::setenv("DISPLAY", display_.toLocal8Bit().constData(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_.toLocal8Bit().constData(), 1);
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        atspi_ = atspi_init() >= 0 && atspi_get_a11y_bus() != nullptr && startRegistry();
        atspi_set_timeout(5000, 15000);
    }
    ~Desktop() {
        session_.terminate();
        if (!session_.waitForFinished(5000))
            session_.kill();
    }

    // A desktop ready for the program, or null with why not in whyNot (a
    // tool missing, a service that did not start): the caller skips its test.
    static std::unique_ptr<Desktop> start(std::string& whyNot) {
        for (const char* tool : {"Xvfb", "xdotool", "dbus-daemon"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                whyNot = std::string(tool) + " is missing (scripts/install-deps.sh installs it)";
                return nullptr;
            }
        auto desktop = std::make_unique<Desktop>();
        whyNot = desktop->problem();
        return whyNot.empty() ? std::move(desktop) : nullptr;
    }

    std::string problem() const {
        if (display_.size() < 2)
            return "Xvfb did not start a display";
        if (bus_.isEmpty())
            return "dbus-daemon did not start a session";
        if (!atspi_)
            return "the accessibility bus and its registry did not start (package at-spi2-core)";
        return {};
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                   QString::fromStdString(runtime_.path().string()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        return env;
    }

    QString xdo(const QStringList& args) const { return screen_.xdo(args); }
    // The visible windows of pid whose titles match the pattern, except
    // `except`. (The X server answers, also while the program is busy.)
    QStringList windows(qint64 pid, const QString& pattern, const QString& except = {}) const {
        QStringList found =
            xdo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), pattern})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        found.removeAll(except);
        return found;
    }
    QString window(qint64 pid, const QString& pattern) const {
        return windows(pid, pattern).value(0);
    }
    QString title(const QString& window) const { return screen_.title(window); }
    void key(const QString& window, const QString& keys) const { screen_.key(window, keys); }

    // The program's application object on the accessibility bus.
    Accessible application(qint64 pid) const {
        // Programs that joined since the last look are announced as events.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        Accessible desktop(atspi_get_desktop(0));
        const int n = atspi_accessible_get_child_count(desktop.get(), nullptr);
        for (int i = 0; i < n; ++i) {
            Accessible app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
            if (app && atspi_accessible_get_process_id(app.get(), nullptr) == pid) {
                // Asked afresh every time: windows come and go.
                atspi_accessible_set_cache_mask(app.get(), ATSPI_CACHE_NONE);
                return app;
            }
        }
        return nullptr;
    }

    // The control named name under root, looked for through the program's
    // windows, bars and panels (never into the contact list's lines).
    // (role: of that role only; the menu bar has a "Contacts" too.)
    static Accessible find(AtspiAccessible* root, const std::string& name,
                           AtspiRole role = ATSPI_ROLE_INVALID, int depth = 0) {
        const AtspiRole is = atspi_accessible_get_role(root, nullptr);
        if (depth > 0 && take(atspi_accessible_get_name(root, nullptr)) == name &&
            (role == ATSPI_ROLE_INVALID || is == role))
            return Accessible(static_cast<AtspiAccessible*>(g_object_ref(root)));
        if (depth == 6 || is == ATSPI_ROLE_LIST)
            return nullptr;
        const int n = atspi_accessible_get_child_count(root, nullptr);
        for (int i = 0; i < n; ++i) {
            Accessible child(atspi_accessible_get_child_at_index(root, i, nullptr));
            if (!child)
                continue;
            if (Accessible found = find(child.get(), name, role, depth + 1))
                return found;
        }
        return nullptr;
    }

    // Every text a window shows (its labels' names and texts), a line each.
    static std::string texts(AtspiAccessible* root, int depth = 0) {
        std::string out;
        const std::string name = take(atspi_accessible_get_name(root, nullptr));
        if (depth > 0 && !name.empty())
            out += name + "\n";
        if (atspi_accessible_get_role(root, nullptr) == ATSPI_ROLE_LIST)
            return out; // the contact list's lines are no box's text
        if (AtspiText* text = atspi_accessible_get_text_iface(root)) {
            const std::string shown = take(atspi_text_get_text(text, 0, -1, nullptr));
            if (!shown.empty() && shown != name)
                out += shown + "\n";
            g_object_unref(text);
        }
        const int n = depth < 6 ? atspi_accessible_get_child_count(root, nullptr) : 0;
        for (int i = 0; i < n; ++i)
            if (Accessible child{atspi_accessible_get_child_at_index(root, i, nullptr)})
                out += texts(child.get(), depth + 1);
        return out;
    }

    static bool has(AtspiAccessible* control, AtspiStateType state) {
        AtspiStateSet* states = atspi_accessible_get_state_set(control);
        const bool set = atspi_state_set_contains(states, state);
        g_object_unref(states);
        return set;
    }
    static bool focused(AtspiAccessible* control) { return has(control, ATSPI_STATE_FOCUSED); }
    static bool enabled(AtspiAccessible* control) { return has(control, ATSPI_STATE_ENABLED); }

    // Presses a control (its first action) without waiting for the answer:
    // a command that opens a modal box answers only once the box is closed.
    static void press(AtspiAccessible* control) {
        const auto* object = reinterpret_cast<const AtspiObject*>(control);
        DBusMessage* call = dbus_message_new_method_call(object->app->bus_name, object->path,
                                                         "org.a11y.atspi.Action", "DoAction");
        dbus_int32_t index = 0;
        dbus_message_append_args(call, DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID);
        dbus_message_set_no_reply(call, TRUE);
        dbus_connection_send(atspi_get_a11y_bus(), call, nullptr);
        dbus_connection_flush(atspi_get_a11y_bus());
        dbus_message_unref(call);
    }

private:
    // The registry, which the program announces itself to as it starts, is
    // started here first, so that its start never delays the program's.
    static bool startRegistry() {
        DBusError error;
        dbus_error_init(&error);
        dbus_uint32_t result = 0;
        const bool started = dbus_bus_start_service_by_name(
            atspi_get_a11y_bus(), "org.a11y.atspi.Registry", 0, &result, &error);
        dbus_error_free(&error);
        return started;
    }

    static QString firstLine(QProcess& p) {
        QByteArray out;
        while (!out.contains('\n') && p.waitForReadyRead(10000))
            out += p.readAllStandardOutput();
        return QString::fromLocal8Bit(out).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    VirtualDisplay screen_;
    TempDir runtime_;
    QProcess session_;
    QString display_;
    QString bus_;
    bool atspi_ = false;
};

} // namespace testing_support
