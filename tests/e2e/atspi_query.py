#!/usr/bin/env python3
"""Finds controls of the running tallyport window through AT-SPI.

  atspi_query.py center NAME [ROLE]   prints "X Y", the screen centre of the first showing control
  atspi_query.py text NAME [ROLE]     prints the control's text (text fields and plain text displays)
  atspi_query.py selected NAME [ROLE] exits 0 when the control is announced as selected
A NAME ending in "*" matches every name that starts with the rest.
  atspi_query.py names                prints every control as "role: name" (for diagnosis)

Exits 1 when no such control is found, so a caller can poll.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "tallyport"


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and (app.get_name() or "").lower() == APPLICATION:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING)


def matches(actual, wanted):
    if wanted.endswith("*"):
        return actual.startswith(wanted[:-1])
    return actual == wanted


def find(name, role=None):
    app = application()
    if app is None:
        return None
    for node in walk(app):
        try:
            if not matches(node.get_name() or "", name) or not showing(node):
                continue
            if role and node.get_role_name() != role:
                continue
            return node
        except gi.repository.GLib.Error:
            continue
    return None


def main(argv):
    if len(argv) >= 1 and argv[0] == "names":
        app = application()
        for node in walk(app) if app else []:
            print(f"{node.get_role_name()}: {node.get_name()!r} showing={showing(node)}")
        return 0 if app else 1
    if len(argv) not in (2, 3) or argv[0] not in ("center", "text", "selected"):
        print(__doc__, file=sys.stderr)
        return 2
    node = find(argv[1], argv[2] if len(argv) == 3 else None)
    if node is None:
        return 1
    if argv[0] == "selected":
        return 0 if node.get_state_set().contains(Atspi.StateType.SELECTED) else 1
    if argv[0] == "center":
        box = node.get_extents(Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            return 1
        print(box.x + box.width // 2, box.y + box.height // 2)
        return 0
    if "Text" not in node.get_interfaces():
        return 1
    print(Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node)), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
