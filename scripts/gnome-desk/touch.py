#!/usr/bin/python3
"""Presses and releases Shift on the headless GNOME Shell, through mutter's
remote desktop interface on the session bus: the desk sees the operator's
hand, as it would when the operator clicks a station or presses F1 there.
Prints the desk's idle time in ms afterwards."""

import dbus

SHIFT_L = 0xFFE1
NAME = "org.gnome.Mutter.RemoteDesktop"

bus = dbus.SessionBus()
path = bus.get_object(NAME, "/org/gnome/Mutter/RemoteDesktop").CreateSession(dbus_interface=NAME)
session = dbus.Interface(bus.get_object(NAME, path), NAME + ".Session")
session.Start()
session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT_L), True)
session.NotifyKeyboardKeysym(dbus.UInt32(SHIFT_L), False)
session.Stop()
idle = bus.get_object("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core")
print(int(idle.GetIdletime(dbus_interface="org.gnome.Mutter.IdleMonitor")))
