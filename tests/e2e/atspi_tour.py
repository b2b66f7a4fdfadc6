#!/usr/bin/python3
"""What a screen reader reads of the Settings program over AT-SPI, along one
tour driven by the real pointer and keyboard: hover a circle, pin it, type an
address, click a jumper, pick a list entry. It reads the tree and listens to
the events as Orca does, through Debian's pyatspi on a private accessibility
bus, and writes everything it read and heard to a log.

Run inside a session bus and an X session:
  dbus-run-session -- with-x-session.sh atspi_tour.py SETTINGS_EXE LOG_FILE
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

HELP_TITLE = "Instructions for Settings utility"


class Tour:
    def __init__(self, log):
        self.log = log
        self.events = []
        self.failed = 0
        self.passed = 0

    # -- what was read and heard --

    def note(self, text):
        self.log.write(text + "\n")
        self.log.flush()

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        self.note(("PASS " if ok else "FAIL ") + what + (f" ({detail})" if detail else ""))

    def hear(self, event):
        try:
            source = describe(event.source)
        except Exception as error:  # the source may be gone already
            source = f"<gone: {error}>"
        self.events.append((event.type, event.source, event.detail1))
        self.note(f"  event {event.type} detail1={event.detail1} on {source}")

    def forget(self):
        """Later checks hear only what comes after this."""
        self.events = []

    def pump(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def until(self, seconds, condition):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            if condition():
                return True
            time.sleep(0.05)
        return False

    def appears(self, seconds, root, predicate):
        """The object that matches, once it is there; None if it never comes."""
        found = []
        self.until(seconds, lambda: found.append(find(root, predicate)) or found[-1] is not None)
        return found[-1] if found else None

    def heard(self, kind, source_name, detail1=None, role=None):
        """A circle, its panel and the panel's boxes share a name: the role
        tells which one was heard."""
        for event_type, source, detail in self.events:
            if not event_type.startswith(kind):
                continue
            try:
                name, source_role = source.name, source.getRole()
            except Exception:
                continue
            if name == source_name and (detail1 is None or detail == detail1) and role in (None, source_role):
                return True
        return False

    def expect_heard(self, what, kind, source_name, detail1=None, role=None, seconds=10):
        on = f"{Atspi.role_get_name(role)} '{source_name}'" if role is not None else f"'{source_name}'"
        self.check(what, self.until(seconds, lambda: self.heard(kind, source_name, detail1, role)), f"{kind} on {on}")


def describe(accessible):
    accessible.clear_cache()
    states = [s.value_nick for s in accessible.getState().getStates()]
    shown = [s for s in states if s in ("checked", "checkable", "focused", "editable", "read-only")]
    relations = []
    for relation in accessible.getRelationSet():
        kind = relation.getRelationType().value_nick
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        relations.append(f"{kind}={targets}")
    text = ""
    if "Text" in pyatspi.listInterfaces(accessible) and accessible.getRole() != pyatspi.ROLE_LABEL:
        text_iface = accessible.queryText()
        text = f" text='{text_iface.getText(0, text_iface.characterCount)}'"
    actions = ""
    if "Action" in pyatspi.listInterfaces(accessible):
        action = accessible.queryAction()
        actions = " actions=" + ",".join(action.getName(i) for i in range(action.nActions))
    description = f" description={accessible.description!r}" if accessible.description else ""
    return (f"[{accessible.getRoleName()}] '{accessible.name}'{description}{text}"
            + (f" states={shown}" if shown else "") + (f" {' '.join(relations)}" if relations else "") + actions)


def dump(tour, accessible, depth=0, limit=8):
    if accessible is None:
        return
    tour.note("  " * depth + describe(accessible))
    if depth >= limit or accessible.getRole() in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_LIST):
        return
    for child in accessible:
        dump(tour, child, depth + 1, limit)


def find(root, predicate, shown_only=True):
    """The first accessible under root, depth first, that predicate accepts."""
    if root is None:
        return None
    try:
        if predicate(root) and (not shown_only or root.getState().contains(pyatspi.STATE_SHOWING)):
            return root
        for child in root:
            found = find(child, predicate, shown_only)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def find_all(root, predicate):
    """Every shown accessible under root that predicate accepts."""
    found = []
    find(root, lambda a: predicate(a) and a.getState().contains(pyatspi.STATE_SHOWING) and found.append(a))
    return found


def named(role, name):
    return lambda a: a.getRole() == role and a.name == name


def centre(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def close_window(title):
    """Asks the window manager to close the window, as its close box does;
    false while it manages no window of that title."""
    return subprocess.run(["wmctrl", "-F", "-c", title]).returncode == 0


def active_window_name():
    result = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    return result.stdout.strip()


def keys_to(tour, title):
    """Waits for the window manager to give the window the keyboard, as it
    does after a click; a manager slow under load is asked to."""
    if not tour.until(5, lambda: active_window_name() == title):
        xdotool("search", "--name", f"^{title}$", "windowactivate", "--sync")
    tour.check(f"'{title}' has the keyboard", tour.until(5, lambda: active_window_name() == title),
               active_window_name())


def app_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def main():
    settings, log_path = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.dirname(log_path), exist_ok=True)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    program = None
    with open(log_path, "w") as log:
        tour = Tour(log)
        try:
            time.sleep(1)
            xdotool("mousemove", 0, 0)
            program = subprocess.Popen([settings], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
            run(tour, program)
        except Exception as error:
            tour.check("the tour ran to its end", False, repr(error))
        finally:
            if program is not None:
                program.terminate()
                program.wait(10)
            bus.terminate()
            bus.wait(10)
        tour.note(f"{tour.passed} passed, {tour.failed} failed")
    print(open(log_path).read())
    return 1 if tour.failed else 0


def run(tour, program):
    app = None
    tour.until(30, lambda: app_of(program.pid) is not None)
    app = app_of(program.pid)
    tour.check("the program is on the accessibility bus", app is not None)
    if app is None:
        return
    pyatspi.Registry.registerEventListener(
        tour.hear, "focus:", "object:state-changed:checked", "object:state-changed:focused",
        "object:property-change:accessible-name", "object:property-change:accessible-description",
        "object:property-change:accessible-value", "window:activate")
    tour.until(30, lambda: find(app, named(pyatspi.ROLE_FRAME, HELP_TITLE)) is not None)
    tour.note("== the tree at start")
    dump(tour, app)
    help_title = find(find(app, named(pyatspi.ROLE_FRAME, HELP_TITLE)), lambda a: a.getRole() == pyatspi.ROLE_LABEL)
    tour.check("the help window's title is read as a label", help_title is not None and help_title.name != "",
               help_title.name if help_title else "no label")
    header = find(app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.endswith("Settings Program"))
    tour.check("the header line is read as a label", header is not None)
    # Closed as its close box does. A key bound by the window manager would
    # do, but openbox's grab for Alt+F4 outlives the window it closes when
    # the window goes before the key comes up: the keyboard stays the window
    # manager's, and every key typed later is lost.
    tour.check("the help window closes", tour.until(10, lambda: close_window(HELP_TITLE)))
    tour.until(10, lambda: find(app, named(pyatspi.ROLE_FRAME, HELP_TITLE)) is None)

    tour.note("== Tab to the first circle")
    circle = find(app, named(pyatspi.ROLE_PUSH_BUTTON, "Base Address"))
    tour.check("the circle is a button named by its title", circle is not None)
    if circle is None:
        return
    tour.check("the circle says its kind", circle.description == "setting", circle.description)
    tour.check("the circle can be pressed", "Press" in describe(circle))
    tour.check("the circle can take the focus", circle.getState().contains(pyatspi.STATE_FOCUSABLE))
    keys_to(tour, "Setup")
    tour.forget()
    xdotool("key", "Tab")
    tour.expect_heard("focus lands on the circle", "focus:", "Base Address", role=pyatspi.ROLE_PUSH_BUTTON)
    tour.check("the circle reads focused", circle.getState().contains(pyatspi.STATE_FOCUSED), describe(circle))

    tour.note("== hover the Base Address circle")
    x, y = centre(circle)
    tour.forget()
    xdotool("mousemove", x, y)
    tour.expect_heard("focus lands on the group named by the circle", "focus:", "Base Address", role=pyatspi.ROLE_PANEL)
    panel = find(app, named(pyatspi.ROLE_PANEL, "Base Address"))
    tour.check("the panel is read as a group named by the circle", panel is not None)
    popup = find(app, named(pyatspi.ROLE_FRAME, "Base Address"))
    tour.check("the popup is described by its explanation, without carriage returns",
               popup is not None and popup.description.startswith("Enter the base address") and "\r" not in popup.description)

    tour.note("== pin it")
    tour.forget()
    xdotool("click", 1)
    tour.expect_heard("pinning is heard", "object:state-changed:checked", "Base Address", 1)
    tour.check("the pinned circle is checked", circle.getState().contains(pyatspi.STATE_CHECKED))

    tour.note("== type an address")
    edit = find(app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Base Address")
    tour.check("the address box is named by its group", edit is not None)
    if edit is None:
        return
    tour.check("the address box is labelled by its group", "labelled-by=['Base Address']" in describe(edit),
               describe(edit))
    x, y = centre(edit)
    tour.forget()
    xdotool("mousemove", x, y, "click", 1)
    tour.expect_heard("focus moves to the address box", "focus:", "Base Address", role=pyatspi.ROLE_TEXT)
    keys_to(tour, "Base Address")
    xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace", "type", "3C4")
    tour.check("the address box reads what was typed", tour.until(10, lambda: "text='3C4'" in describe(edit)),
               describe(edit))
    xdotool("key", "Return")
    address = find(app, named(pyatspi.ROLE_PANEL, "Address switch"))
    tour.expect_heard("the new address is heard", "object:property-change:accessible-description", "Address switch")
    tour.check("the address switch says its address", address is not None and address.description == "address 3C4",
               address.description if address else "no address switch")
    a2 = find(address, named(pyatspi.ROLE_CHECK_BOX, "A2"))
    tour.check("switch A2 reads OFF", a2 is not None and a2.description == "OFF"
               and not a2.getState().contains(pyatspi.STATE_CHECKED))
    tour.expect_heard("switch A2 is heard going off", "object:state-changed:checked", "A2", 0)
    if a2 is not None:
        x, y = centre(a2)
        at = address.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        tour.check("a point finds its own switch", at is not None and at.name == "A2", at.name if at else "nothing")

    tour.note("== click a jumper")
    other = find(app, named(pyatspi.ROLE_PUSH_BUTTON, "Slot 8/Wait State"))
    x, y = centre(other)
    tour.forget()
    xdotool("mousemove", x, y, "click", 1)
    tour.expect_heard("the second circle is heard pinned", "object:state-changed:checked", "Slot 8/Wait State", 1)
    wait = tour.appears(10, app, named(pyatspi.ROLE_CHECK_BOX, "WAIT"))
    tour.check("the jumper is named by its marking", wait is not None)
    if wait is None:
        return
    x, y = centre(wait)
    tour.forget()
    xdotool("mousemove", x, y, "click", 1)
    tour.expect_heard("the jumper is heard closing", "object:state-changed:checked", "WAIT", 1)
    tour.expect_heard("the jumper's cap is heard", "object:property-change:accessible-description", "WAIT")
    tour.check("the jumper reads closed", wait.description == "closed", wait.description)

    tour.note("== pick a list entry")
    boxes = find_all(app, named(pyatspi.ROLE_COMBO_BOX, "Slot 8/Wait State"))
    tour.check("both boxes of the panel are named by its group", len(boxes) == 2, str(len(boxes)))
    slot8 = None
    for box in boxes:
        if box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x > wait.queryComponent().getExtents(
                pyatspi.DESKTOP_COORDS).x:
            slot8 = box
    if slot8 is None:
        return
    extents = slot8.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", extents.x + extents.width - 6, extents.y + extents.height // 2, "click", 1)
    entry = tour.appears(10, app, named(pyatspi.ROLE_LIST_ITEM, "Slot 8"))
    tour.check("the list shows its entries", entry is not None)
    if entry is None:
        return
    x, y = centre(entry)
    tour.forget()
    xdotool("mousemove", x, y, "click", 1)
    tour.expect_heard("the jumper beside the list is heard closing", "object:state-changed:checked", "SLOT 8", 1)
    slot8_jumper = find(app, named(pyatspi.ROLE_CHECK_BOX, "SLOT 8"))
    tour.check("the Slot 8 jumper reads closed", slot8_jumper is not None and slot8_jumper.description == "closed")
    field = find(slot8, lambda a: a.getRole() == pyatspi.ROLE_TEXT)
    tour.check("the list box's field reads the entry picked", field is not None and "text='Slot 8'" in describe(field),
               describe(field) if field else "no field")

    tour.note("== press a circle as a screen reader does")
    irq = find(app, named(pyatspi.ROLE_PUSH_BUTTON, "IRQ Level"))
    action = irq.queryAction()
    press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
    tour.check("the IRQ circle offers Press", bool(press))
    if press:
        tour.forget()
        action.doAction(press[0])
        tour.expect_heard("pressing the circle pins it", "object:state-changed:checked", "IRQ Level", 1)
        tour.expect_heard("focus lands on its group", "focus:", "IRQ Level", role=pyatspi.ROLE_PANEL)
    tour.pump(0.5)
    tour.note("== the tree at the end")
    dump(tour, app)

    tour.note("== exit through the menu as a screen reader does")
    exit_item = find(app, named(pyatspi.ROLE_MENU_ITEM, "Exit"), shown_only=False)
    tour.check("the menu's Exit entry is read", exit_item is not None)
    if exit_item is None:
        return
    exit_action = exit_item.queryAction()
    exit_action.doAction([i for i in range(exit_action.nActions) if exit_action.getName(i) == "Press"][0])
    try:
        code = program.wait(20)
    except subprocess.TimeoutExpired:
        code = None
    tour.check("the program ends cleanly with the reader listening", code == 0, f"exit code {code}")


if __name__ == "__main__":
    sys.exit(main())
