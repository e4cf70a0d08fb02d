#!/usr/bin/python3
"""Writes Expected.h, the C++ tests' view of expected.json: make_header.py expected.json Expected.h

The header holds the same values as constant tables in namespace expected; texts are UTF-8.
"""
import json
import sys


def text(value):
    """A C++ string literal of a UTF-8 text."""
    if any(ord(c) < 0x20 for c in value):
        raise ValueError(f"a control character in {value!r}")
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


KINDS = {"static text": "StaticText", "edit": "Edit", "button": "Button", "panel": "Panel", "label": "Label"}


def controls(data, form):
    columns = data["control_columns"]
    lines = []
    for row in form["controls"]:
        c = dict(zip(columns, row, strict=True))
        lines.append(f"    {{{text(c['name'])}, Kind::{KINDS[c['kind']]}, {text(c['parent'])}, "
                     f"{{{c['left']}, {c['top']}, {c['width']}, {c['height']}}}, {text(c['text'])}, "
                     f"{c['font_height']}, {'true' if c['bold'] else 'false'}}},")
    return "\n".join(lines)


def form(data, name, table):
    f = data[name]
    left, top, width, height = f["frame"]
    return (f"inline constexpr Control k{table}Controls[] = {{\n{controls(data, f)}\n}};\n"
            f"inline constexpr Form k{table} = {{{text(f['caption'])}, {{{left}, {top}, {width}, {height}}}, "
            f"{f['font_height']}, k{table}Controls}};\n")


def header(data):
    solver, die = data["solver"], data["die"]
    names = "\n".join(f"    {{{text(k)}, {text(v)}}}," for k, v in solver["field_names"].items())
    faces = "\n".join("    {{" + ", ".join(text(row) for row in face) + "}}," for face in die["faces"])
    frame = ", ".join(str(v) for v in data["web_frame"])
    return f"""// Made by make_header.py from expected.json; edit the .json file, not this one.
#pragma once

#include <array>
#include <span>
#include <string_view>

// What the tests expect of the two windows, independent of the programs' own sources.
namespace expected {{

inline constexpr std::string_view kFontFamily = {text(data['font_family'])};

enum class Kind {{ StaticText, Edit, Button, Panel, Label }};

struct Rect {{
    int left, top, width, height;
}};

struct Control {{
    std::string_view name;
    Kind kind;
    std::string_view parent;  // empty: the form
    Rect bounds;  // relative to the parent's client area
    std::string_view text;  // caption or initial text
    int fontHeight;  // character height in pixels
    bool bold;
}};

struct Form {{
    std::string_view caption;
    Rect frame;  // on the screen, frame included
    int fontHeight;
    std::span<const Control> controls;  // in creation order
}};

{form(data, "solver", "Solver")}
inline constexpr std::string_view kSolverTabOrder[] = {{{", ".join(text(n) for n in solver["tab_order"])}}};

struct FieldName {{
    std::string_view control;
    std::string_view name;
}};
inline constexpr FieldName kSolverFieldNames[] = {{
{names}
}};

inline constexpr std::string_view kBoxCaption = {text(solver['box_caption'])};

{form(data, "die", "Die")}
// The rows of each face, top to bottom; index 0 is face 1.
inline constexpr std::array<std::string_view, 3> kFaces[] = {{
{faces}
}};
inline constexpr std::array<std::string_view, 3> FaceRows(int face) {{ return kFaces[face - 1]; }}

// The faces of the first throws of every run.
inline constexpr int kThrows[] = {{{", ".join(str(t) for t in die["throws"])}}};

// The panel's accessible name after a throw of each face (index 0 is face 1), and before the first.
inline constexpr std::string_view kFaceNames[] = {{{", ".join(text(n) for n in die["face_names"])}}};
inline constexpr std::string_view kNoThrowName = {text(die['no_throw_name'])};

// The desktop frame that a web page leaves out: left, top, right, bottom.
inline constexpr std::array<int, 4> kWebFrame = {{{frame}}};

}}  // namespace expected
"""


def main():
    source, target = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        data = json.load(f)
    with open(target, "w", encoding="utf-8") as f:
        f.write(header(data))


if __name__ == "__main__":
    main()
