"""What a user does to the two windows and what they must show, as one table for every driver.

Only data: play.py runs each scenario through a driver (linux_driver.py over AT-SPI on Linux,
tests/wine/wine_driver.py over its probe under wine, tests/web/web_driver.py in a headless
browser). Controls are named as in the forms ("Form1" is the window itself); keys are X keysym
names as xdotool takes them ("Tab", "shift+Tab", "KP_Enter"), which the web driver translates.

A scenario is a dict:
  name      what it shows, unique
  program   "solver" (Tesmira_Pro) or "die" (Dormel)
  steps     a list, run in order:
    ("type", text)              type the text
    ("key", key, ...)           press keys or chords in turn
    ("key_down", key)           hold a key (or a modifier: "shift", "ctrl", "alt") down; the
                                scenario lets it go with key_up, else play.py does at its end
    ("key_repeat", key)         one auto-repeat of the held key, as the platform delivers a key
                                held down (needs key-repeat)
    ("key_up", key)             let a held key go
    ("clipboard", text)         put the text on the clipboard (X CLIPBOARD)
    ("selection", text)         make the text the X PRIMARY selection
    ("click", control)          left click in the middle of a control
    ("click", "Form1", (x, y))  left click at a point of the window's client area (design pixels)
    ("middle_click", control)   middle click in the middle of a control (pastes the X selection)
    ("menu_paste", control)     paste by the Paste item of the control's own context menu
    ("close_box",)              press Enter in the fault box once it is there
    ("settle",)                 wait until the program has handled the input so far and run the
                                work it posted (the driver's settle), so that the next "expect"
                                sees that nothing happened
    ("each_face", key, expect)  press the key until all six faces have shown; on each face's
                                first showing check the expectations
    ("expect", {what: value})   wait until all of these hold (each is read back from the window);
    ("expect", {...}, n)          the same, waiting n times as long: for input whose handling
                                takes long where the program runs emulated on a loaded machine
      texts         {control: text}
      length        {control: number of characters}
      focus         the control with the input focus
      selected      {control: its selected text ("" for none)}
      box           (caption, text) of the fault box on screen
      no_box        True: no fault box on screen
      rows          the die's three rows, top to bottom
      frame         (left, top, width, height) of the window on screen, frame included
      on_screen     True: all of the window's frame lies on the screen, along each axis at its
                    designed place where it fits there
      names         {control: accessible name}
      descriptions  {control: accessible description}
      roles         {control: accessible role}
      announced     names and descriptions that the accessibility tree announced as changed
                    since the last input (what a screen reader says)
      mapped        a file name that the program has mapped (a loaded translation)
      layout        {"scale": s, "overlaps": pairs of controls allowed to overlap}: the window
                    and its edit fields grew by s, every control lies inside the window, no two
                    overlap but the pairs given
      contrast      controls whose texts stand out from their backgrounds (none selected)
      black_on_white controls whose texts are black on a white background (exactly)
Optional:
  style     "dark": a dark desktop style
  scale     the desktop's scale factor (1.5: 150 %)
  dpi       the screen's text resolution (144: 150 % of the design's 96)
  screen    (width, height) of the screen in pixels
  locale    "en": an English desktop
  copy      "folder/name": the program run from a copy of itself by that name, in that folder
  desktop   True: the scenario tests the desktop's integration rather than the program's logic
            (skipped where the desktop is emulated)
  toolkit   "qt": the scenario checks that toolkit's own behaviour (its translation file), and
            runs only on a driver that declares the toolkit among its capabilities
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected"))
from expected import (BOX_CAPTION, DIE_CAPTION, DIE_CONTROLS, DIE_FRAME, FACE_NAMES, FACE_ROWS,  # noqa: E402
                      FIELD_NAMES, NO_THROW_NAME, SOLVER_CAPTION, SOLVER_CONTROLS, SOLVER_FRAME, TAB_ORDER, THROWS)

SOLVER, DIE = "solver", "die"

FORMS = {
    SOLVER: {
        "caption": SOLVER_CAPTION,
        "frame": SOLVER_FRAME,
        # Creation order; every control's parent is the form.
        "controls": [c["name"] for c in SOLVER_CONTROLS],
        "edits": {c["name"]: (c["width"], c["height"]) for c in SOLVER_CONTROLS if c["kind"] == "edit"},
    },
    DIE: {
        "caption": DIE_CAPTION,
        "frame": DIE_FRAME,
        "controls": [c["name"] for c in DIE_CONTROLS if not c["parent"]],
        "panel": ("Panel1", [c["name"] for c in DIE_CONTROLS if c["parent"] == "Panel1"]),
        "edits": {},
    },
}

RESULTS = ["EditX1", "EditX2", "EditX1Re", "EditX2Re", "EditX1Im", "EditX2Im"]
# The initial texts of the solver's fields, its static texts, and the die's captions.
START = {c["name"]: c["text"] for c in SOLVER_CONTROLS if c["kind"] == "edit"}
CAPTIONS = {c["name"]: c["text"] for c in SOLVER_CONTROLS if c["kind"] == "static text"}
DIE_TEXTS = {c["name"]: c["text"] for c in DIE_CONTROLS}
REAL_1_5_6 = {"EditX1": "-2.00", "EditX2": "-3.00", "EditX1Re": "", "EditX2Re": "", "EditX1Im": "", "EditX2Im": ""}
COMPLEX_2_5_6 = {"EditX1": "", "EditX2": "", "EditX1Re": "-1.25", "EditX2Re": "-1.25", "EditX1Im": " 1.20",
                 "EditX2Im": " 1.20"}
COMPLEX_5_5_6 = {"EditX1": "", "EditX2": "", "EditX1Re": "-0.50", "EditX2Re": "-0.50", "EditX1Im": " 0.97",
                 "EditX2Im": " 0.97"}
EMPTY_FIELD = ("key", "Home", "shift+End", "Delete")  # wine's EDIT ignores Ctrl+A

# The die's blank panel, and the faces of the first twelve throws of every run.
BLANK = ["", "", ""]
FIRST_THROWS = THROWS[:12]
# A key for each of the twelve throws: Return, keypad Enter, Space and a click all press the
# button; Space where the face repeats, so that each other way shows a face of its own.
THROW_WAYS = [("key", "KP_Enter"), ("key", "space"), ("key", "Return"), ("key", "KP_Enter"), ("key", "space"),
              ("click", "Button1"), ("key", "Return"), ("key", "KP_Enter"), ("click", "Button1"), ("key", "space"),
              ("key", "Return"), ("key", "KP_Enter")]
# (Alt+Space is left out: on Windows, and on most Linux desktops, it opens the window's menu.)
NOT_A_PRESS = ["ctrl+Return", "shift+Return", "alt+Return", "ctrl+KP_Enter", "shift+KP_Enter", "ctrl+space",
               "shift+space"]


def _thrown(count):
    """Waits for the input so far to be handled, then expects the face of the count-th throw. Where
    that face differs from the one before and the one after, one throw too many or too few shows."""
    return [("settle",), ("expect", {"rows": FACE_ROWS[THROWS[count - 1]] if count else BLANK})]


def _held(chord, repeats=0):
    """The chord's modifiers held down, its key held down (and repeated) and let go, in reverse."""
    *modifiers, key = chord.split("+")
    return ([("key_down", m) for m in modifiers] + [("key_down", key)] + [("key_repeat", key)] * repeats
            + [("key_up", key)] + [("key_up", m) for m in reversed(modifiers)])


