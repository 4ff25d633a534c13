#!/usr/bin/python3
"""logind and GDM as the desk's services see them, on a private system bus.

Owns org.freedesktop.login1 and org.gnome.DisplayManager, answers what
gnome-session, gnome-shell, gsd-power and the board ask, and writes every
call it gets to a record, one line each:
    <wall clock s> <sender> <path> <interface>.<member> <arguments>
No call does anything: Suspend is recorded, nothing sleeps.

usage: standins.py BUS_ADDRESS RECORD_FILE UID
"""

import os
import sys
import time

import dbus
import dbus.lowlevel
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

LOGIN1 = "org.freedesktop.login1"
GDM = "org.gnome.DisplayManager"
PROPERTIES = "org.freedesktop.DBus.Properties"
MANAGER_PATH = "/org/freedesktop/login1"
SESSION_PATH = "/org/freedesktop/login1/session/desk"
SEAT_PATH = "/org/freedesktop/login1/seat/seat0"

address, record_path, uid = sys.argv[1], sys.argv[2], int(sys.argv[3])
record = open(record_path, "a", buffering=1)
user_path = f"/org/freedesktop/login1/user/_{uid}"
session = dbus.Struct(("desk", dbus.ObjectPath(SESSION_PATH)), signature="so")
seat = dbus.Struct(("seat0", dbus.ObjectPath(SEAT_PATH)), signature="so")

# Properties by interface. Anything not listed reads as an error.
PROPS = {
    "org.freedesktop.login1.Manager": {
        "Docked": dbus.Boolean(False),
        "LidClosed": dbus.Boolean(False),
        "OnExternalPower": dbus.Boolean(True),
        "PreparingForSleep": dbus.Boolean(False),
        "PreparingForShutdown": dbus.Boolean(False),
        "IdleHint": dbus.Boolean(False),
        "BlockInhibited": dbus.String(""),
        "DelayInhibited": dbus.String(""),
        "InhibitDelayMaxUSec": dbus.UInt64(5000000),
    },
    "org.freedesktop.login1.Session": {
        "Id": dbus.String("desk"),
        "Name": dbus.String("desk"),
        "User": dbus.Struct((dbus.UInt32(uid), dbus.ObjectPath(user_path)), signature="uo"),
        "Seat": seat,
        "Active": dbus.Boolean(True),
        "Remote": dbus.Boolean(False),
        "Class": dbus.String("user"),
        "Type": dbus.String("wayland"),
        "State": dbus.String("active"),
        "Desktop": dbus.String("GNOME"),
        "LockedHint": dbus.Boolean(False),
        "IdleHint": dbus.Boolean(False),
        "VTNr": dbus.UInt32(1),
    },
    "org.freedesktop.login1.User": {
        "UID": dbus.UInt32(uid),
        "Name": dbus.String("desk"),
        "State": dbus.String("active"),
        "Display": session,
        "Sessions": dbus.Array([session], signature="(so)"),
    },
    "org.freedesktop.login1.Seat": {
        "Id": dbus.String("seat0"),
        "CanGraphical": dbus.Boolean(True),
        "CanTTY": dbus.Boolean(False),
        "ActiveSession": session,
        "Sessions": dbus.Array([session], signature="(so)"),
    },
    "org.gnome.DisplayManager.Manager": {
        "Version": dbus.String("43.0"),
    },
}

# The read ends of the inhibitor descriptors handed out, kept so that a
# holder's close can be recorded.
held = {}


def note(msg, text):
    record.write("%.3f %s %s %s.%s %s\n" % (time.time(), msg.get_sender(), msg.get_path(),
                                            msg.get_interface(), msg.get_member(), text))


def inhibit(args):
    read_end, write_end = os.pipe()
    what, who = str(args[0]), str(args[1])

    def released(fd, condition):
        record.write("%.3f - - released %s %s\n" % (time.time(), what, who))
        os.close(fd)
        del held[fd]
        return False

    held[read_end] = GLib.io_add_watch(read_end, GLib.IO_HUP | GLib.IO_ERR, released)
    fd = dbus.types.UnixFd(write_end)
    os.close(write_end)
    return "h", [fd]


def interface_of(path):
    if path == MANAGER_PATH:
        return "org.freedesktop.login1.Manager"
    for prefix, name in (("/org/freedesktop/login1/session/", "Session"),
                         ("/org/freedesktop/login1/user/", "User"),
                         ("/org/freedesktop/login1/seat/", "Seat")):
        if path.startswith(prefix):
            return "org.freedesktop.login1." + name
    if path == "/org/gnome/DisplayManager/Manager":
        return "org.gnome.DisplayManager.Manager"
    return None


def answer(msg):
    """(signature, values) of the reply, or None for an error."""
    member, args, path = msg.get_member(), msg.get_args_list(), msg.get_path()
    if msg.get_interface() == PROPERTIES:
        props = PROPS.get(interface_of(path), {})
        if member == "GetAll":
            return "a{sv}", [dbus.Dictionary(props, signature="sv")]
        if member == "Get" and str(args[1]) in props:
            return "v", [props[str(args[1])]]
        if member == "Set":
            return "", []
        return None
    if member == "Inhibit":
        return inhibit(args)
    if member.startswith("Can"):
        return "s", ["yes" if member == "CanSuspend" else "na"]
    if member in ("GetSession", "GetSessionByPID"):
        return "o", [dbus.ObjectPath(SESSION_PATH)]
    if member in ("GetUser", "GetUserByPID"):
        return "o", [dbus.ObjectPath(user_path)]
    if member == "GetSeat":
        return "o", [dbus.ObjectPath(SEAT_PATH)]
    if member == "ListSessions":
        return "a(susso)", [dbus.Array([(session[0], dbus.UInt32(uid), "desk", "seat0", session[1])],
                                       signature="(susso)")]
    if member == "ListInhibitors":
        return "a(ssssuu)", [dbus.Array([], signature="(ssssuu)")]
    if member in ("Suspend", "Hibernate", "HybridSleep", "SuspendThenHibernate", "PowerOff", "Reboot",
                  "SetLockedHint", "SetIdleHint", "Activate", "Lock", "Unlock", "RegisterSession"):
        return "", []
    return None


def filter_calls(conn, msg):
    if msg.get_type() != dbus.lowlevel.MESSAGE_TYPE_METHOD_CALL or msg.get_destination() not in names:
        return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
    try:
        args = msg.get_args_list()
    except Exception:  # a descriptor or a type dbus-python does not read
        args = []
    note(msg, " ".join(repr(str(a)) if not isinstance(a, (list, dict)) else repr(a) for a in args))
    reply_to = answer(msg)
    if reply_to is None:
        reply = dbus.lowlevel.ErrorMessage(msg, "org.freedesktop.DBus.Error.UnknownMethod",
                                           "not served here: " + str(msg.get_member()))
    else:
        reply = dbus.lowlevel.MethodReturnMessage(msg)
        if reply_to[0]:
            reply.append(signature=reply_to[0], *reply_to[1])
    conn.send_message(reply)
    return dbus.lowlevel.HANDLER_RESULT_HANDLED


DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(address)
names = {bus.get_unique_name()}
for name in (LOGIN1, GDM):
    bus.request_name(name, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    names.add(name)
bus.add_message_filter(filter_calls)
record.write("%.3f - - ready %s\n" % (time.time(), " ".join(sorted(names))))
GLib.MainLoop().run()
