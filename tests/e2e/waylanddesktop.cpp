/*
 * Turns a libwayland debug log into the windows a client created, with their titles and parents,
 * the activation requests it sent and the window that last got keyboard focus. It also types keys
 * into a GNOME session through Mutter's RemoteDesktop D-Bus service. `start` creates and starts a
 * session and must come before `press`, which sends each keysym as a press and a release. The
 * destructor stops the session.
 */
#include "waylanddesktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace kirvano::e2e {

// Reads the log once, top to bottom. Each request is tied to its window only through requests seen
// earlier in the log, so the order of the log matters.
WaylandLog::WaylandLog(const QString &log)
{
    // An object is "interface@id" in libwayland 1.21 (Debian 12) and
    // "interface#id" in 1.23 (Debian 13), which also names the queue first.
    static const QRegularExpression request(QStringLiteral(R"(-> (\w+)[@#](\d+)\.(\w+)\((.*)\)$)"));
    // Keyboard enter events are incoming lines without "->", so they are only checked on lines
    // that are not requests.
    static const QRegularExpression keyboardEnter(
        QStringLiteral(R"(wl_keyboard[@#]\d+\.enter\(\d+, wl_surface[@#](\d+))"));
    // Collects every object id in the argument text, in order.
    static const QRegularExpression ids(QStringLiteral(R"([@#](\d+))"));
    QHash<int, int> surfaceOfXdgSurface; // xdg_surface id -> wl_surface id
    QHash<int, int> windowOfToplevel;    // xdg_toplevel id -> window index
    QHash<int, int> windowOfSurface;     // wl_surface id -> window index
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = request.match(line.trimmed());
        if (!m.hasMatch()) {
            const QRegularExpressionMatch enter = keyboardEnter.match(line);
            if (enter.hasMatch())
                focused = windowOfSurface.value(enter.captured(1).toInt(), -1);
            continue;
        }
        const QString interface = m.captured(1);
        const int id = m.captured(2).toInt();
        const QString name = m.captured(3);
        const QString args = m.captured(4);
        QList<int> argIds;
        for (auto it = ids.globalMatch(args); it.hasNext();)
            argIds << it.next().captured(1).toInt();
        // The first id is the new xdg_surface and the second its wl_surface, e.g. ids 12 and 10
        // record 12 -> 10.
        if (name == QLatin1String("get_xdg_surface") && argIds.size() == 2) {
            surfaceOfXdgSurface[argIds[0]] = argIds[1];
        } else if (interface == QLatin1String("xdg_surface") && name == QLatin1String("get_toplevel")) {
            // The new window's index is its position in `windows`, so indices follow creation
            // order.
            windows.append(Window{});
            windowOfToplevel[argIds.value(0)] = int(windows.size()) - 1;
            windowOfSurface[surfaceOfXdgSurface.value(id)] = int(windows.size()) - 1;
        } else if (interface == QLatin1String("xdg_toplevel") && windowOfToplevel.contains(id)) {
            Window &w = windows[windowOfToplevel[id]];
            if (name == QLatin1String("set_title"))
                w.title = args.mid(1, args.size() - 2);
            else if (name == QLatin1String("set_parent"))
                w.parent = argIds.isEmpty() ? -1 : windowOfToplevel.value(argIds[0], -1);
        } else if (interface == QLatin1String("xdg_activation_v1") && name == QLatin1String("activate")) {
            // The token is the text between the first two double quotes; the surface is the last
            // object id in the arguments.
            const QString token = args.section(QLatin1Char('"'), 1, 1);
            activations.append({token, windowOfSurface.value(argIds.isEmpty() ? -1 : argIds.last(), -1)});
        }
    }
}

// Scans from the end, so it returns the most recently created window with that title, or -1 if
// none has it.
int WaylandLog::latest(const QString &title) const
{
    for (int i = int(windows.size()) - 1; i >= 0; --i) {
        if (windows[i].title == title)
            return i;
    }
    return -1;
}

namespace {
const QString RemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
}

RemoteKeyboard::RemoteKeyboard() = default;
RemoteKeyboard::~RemoteKeyboard()
{
    // Stop is only sent if `start` got a session path.
    if (!m_session.isEmpty())
        call(m_session, QStringLiteral("Stop"));
}

QDBusMessage RemoteKeyboard::call(const QString &path, const QString &method, const QVariantList &args) const
{
    // Only the session object uses the ".Session" interface. Before `start`, `m_session` is empty,
    // so the manager path gets the top-level interface.
    const QString interface = path == m_session ? RemoteDesktop + QStringLiteral(".Session") : RemoteDesktop;
    QDBusMessage message = QDBusMessage::createMethodCall(RemoteDesktop, path, interface, method);
    message.setArguments(args);
    // Blocks until the reply comes and returns either the reply or an error message.
    return QDBusConnection::sessionBus().call(message);
}

// Returns an empty string on success, otherwise the D-Bus error text.
QString RemoteKeyboard::start()
{
    const QDBusMessage created =
        call(QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), QStringLiteral("CreateSession"));
    if (created.type() == QDBusMessage::ErrorMessage)
        return created.errorMessage();
    // The session's object path is the first argument of the reply.
    m_session = created.arguments().value(0).value<QDBusObjectPath>().path();
    const QDBusMessage started = call(m_session, QStringLiteral("Start"));
    if (started.type() == QDBusMessage::ErrorMessage)
        return started.errorMessage();
    // The virtual keyboard comes with the first key: that key goes unseen.
    press({0xffe1}); // Shift
    return {};
}

void RemoteKeyboard::press(std::initializer_list<unsigned> keysyms)
{
    for (unsigned keysym : keysyms) {
        call(m_session, QStringLiteral("NotifyKeyboardKeysym"), {keysym, true});
        // qWait keeps processing events between the press and the release.
        QTest::qWait(30);
        call(m_session, QStringLiteral("NotifyKeyboardKeysym"), {keysym, false});
        QTest::qWait(60);
    }
}

} // namespace kirvano::e2e
