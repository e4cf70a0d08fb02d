#!/usr/bin/python3
"""Dormel end to end: Space pressed with xdotool, the rows read back through the accessibility tree."""

import os
import sys
import unittest

from desktop import Desktop, controls, text_of, wait_for

BINARY = os.environ["DORMEL"]
ARTIFACTS = os.environ.get("E2E_ARTIFACTS", "e2e-artifacts")
TITLE = "Hrací kostka"
ROWS = {
    1: ["", "   *   ", ""],
    2: ["*", "", "      *"],
    3: ["*", "   *   ", "      *"],
    4: ["*     *", "  ", "*     *"],
    5: ["*     *", "   * ", "*     *"],
    6: ["*     *", "*     *", "*     *"],
}
FACES = [1, 1, 6, 2, 2, 5, 2, 1, 3, 3, 1, 3]


class DieEndToEnd(unittest.TestCase):
    def throw_twelve_times(self, desktop, screenshot=None):
        program = desktop.start(BINARY)
        try:
            window = program.main_window(TITLE)
            panel = controls(window)[1]
            labels = controls(panel)
            self.assertEqual([text_of(label) for label in labels], ["", "", ""])
            seen = []
            for face in FACES:
                program.key("space")
                try:
                    wait_for(f"face {face}", lambda: [text_of(label) for label in labels] == ROWS[face], timeout=5)
                except AssertionError:
                    pass
                rows = [text_of(label) for label in labels]
                seen.append(next((f for f, r in ROWS.items() if r == rows), rows))
            if screenshot:
                desktop.screenshot(screenshot, program.window_id)
            return seen
        finally:
            program.close()

    def test_the_same_twelve_faces_in_every_run(self):
        with Desktop() as desktop:
            self.assertEqual(self.throw_twelve_times(desktop, os.path.join(ARTIFACTS, "Dormel.png")), FACES)
            self.assertEqual(self.throw_twelve_times(desktop), FACES)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
