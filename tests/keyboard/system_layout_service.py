#!/usr/bin/env python3
"""Tells the desktop the system's keyboard layout, as systemd's locale service does on the system bus.

Offers org.freedesktop.locale1's X11Layout, X11Variant, X11Model and X11Options on the bus of
$DBUS_SESSION_BUS_ADDRESS (a private stand-in for the system bus); prints "ready" once it owns the name.
Usage: system_layout_service.py LAYOUT [VARIANT]
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.locale1">
    <property name="X11Layout" type="s" access="read"/>
    <property name="X11Variant" type="s" access="read"/>
    <property name="X11Model" type="s" access="read"/>
    <property name="X11Options" type="s" access="read"/>
  </interface>
</node>
"""
VALUES = {"X11Layout": sys.argv[1], "X11Variant": sys.argv[2] if len(sys.argv) > 2 else "",
          "X11Model": "pc105", "X11Options": ""}


def bus_acquired(connection, name):
    connection.register_object("/org/freedesktop/locale1", Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0],
                               None, lambda *args: GLib.Variant("s", VALUES[args[4]]), None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.locale1", Gio.BusNameOwnerFlags.NONE, bus_acquired,
                 lambda *args: print("ready", flush=True), lambda *args: sys.exit(1))
GLib.MainLoop().run()
