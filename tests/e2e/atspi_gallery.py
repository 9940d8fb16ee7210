#!/usr/bin/python3
# The gallery walked through AT-SPI as a screen reader sees it: on every page (Ctrl+PgDn to the
# next) every control on the screen has a role that fits it and every focusable one a name, with
# the counts printed per page; Tab moves are heard (Orca's debug log); a cell of row 9,999,999 of
# the ten-million-row grid is read through the table interface; the 100,000-item combo box says its
# choice and its count without listing its items.
# Usage: atspi_gallery.py ORCA_LOG. Prints one line per check; exits 1 on a failure.
import subprocess
import sys
import time

import pyatspi

from atspi_checks import check, failed, find_app, wait_for


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


R = pyatspi
# What each role must offer to be what it says it is: an interface, an action or a state.
NEEDS = {
    R.ROLE_PUSH_BUTTON: ("action", "click"),
    R.ROLE_TOGGLE_BUTTON: ("state", R.STATE_CHECKABLE),
    R.ROLE_CHECK_BOX: ("state", R.STATE_CHECKABLE),
    R.ROLE_RADIO_BUTTON: ("state", R.STATE_CHECKABLE),
    R.ROLE_ENTRY: ("interface", "Text"),
    R.ROLE_TEXT: ("interface", "Text"),
    R.ROLE_LABEL: ("interface", "Text"),
    R.ROLE_SPIN_BUTTON: ("interface", "Value"),
    R.ROLE_PROGRESS_BAR: ("interface", "Value"),
    R.ROLE_SCROLL_BAR: ("interface", "Value"),
    R.ROLE_COMBO_BOX: ("interface", "Selection"),
    R.ROLE_TABLE: ("interface", "Table"),
}
# Roles a control that takes the keyboard cannot have.
NOT_FOCUSABLE = {R.ROLE_LABEL, R.ROLE_STATIC, R.ROLE_IMAGE, R.ROLE_STATUS_BAR, R.ROLE_INVALID, R.ROLE_UNKNOWN}
# The parts of a control: counted with it, not walked one by one.
PARTS = {R.ROLE_TABLE, R.ROLE_LIST, R.ROLE_COMBO_BOX, R.ROLE_MENU_BAR}


def fits(obj, role, states):
    need = NEEDS.get(role)
    if need is None:
        return role not in (R.ROLE_INVALID, R.ROLE_UNKNOWN)
    kind, what = need
    if kind == "state":
        return states.contains(what)
    if kind == "interface":
        return what in obj.get_interfaces()
    action = obj.queryAction()
    return what in [action.getName(i) for i in range(action.nActions)]


def walk(obj, page):
    """The showing controls under obj: faults and counts go into page."""
    for child in obj:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(R.STATE_SHOWING):
            continue
        role = child.getRole()
        page["controls"] += 1
        what = "%s \"%s\"" % (child.getRoleName(), child.name)
        if not fits(child, role, states):
            page["faults"].append(what + ": the role does not fit")
        if states.contains(R.STATE_FOCUSABLE):
            page["focusable"] += 1
            page["focusables"].append(child)
            if role in NOT_FOCUSABLE:
                page["faults"].append(what + ": takes the focus")
            if child.name:
                page["named"] += 1
            else:
                page["faults"].append(what + ": focusable without a name")
        if role in PARTS:
            page["parts"] += child.childCount
            page["containers"].append(child)
        else:
            walk(child, page)


orca_log = sys.argv[1]
app = find_app("gallery")
check("the registry lists the gallery", app is not None)
if app is None:
    sys.exit(1)
window = app[0]
prefix = "Korvane gallery - "
check("its window is a frame named by its caption", window.getRole() == R.ROLE_FRAME and window.name.startswith(prefix))

started = time.time()
pages = []
first = window.name
while True:
    title = window.name[len(prefix):]
    page = {"title": title, "controls": 0, "focusable": 0, "named": 0, "parts": 0, "faults": [],
            "focusables": [], "containers": []}
    walk(window, page)
    pages.append(page)
    print("     page %-14s %3d controls, %3d focusable, %3d named, %4d items and cells"
          % (title, page["controls"], page["focusable"], page["named"], page["parts"]))
    for f in page["faults"]:
        print("       " + f)
    check("page %s: every control's role fits, every focusable one has a name" % title, not page["faults"])
    before = window.name
    key("ctrl+Next")
    if not wait_for(lambda: window.name != before):
        check("Ctrl+PgDn leaves page %s" % title, False)
        break
    if window.name == first or len(pages) > 40:
        break
