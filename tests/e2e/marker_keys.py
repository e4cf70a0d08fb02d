#!/usr/bin/python3
"""Prints "ready", then a line each time the accessibility registry passes on a release of the
key given by its X keysym: the marker of the Linux driver's settle (linux_driver.py), seen in a
process of its own, which answers the registry at once (the registry holds each key for its
listeners' answers, and the driver answers only when it reads the tree).

    marker_keys.py <keysym>
"""

import sys

import pyatspi


def main():
    keysym = int(sys.argv[1], 0)

    def on_key(event):
        if event.id == keysym:
            print(event.id, flush=True)
        return False  # the key goes on to the program

    pyatspi.Registry.registerKeystrokeListener(on_key, key_set=None, mask=pyatspi.allModifiers(),
                                               kind=(pyatspi.KEY_RELEASED_EVENT,), synchronous=False, preemptive=False)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(main())
