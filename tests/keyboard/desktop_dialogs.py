#!/usr/bin/env python3
"""Watches and answers windows of a headless desktop through AT-SPI, as an assistive technology would.

  desktop_dialogs.py shown TITLE       waits until a window named TITLE is shown
  desktop_dialogs.py remote-desktop    waits for the desktop portal's remote desktop dialog, ticks
                                       "Allow remote interaction" and presses Share
  desktop_dialogs.py windows           prints every shown window with its states (for diagnosis)
Exits 1 when nothing of the kind appears within a minute.
"""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PATIENCE_S = 60
# get_action_name is deprecated for a successor that Debian 12's AT-SPI does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def has(node, state):
    return node.get_state_set().contains(state)


def frames():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        for j in range(app.get_child_count() if app else 0):
            frame = app.get_child_at_index(j)
            if frame is not None and has(frame, Atspi.StateType.SHOWING):
                yield frame


def wait_for(find):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error:  # a window that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.05)
    return None


def window(title, state):
    return any(frame.get_name() == title and has(frame, state) for frame in frames())


def remote_desktop_dialog():
    # Found by its controls, not its title: a check box and a Share button in one window.
    for frame in frames():
        nodes = list(walk(frame))
        boxes = [n for n in nodes if n.get_role() == Atspi.Role.CHECK_BOX]
        share = [n for n in nodes if n.get_role() == Atspi.Role.PUSH_BUTTON and "Share" in (n.get_name() or "")]
        if boxes and share:
            return boxes[0], share[0]
    return None


def act(node, name):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i) == name:
            return node.do_action(i)
    return False


def approve_remote_desktop():
    dialog = wait_for(remote_desktop_dialog)
    if not dialog:
        print("no remote desktop dialog appeared", file=sys.stderr)
        return 1
    box, share = dialog
    if not has(box, Atspi.StateType.CHECKED):
        act(box, "toggle")
    # Share becomes pressable once remote interaction is allowed.
    if not wait_for(lambda: has(share, Atspi.StateType.SENSITIVE)) or not act(share, "click"):
        print("the remote desktop dialog's Share could not be pressed", file=sys.stderr)
        return 1
    return 0


def main(argv):
    if argv[:1] == ["shown"] and len(argv) == 2:
        return 0 if wait_for(lambda: window(argv[1], Atspi.StateType.SHOWING)) else 1
    if argv == ["windows"]:
        for frame in frames():
            states = [s.value_nick for s in frame.get_state_set().get_states()]
            print(f"{frame.get_application().get_name()}: {frame.get_name()!r} {' '.join(states)}")
        return 0
    if argv == ["remote-desktop"]:
        return approve_remote_desktop()
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