walked = time.time() - started
check("every page walked (%d) in %.1f s" % (len(pages), walked), len(pages) >= 8)

# Tab on the first page: what Orca says names the control that took the focus.
def show(title):
    for _ in range(len(pages)):
        if window.name == prefix + title:
            return True
        before = window.name
        key("ctrl+Next")
        wait_for(lambda: window.name != before)
    return window.name == prefix + title


def log_size():
    with open(orca_log, "rb") as f:
        return len(f.read())


def spoken_since(offset):
    with open(orca_log, "rb") as f:
        f.seek(offset)
        text = f.read().decode("utf-8", "replace")
    return [l.strip() for l in text.splitlines() if "SPEECH OUTPUT:" in l]


key("ctrl+1")
wait_for(lambda: window.name == first)
focusables = pages[0]["focusables"]


def focused_one():
    return next((o for o in focusables if o.getState().contains(R.STATE_FOCUSED)), None)


# Orca's log lags a line behind: what Tab made it say is looked for at the end.
tab_offset = log_size()
tabbed = []
for _ in range(3):
    before = focused_one()
    key("Tab")
    wait_for(lambda: focused_one() not in (None, before))
    now = focused_one()
    tabbed.append(now.name if now is not None else "")
    time.sleep(0.5)  # as a person tabs: Orca says only the last of quick moves

# The grids page: row 9,999,999 of the upper grid read through the table interface.
grids = next((p for p in pages if p["title"] == "Grids"), None)
check("the grids page comes up", grids is not None and show("Grids"))
if grids is not None:
    tables = [o for o in grids["containers"] if o.getRole() == R.ROLE_TABLE]
    huge = [t for t in tables if t.queryTable().nRows == 10000000]
    check("the ten-million-row grid is a table of 10,000,000 rows", len(huge) == 1)
    if huge:
        cell = huge[0].queryTable().getAccessibleAt(9999998, 0)  # the data row numbered 9,999,999
        check("its cell of row 9,999,999 reads \"%s\"" % (cell.name if cell else None),
              cell is not None and cell.name == "9,999,999")
        check("the walk met only the cells in view (%d children)" % huge[0].childCount, huge[0].childCount < 200)

# The choosers page: the 100,000-item combo box tells its choice and count, not every item.
choosers = next((p for p in pages if p["title"] == "Choosers"), None)
check("there is a choosers page", choosers is not None)
if choosers:
    combos = [o for o in choosers["containers"] if o.getRole() == R.ROLE_COMBO_BOX]
    long_combo = None
    for c in combos:
        items = [o for o in c if o is not None and o.getRole() == R.ROLE_LIST_ITEM]
        attrs = dict(a.split(":", 1) for a in items[0].getAttributes()) if items else {}
        if attrs.get("setsize") == "100000":
            long_combo = (c, items, attrs)
    check("the long combo box's chosen item says its place of 100000", long_combo is not None)
    if long_combo:
        c, items, attrs = long_combo
        selection = c.querySelection()
        chosen = selection.getSelectedChild(0) if selection.nSelectedChildren else None
        check("only its chosen item is a child (%d children)" % c.childCount, c.childCount <= 2 and len(items) == 1)
        check("the chosen item is the selection: \"%s\", %s of 100000" % (chosen.name if chosen else None,
                                                                       attrs.get("posinset")),
              chosen is not None and chosen.name == items[0].name and attrs.get("posinset") == "50000")

for name in tabbed:
    heard = lambda: bool(name) and any(name in l for l in spoken_since(tab_offset))
    wait_for(heard, 3)
    said = [l for l in spoken_since(tab_offset) if name and name in l]
    check("Tab to \"%s\" is heard (%s)" % (name, said[0] if said else "nothing"), heard())

check("the whole walk took %.1f s" % (time.time() - started), True)
sys.exit(1 if failed() else 0)
