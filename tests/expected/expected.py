"""What the tests expect of the two windows, read from expected.json (the C++ tests read the same
file through Expected.h). Independent of the programs' own sources: a text or a place changed in
a program alone fails a test.

A control is a dict with the keys of "control_columns": name, kind ("static text", "edit",
"button", "panel", "label"), parent ("" for the form), left, top, width, height (relative to the
parent), text, font_height (pixels), bold.
"""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected.json"), encoding="utf-8") as _file:
    _DATA = json.load(_file)


def _controls(form):
    return [dict(zip(_DATA["control_columns"], row, strict=True)) for row in form["controls"]]


FONT_FAMILY = _DATA["font_family"]

_SOLVER = _DATA["solver"]
SOLVER_CAPTION = _SOLVER["caption"]
SOLVER_FRAME = tuple(_SOLVER["frame"])  # left, top, width, height on the screen, frame included
SOLVER_FONT_HEIGHT = _SOLVER["font_height"]
SOLVER_CONTROLS = _controls(_SOLVER)  # in creation order
TAB_ORDER = _SOLVER["tab_order"]
FIELD_NAMES = _SOLVER["field_names"]  # {control: accessible name}
BOX_CAPTION = _SOLVER["box_caption"]

_DIE = _DATA["die"]
DIE_CAPTION = _DIE["caption"]
DIE_FRAME = tuple(_DIE["frame"])
DIE_FONT_HEIGHT = _DIE["font_height"]
DIE_CONTROLS = _controls(_DIE)
FACE_ROWS = {face: rows for face, rows in enumerate(_DIE["faces"], 1)}  # {face: [top, middle, bottom]}
THROWS = _DIE["throws"]  # the faces of the first throws of every run
FACE_NAMES = {face: name for face, name in enumerate(_DIE["face_names"], 1)}  # the panel's name after a throw
NO_THROW_NAME = _DIE["no_throw_name"]  # the panel's name before the first throw

# The desktop frame that a web page leaves out (left, top, right, bottom): the forms' outer sizes
# are those of the classic Windows frame they were designed in.
WEB_FRAME = tuple(_DATA["web_frame"])