# Controls that the form lays over one another on purpose: the exponent over the first x, the
# indices under the x's, the imaginary parts over the blanks of "+ ... i" and "- ... i", and
# "=0" a pixel over EditC's right edge.
DESIGNED_OVERLAPS = [("StaticText4", "StaticText1"), ("StaticText8", "StaticText6"), ("StaticText9", "StaticText7"),
                     ("StaticText13", "StaticText12"), ("StaticText14", "StaticText11"),
                     ("EditX1Im", "StaticText15"), ("EditX2Im", "StaticText16"), ("StaticText3", "EditC")]
# Small screens: on 640 x 480 at 96 dpi the solver's designed frame sticks out on the right (the
# die's fits), on 1024 x 768 at 288 dpi the solver's on the right and the die's at the bottom.
SMALL_SCREENS = [((640, 480), 96), ((1024, 768), 288)]
SOLVER_TEXTS = ([c for c in FORMS[SOLVER]["controls"] if c.startswith("StaticText")]
                + ["EditA", "EditB", "EditC", "EditX1", "EditX2"])
# Two ways to a screen at 150 %: the toolkit's scale factor, and the screen's text resolution.
SCALINGS = [("scale factor", {"scale": 1.5}), ("144 dpi", {"dpi": 144})]


def _paste(text, how):
    """Pastes into EditA (over its selected "1", or into it emptied for the middle button); only
    the text up to the line break may stay."""
    if how == "middle button":
        # The field offers the text selected on the way (shift+End) as the X selection: the test's
        # own selection must come after it.
        steps = [EMPTY_FIELD, ("expect", {"texts": {"EditA": ""}}), ("selection", text), ("middle_click", "EditA")]
    elif how == "context menu":
        steps = [("clipboard", text), ("menu_paste", "EditA")]
    else:
        steps = [("clipboard", text), ("key", how)]
    return {"name": f"pasting {text!r} with {how} keeps the first line", "program": SOLVER,
            "steps": steps + [("expect", {"texts": {"EditA": "2", **COMPLEX_2_5_6}, "focus": "EditA"})]}


