#!/usr/bin/python3
"""A desktop portal that offers RemoteDesktop on the bus of $DBUS_SESSION_BUS_ADDRESS, for the tests.

Prints "ready" once it owns the portal's name, then one line per call it receives:
  CreateSession | SelectDevices types=T persist_mode=P restore_token=R | Start | key SYM STATE |
  code EVDEV_KEYCODE STATE | Close
Usage: portal_stub.py VERSION [REFUSED_METHOD]  (the refused method's Response has code 1)
"""
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.freedesktop.portal.RemoteDesktop">
    <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="SelectDevices">
      <arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="Start">
      <arg type="o" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
    <method name="NotifyKeyboardKeysym">
      <arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="in"/>
    </method>
    <method name="NotifyKeyboardKeycode">
      <arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="in"/>
    </method>
    <property name="version" type="u" access="read"/>
    <property name="AvailableDeviceTypes" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
  </interface>
</node>
"""
NODE = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
VERSION = int(sys.argv[1])
REFUSED = sys.argv[2] if len(sys.argv) > 2 else ""
PORTAL = "/org/freedesktop/portal/desktop"


def record(line):
    print(line, flush=True)


def sender_part(sender):
    return sender[1:].replace(".", "_")


def answer(connection, sender, method, token, results):
    path = "%s/request/%s/%s" % (PORTAL, sender_part(sender), token)
    code = 1 if method == REFUSED else 0

    def respond():
        connection.emit_signal(sender, path, "org.freedesktop.portal.Request", "Response",
                               GLib.Variant("(ua{sv})", (code, results if code == 0 else {})))
        return False

    GLib.idle_add(respond)
    return GLib.Variant("(o)", (path,))


SESSIONS = {}


def session_call(connection, sender, path, interface, method, parameters, invocation):
    record("Close")
    connection.unregister_object(SESSIONS.pop(path))
    invocation.return_value(None)


def portal_call(connection, sender, path, interface, method, parameters, invocation):
    arguments = parameters.unpack()
    if method.startswith("NotifyKeyboard"):
        record("%s %d %d" % ("key" if method == "NotifyKeyboardKeysym" else "code", arguments[2], arguments[3]))
        invocation.return_value(None)
        return
    options = arguments[-1]
    token = options.get("handle_token", "t")
    results = {}
    if method == "CreateSession":
        record("CreateSession")
        session = "%s/session/%s/%s" % (PORTAL, sender_part(sender), options["session_handle_token"])
        SESSIONS[session] = connection.register_object(session, NODE.interfaces[1], session_call, None, None)
        results["session_handle"] = GLib.Variant("s", session)
    elif method == "SelectDevices":
        record("SelectDevices types=%s persist_mode=%s restore_token=%s" % (
            options.get("types", "-"), options.get("persist_mode", "-"), options.get("restore_token", "-")))
    elif method == "Start":
        record("Start")
        results["devices"] = GLib.Variant("u", 1)
        if VERSION >= 2:
            results["restore_token"] = GLib.Variant("s", "token-from-stub")
    invocation.return_value(answer(connection, sender, method, token, results))


def portal_property(connection, sender, path, interface, name):
    return GLib.Variant("u", VERSION if name == "version" else 1)


def acquired(connection, name):
    record("ready")


def bus_acquired(connection, name):
    connection.register_object(PORTAL, NODE.interfaces[0], portal_call, portal_property, None)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                 bus_acquired, acquired, lambda *a: sys.exit(1))
GLib.MainLoop().run()
