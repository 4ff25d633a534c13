/*
 * Sends an X11 startup-notification "remove" message for one start id, so that a start that shows
 * no window can end the desktop's busy feedback. The two message atoms are interned, the id is
 * quoted where it needs it, and the text goes to the root window as 20-byte client messages before
 * the connection is flushed. Nothing is sent when there is no id, no X11 connection, or either
 * atom is missing.
 */
#include "launchfeedback.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kirvano {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
    // A failed intern gives a null reply, and XCB_ATOM_NONE then makes endLaunchFeedback send
    // nothing.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A value of the startup-notification messages: quoted where it holds a
// space, a quote or a backslash.
QByteArray quoted(const QByteArray &value)
{
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    QByteArray escaped = value;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

} // namespace

void endLaunchFeedback(const QByteArray &startupId)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (startupId.isEmpty() || !x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;
    // The message goes out in pieces of 20 bytes, its closing zero included.
    const QByteArray message = "remove: ID=" + quoted(startupId);
    const qsizetype length = message.size() + 1;
    // For a 30-byte message the length is 31: the first event carries bytes 0 to 19 under the
    // begin atom, and the second carries bytes 20 to 30, with the rest of the value-initialised
    // event left zero.
    for (qsizetype sent = 0; sent < length; sent += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + sent, std::min<qsizetype>(length - sent, 20));
        xcb_send_event(connection, false, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

} // namespace kirvano
