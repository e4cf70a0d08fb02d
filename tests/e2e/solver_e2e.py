#!/usr/bin/python3
"""Tesmira_Pro end to end: typed into with xdotool, read back through the accessibility tree."""

import os
import sys
import unittest

from desktop import Desktop, controls, text_of, wait_for

BINARY = os.environ["TESMIRA_PRO"]
ARTIFACTS = os.environ.get("E2E_ARTIFACTS", "e2e-artifacts")
TITLE = "Kvadratická rovnice"
# Controls in creation order: the coefficient fields and the six result fields.
FIELDS = {"EditA": 4, "EditB": 5, "EditC": 6, "EditX1": 17, "EditX2": 18, "EditX1Re": 19, "EditX2Re": 20,
          "EditX2Im": 23, "EditX1Im": 24}
RESULTS = ["EditX1", "EditX2", "EditX1Re", "EditX2Re", "EditX1Im", "EditX2Im"]


class SolverEndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    def setUp(self):
        self.program = self.desktop.start(BINARY)
        self.window = self.program.main_window(TITLE)
        self.fields = {name: controls(self.window)[i] for name, i in FIELDS.items()}

    def tearDown(self):
        self.program.close()

    def results(self):
        return [text_of(self.fields[name]) for name in RESULTS]

    def wait_results(self, expected):
        try:
            wait_for(f"results {expected}", lambda: self.results() == expected, timeout=5)
        except AssertionError:
            self.assertEqual(self.results(), expected)

    def fault_box(self):
        return wait_for("the fault box", lambda: next(
            (w for w in self.program.windows() if w.name == "Tesmira_pro" and w.getState().contains(
                self.desktop.pyatspi.STATE_SHOWING)), None))

    def test_start_then_tab_shows_the_real_roots(self):
        self.assertEqual([text_of(self.fields[n]) for n in ("EditA", "EditB", "EditC")], ["1", "5", "6"])
        self.assertEqual(self.results(), [""] * 6)
        self.program.key("Tab")
        self.wait_results(["-2.00", "-3.00", "", "", "", ""])
        self.desktop.screenshot(os.path.join(ARTIFACTS, "Tesmira_Pro.png"), self.program.window_id)

    def test_typing_a_two_shows_the_complex_pair(self):
        self.program.type("2")  # the "1" is selected at start
        self.wait_results(["", "", "-1.25", "-1.25", " 1.20", " 1.20"])

    def test_a_fault_is_reported_in_a_box_closed_from_the_keyboard(self):
        self.program.type("2")
        before = ["", "", "-1.25", "-1.25", " 1.20", " 1.20"]
        self.wait_results(before)
        self.program.key("ctrl+a", "Delete")
        self.program.type("0")
        box = self.fault_box()
        message = "Invalid floating point operation."
        try:
            wait_for("the box's message", lambda: message in [text_of(c) for c in controls(box)], timeout=5)
        except AssertionError:
            self.assertIn(message, [text_of(c) for c in controls(box)])
        self.desktop.screenshot(os.path.join(ARTIFACTS, "Tesmira_Pro-fault.png"))
        box_window = wait_for("the box's X window",
                              lambda: self.desktop.search("--onlyvisible", "--name", "^Tesmira_pro$"))
        self.desktop.xdotool("windowfocus", "--sync", box_window[0])
        self.program.key("Return")
        wait_for("the box to close", lambda: not any(
            w.name == "Tesmira_pro" and w.getState().contains(self.desktop.pyatspi.STATE_SHOWING)
            for w in self.program.windows()))
        self.assertEqual(self.results(), before)
        self.assertEqual(text_of(self.fields["EditA"]), "0")
        # Back in the window, the next change recomputes.
        self.program.focus()
        self.program.type("5")
        self.wait_results(["", "", "-0.50", "-0.50", " 0.97", " 0.97"])  # a = "05"


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