SCENARIOS = [
    # --- Tesmira_Pro -----------------------------------------------------------------------
    {"name": "solver starts with 1, 5, 6, empty results and the 1 selected", "program": SOLVER,
     "steps": [("expect", {"texts": {**CAPTIONS, **START}, "focus": "EditA", "selected": {"EditA": "1"},
                           "no_box": True})]},
    {"name": "Tab leaves EditA and shows the real roots", "program": SOLVER,
     "steps": [("key", "Tab"),
               ("expect", {"texts": {"EditA": "1", **REAL_1_5_6}, "focus": "EditB", "selected": {"EditB": "5"}})]},
    {"name": "typing 2 over the selected 1 shows the complex pair", "program": SOLVER,
     "steps": [("type", "2"), ("expect", {"texts": {"EditA": "2", **COMPLEX_2_5_6}})]},
    {"name": "a text that is not a number changes nothing", "program": SOLVER,
     "steps": [("type", "2"), ("expect", {"texts": COMPLEX_2_5_6}), EMPTY_FIELD, ("type", "-"), ("settle",),
               ("expect", {"texts": {"EditA": "-", **COMPLEX_2_5_6}}), ("type", "5"),
               ("expect", {"texts": {"EditA": "-5", "EditX1": "-0.70", "EditX2": " 1.70"}})]},
    {"name": "a = 0 shows the fault box and keeps every field", "program": SOLVER,
     "steps": [("type", "2"), ("expect", {"texts": COMPLEX_2_5_6}), EMPTY_FIELD, ("type", "0"),
               ("expect", {"box": (BOX_CAPTION, "Invalid floating point operation."),
                           "texts": {"EditA": "0", **COMPLEX_2_5_6}}),
               ("close_box",), ("expect", {"no_box": True, "texts": {"EditA": "0", **COMPLEX_2_5_6}})]},
    {"name": "after the fault box the focus is back in EditA and typing goes there", "program": SOLVER,
     "steps": [("type", "2"), ("expect", {"texts": COMPLEX_2_5_6}), EMPTY_FIELD, ("type", "0"),
               ("expect", {"box": (BOX_CAPTION, "Invalid floating point operation.")}), ("close_box",),
               ("expect", {"no_box": True, "focus": "EditA"}), ("type", "5"),
               ("expect", {"texts": COMPLEX_5_5_6})]},
    {"name": "after an overflow's box the focus is back in EditC and typing goes there", "program": SOLVER,
     "steps": [("key", "Tab", "Tab"), ("expect", {"focus": "EditC"}), ("type", "1e400"),
               ("expect", {"box": (BOX_CAPTION, "Floating point overflow."), "texts": {"EditC": "1e400"}}),
               ("close_box",), ("expect", {"no_box": True, "focus": "EditC"}),
               ("key", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"), ("type", "6"),
               ("expect", {"texts": {"EditC": "6", **REAL_1_5_6}})]},
    {"name": "Tab runs through the fields in tab order, each with its text selected", "program": SOLVER,
     "steps": [step for field in TAB_ORDER[1:] + TAB_ORDER[:1]
               for step in (("key", "Tab"), ("expect", {"focus": field}))]
     + [("expect", {"selected": {"EditA": "1"}, "texts": REAL_1_5_6})]},
    {"name": "Shift+Tab runs through the fields in reverse tab order", "program": SOLVER,
     "steps": [step for field in TAB_ORDER[::-1]
               for step in (("key", "shift+Tab"), ("expect", {"focus": field}))]
     + [("expect", {"selected": {"EditA": "1"}, "texts": REAL_1_5_6})]},
    {"name": "Tab from EditC selects the root that EditC's exit just wrote into EditX1", "program": SOLVER,
     "steps": [("key", "Tab", "Tab", "Tab"),
               ("expect", {"focus": "EditX1", "texts": REAL_1_5_6, "selected": {"EditX1": "-2.00"}}),
               ("type", "7"), ("key", "shift+Tab"), ("expect", {"focus": "EditC", "texts": {"EditX1": "7"}}),
               ("key", "Tab"),
               ("expect", {"focus": "EditX1", "texts": {"EditX1": "-2.00"}, "selected": {"EditX1": "-2.00"}})]},
    {"name": "Shift+Tab from EditA selects the part that EditA's exit just wrote into EditX1Im", "program": SOLVER,
     "steps": [("type", "2"), ("expect", {"texts": COMPLEX_2_5_6}), ("key", "shift+Tab"),
               ("expect", {"focus": "EditX1Im", "selected": {"EditX1Im": " 1.20"}}), ("type", "9"),
               ("key", "Tab"), ("expect", {"focus": "EditA", "texts": {"EditX1Im": "9"}}), ("key", "shift+Tab"),
               ("expect", {"focus": "EditX1Im", "texts": {"EditX1Im": " 1.20"}, "selected": {"EditX1Im": " 1.20"}})]},
    {"name": "a click into another field moves the focus, recomputes and places the caret", "program": SOLVER,
     "steps": [("click", "EditX2Re"),
               ("expect", {"focus": "EditX2Re", "texts": REAL_1_5_6, "selected": {"EditX2Re": ""}})]},
    # The settle lets a select-all that the click may have queued run before the check.
    {"name": "a click into a field with text places the caret after it and selects nothing", "program": SOLVER,
     "steps": [("click", "EditB"), ("settle",),
               ("expect", {"focus": "EditB", "texts": REAL_1_5_6, "selected": {"EditB": ""}}), ("type", "0"),
               ("expect", {"texts": {"EditB": "50", "EditX1": "-0.12", "EditX2": "-49.88"}})]},
    {"name": "clicks on static texts and the background move no focus and recompute nothing", "program": SOLVER,
     "steps": [("click", "StaticText5"), ("click", "StaticText3"), ("click", "Form1", (180, 60)),
               ("click", "Form1", (320, 60)), ("click", "Form1", (115, 135)), ("settle",),
               ("expect", {"focus": "EditA", "texts": START, "selected": {"EditA": "1"}}),
               ("type", "2"), ("expect", {"texts": {"EditA": "2", **COMPLEX_2_5_6}})]},
    {"name": "a pasted MiB of blanks and a 2 stays whole and is read whole", "program": SOLVER,
     # A megabyte through the clipboard: under qemu, on two busy cores, more than 25 s.
     "steps": [("clipboard", " " * 1048576 + "2"), ("key", "ctrl+v"),
               ("expect", {"length": {"EditA": 1048577}, "texts": COMPLEX_2_5_6}, 4)]},
    *[_paste(text, how) for how in ("ctrl+v", "shift+Insert", "context menu", "middle button")
      for text in ("2\n", "2\r\n", "2\r")],
    # The title from the path: after the last "\" or "/", cut at the first ".", lower case after the
    # first character, each by the window code page's letters.
    {"name": "a copy named KOŘEN.exe in a folder Výpočty 1.0 captions its fault box Kořen", "program": SOLVER,
     "copy": "Výpočty 1.0/KOŘEN.exe",
     "steps": [("type", "0"), ("expect", {"box": ("Kořen", "Invalid floating point operation.")}), ("close_box",),
               ("expect", {"no_box": True})]},
    {"name": "the solver's window opens at its place with its outer size", "program": SOLVER,
     "steps": [("expect", {"frame": FORMS[SOLVER]["frame"]})]},

    # --- Dormel ----------------------------------------------------------------------------
    {"name": "die starts blank with the focus on its button", "program": DIE,
     "steps": [("expect", {"rows": BLANK, "focus": "Button1"})]},
    {"name": "twelve throws with Space show the same faces in every run", "program": DIE,
     "steps": [step for face in FIRST_THROWS for step in (("key", "space"), ("expect", {"rows": FACE_ROWS[face]}))]},
    {"name": "Return, keypad Enter, Space and a click each throw once", "program": DIE,
     "steps": [step for way, face in zip(THROW_WAYS, FIRST_THROWS)
               for step in (way, ("expect", {"rows": FACE_ROWS[face], "focus": "Button1"}))]},
    {"name": "Enter and Space with Ctrl, Alt or Shift do not throw", "program": DIE,
     "steps": [("key", *NOT_A_PRESS), ("settle",), ("expect", {"rows": BLANK}), ("key", "space"),
               ("expect", {"rows": FACE_ROWS[1]})]},
    # Throws 2 and 3 show faces 1 and 6, throw 6 face 5 between two 2s (_thrown).
    {"name": "Space held down throws nothing until its release, then once", "program": DIE,
     "steps": [("key", "Return", "Return"), ("key_down", "space"), *_thrown(2), ("key_up", "space"), *_thrown(3)]},
    {"name": "Space's auto-repeat throws nothing, its release once", "program": DIE,
     "steps": [("key", "Return", "Return"), ("key_down", "space"), ("key_repeat", "space"), ("key_repeat", "space"),
               *_thrown(2), ("key_up", "space"), *_thrown(3)]},
    {"name": "a held Enter throws on each key-down, its auto-repeat included, and not on its release",
     "program": DIE,
     "steps": [("key_down", "Return"), ("key_repeat", "Return"), ("key_repeat", "Return"), *_thrown(3),
               ("key_up", "Return"), *_thrown(3), *_held("KP_Enter", repeats=2), *_thrown(6),
               *[step for chord in ("ctrl+Return", "shift+KP_Enter", "shift+space") for step in _held(chord, 2)],
               *_thrown(6)]},
    {"name": "Enter and Space held down with Ctrl, Alt or Shift do not throw", "program": DIE,
     "steps": [step for chord in NOT_A_PRESS for step in _held(chord)]
     + [("key_down", "shift"), ("key_down", "space"), ("key_up", "shift"), ("key_up", "space"), *_thrown(0),
        ("key", "space"), *_thrown(1)]},
    # (Alt is left out: with Alt held, a window manager takes a click for a move of the window.)
    {"name": "a click with Shift or Ctrl held throws", "program": DIE,
     "steps": [("key", "Return"), ("key_down", "shift"), ("click", "Button1"), ("key_up", "shift"),
               ("key_down", "ctrl"), ("click", "Button1"), ("key_up", "ctrl"), *_thrown(3)]},
    {"name": "the die's faces are black on the white panel", "program": DIE,
     "steps": [("each_face", ("key", "space"), {"black_on_white": ["Panel1"]})]},
    {"name": "the die's window opens at its place with its outer size", "program": DIE,
     "steps": [("expect", {"frame": FORMS[DIE]["frame"]})]},

    # --- Both, on the desktop ----------------------------------------------------------------
    {"name": "solver's fields, window role and caption for screen readers", "program": SOLVER,
     "steps": [("expect", {"names": {**FIELD_NAMES, "Form1": FORMS[SOLVER]["caption"]}, "roles": {"Form1": "frame"},
                           "texts": START})]},
    {"name": "die's face and last throw for screen readers", "program": DIE,
     "steps": [("expect", {"names": {"Form1": FORMS[DIE]["caption"], "Panel1": NO_THROW_NAME},
                           "roles": {"Form1": "frame"}, "texts": {"Button1": DIE_TEXTS["Button1"]}})]
     + [step for face in FIRST_THROWS
        for step in (("key", "space"), ("expect", {"rows": FACE_ROWS[face], "names": {"Panel1": FACE_NAMES[face]},
                                                   "descriptions": {"Button1": "Padla " + FACE_NAMES[face]},
                                                   "announced": [FACE_NAMES[face], "Padla " + FACE_NAMES[face]]}))]},
    *[{"name": f"{program} loads Qt's Czech translation on an English desktop", "program": program, "locale": "en",
       "toolkit": "qt", "desktop": True, "steps": [("expect", {"mapped": "qtbase_cs.qm"})]}
      for program in (SOLVER, DIE)],
    {"name": "in a dark style the solver's texts keep their contrast", "program": SOLVER, "style": "dark",
     "desktop": True, "steps": [("key", "Tab", "End"), ("expect", {"texts": REAL_1_5_6, "contrast": SOLVER_TEXTS})]},
    {"name": "in a dark style the die's faces are black on the white panel", "program": DIE, "style": "dark",
     "desktop": True, "steps": [("each_face", ("key", "space"), {"black_on_white": ["Panel1"]})]},
    *[{"name": f"at 150 % ({how}) the solver grows and nothing is clipped or overlapping", "program": SOLVER,
       **option, "desktop": True,
       "steps": [("key", "Tab", "End"), ("expect", {"texts": REAL_1_5_6, "contrast": SOLVER_TEXTS,
                                                    "layout": {"scale": 1.5, "overlaps": DESIGNED_OVERLAPS}})]}
      for how, option in SCALINGS],
    *[{"name": f"on a {w} x {h} screen at {dpi} dpi all of the {program}'s window is on it, moved where it does "
               "not fit, not shrunk", "program": program, "screen": (w, h), "dpi": dpi,
       "steps": [("expect", {"on_screen": True, "layout": {"scale": dpi / 96, "overlaps": overlaps}})]}
      for program, overlaps in ((SOLVER, DESIGNED_OVERLAPS), (DIE, [])) for (w, h), dpi in SMALL_SCREENS],
    *[{"name": f"at 150 % ({how}) the die grows and nothing is clipped or overlapping", "program": DIE, **option,
       "desktop": True,
       "steps": [("key", "space"), ("expect", {"rows": FACE_ROWS[1], "black_on_white": ["Panel1"],
                                               "layout": {"scale": 1.5, "overlaps": []}})]}
      for how, option in SCALINGS],
]
