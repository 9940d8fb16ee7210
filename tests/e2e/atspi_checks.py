# What the AT-SPI end-to-end scripts share: one line per check, and waiting for the reader's view
# of a program to catch up.
import time

import pyatspi

_failures = 0


def check(what, ok):
    global _failures
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        _failures += 1


def failed():
    return _failures != 0


def find_app(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def wait_for(test, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        if test():
            return True
        time.sleep(0.05)
    return test()
