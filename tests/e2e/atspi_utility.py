#!/usr/bin/python3
# The utility read and driven through AT-SPI as a screen reader would: its window, texts, status
# line, ">>" pressed through its click action, the progress bar's value and the closing message.
# Usage: atspi_utility.py INSTALLER_ARGS_FILE. Prints one line per check; exits 1 on a failure.
import sys
import time

import pyatspi

from atspi_checks import check, failed, find_app


def descendants(obj):
    for child in obj:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def by_role(root, role):
    return [o for o in descendants(root) if o.getRole() == role]


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


args_file = sys.argv[1]
app = find_app("driverupdate")
check("the registry lists the utility", app is not None)
if app is None:
    sys.exit(1)
window = app[0]
check("its window is a dialog named by the caption",
      window.getRole() == pyatspi.ROLE_DIALOG
      and window.name == "Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)")
statics = [o for o in by_role(window, pyatspi.ROLE_STATIC) if showing(o)]
names = [o.name for o in statics]
check("the title is readable", "Update USB Protection Key Driver" in names)
for n in ("1 - ", "2 - ", "3 - "):
    check("instruction %sis readable" % n, any(s.startswith(n) and len(s) > 20 for s in names))
check("the instructions read through the text interface too",
      any(text_of(o).startswith("1 - Disconnect") for o in statics))
status = by_role(window, pyatspi.ROLE_STATUS_BAR)
check("the status line is a status bar", len(status) == 1)
attributes = dict(a.split(":", 1) for a in status[0].getAttributes()) if status else {}
check("it is a polite live region", attributes.get("live") == "polite")
buttons = [o for o in by_role(window, pyatspi.ROLE_PUSH_BUTTON) if o.name == ">>"]
check("the >> push button is there, focused", len(buttons) == 1 and buttons[0].getState().contains(pyatspi.STATE_FOCUSED))
bar = by_role(window, pyatspi.ROLE_PROGRESS_BAR)
value = bar[0].queryValue() if bar else None
check("the progress bar has its value, 0 of 0 to 300",
      value is not None and value.currentValue == 0 and value.minimumValue == 0 and value.maximumValue == 300)
action = buttons[0].queryAction() if buttons else None
names = [action.getName(i) for i in range(action.nActions)] if action else []
check("the button has a click action", "click" in names)
captions = set()
values = set()
if "click" in names:
    action.doAction(names.index("click"))
    end = time.time() + 30
    closing = None
    while time.time() < end:
        captions.add(status[0].name)
        if showing(bar[0]):
            values.add(bar[0].queryValue().currentValue)
        closing = [o for o in by_role(window, pyatspi.ROLE_STATIC) if showing(o) and o.name.startswith("The drivers")]
        if closing:
            break
        time.sleep(0.05)
    try:
        with open(args_file) as f:
            recorded = f.read()
    except OSError:
        recorded = ""
    check("the click ran the installer with its silent arguments",
          recorded == "/S\n/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\n")
    check("the status captions were readable as they came (%s)" % sorted(captions),
          {"Cleanup...", "Cleanup...Ok", "Install driver...Ok"} <= captions)
    check("the progress bar's value moved (%d values seen)" % len(values), len(values) >= 2)
    check("the closing message is readable at the end", bool(closing))
    check("the button is disabled after the run", not buttons[0].getState().contains(pyatspi.STATE_ENABLED))
sys.exit(1 if failed() else 0)
