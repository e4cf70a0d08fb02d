#!/usr/bin/python3
"""Writes a form's C++ header from its Qt Designer file.

The header holds the form's table (every control with its class, name, parent, geometry, text,
resolved font, colour, tab order and accessible name, in creation order) and the class
Ui_<form> with one field per control, typed with the framework's classes, whose setupUi points
the fields at the controls the framework made from the table and binds each event the .ui file
names to the form's member function of that name. Texts are written in the window code page
(Windows-1250), accessible names in UTF-8, as octal escapes. The control classes and their
events come from the framework's list (ControlClasses.def); a control of another class or an
event its class lacks fails the generator, and a handler the form does not have fails the
compile of the form's setupUi, each naming the .ui file and the control.

usage: form_generator.py CONTROL_CLASSES.def FORM.ui OUTPUT.h
"""

import re
import sys
import xml.etree.ElementTree as ET

COLORS = {"white": 0xFFFFFF, "black": 0x000000}


class FormError(Exception):
    pass


def read_classes(path):
    """The framework's control classes: {class: (kind, focusable, {event name: TControl::Event})}."""
    classes = {}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for cls, kind, focusable in re.findall(r"^CONTROL_CLASS\((\w+), (\w+), (true|false)\)", text, re.M):
        classes[cls] = (kind, focusable == "true", {})
    kinds = {kind: cls for cls, (kind, _, _) in classes.items()}
    for kind, name, event in re.findall(r"^CONTROL_EVENT\((\w+), (\w+), (\w+)\)", text, re.M):
        classes[kinds[kind]][2][name] = event
    if not classes:
        raise FormError(f"{path}: no CONTROL_CLASS lines")
    return classes


def required(parent, tag, what):
    """The child element `tag` of parent, or an error saying what lacks it."""
    element = parent.find(tag)
    if element is None:
        raise FormError(f"{what} has no <{tag}>")
    return element


def cpp_string(text, encoding="cp1250"):
    """A C++ string literal of the text in the window code page (or in UTF-8)."""
    try:
        data = text.encode(encoding)
    except UnicodeEncodeError as e:
        raise FormError(f"{text!r} has a character outside the window code page") from e
    out = []
    for b in data:
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def properties(widget):
    """The widget's own properties, by name, as (kind, element)."""
    props = {}
    for p in widget.findall("property"):
        if not p.get("name") or len(p) == 0:
            raise FormError(f"{widget.get('name') or 'the form'} has a <property> without a name or value")
        props[p.get("name")] = p[0]
    return props


def rect_of(props, name):
    rect = props.get("geometry")
    if rect is None:
        raise FormError(f"{name} has no geometry")
    return [int(required(rect, k, f"{name}'s geometry").text) for k in ("x", "y", "width", "height")]


def text_of(element):
    return "" if element is None else (element.text or "")


def color_of(props, name):
    element = props.get("Color")
    if element is None:
        return None
    value = text_of(element).strip().lower()
    if value in COLORS:
        return COLORS[value]
    if value.startswith("#") and len(value) == 7:
        return int(value[1:], 16)
    raise FormError(f"{name}: unknown colour {value!r}")


def font_of(props, inherited):
    family, height, bold = inherited
    font = props.get("font")
    if font is not None and font.find("family") is not None:
        family = font.find("family").text
    if "FontHeight" in props:
        height = int(text_of(props["FontHeight"]))
    if "FontStyle" in props:
        bold = "bold" in text_of(props["FontStyle"]).split()
    return family, height, bold


def read_form(path, classes):
    root = ET.parse(path).getroot()
    top = required(root, "widget", "the form")
    form_props = properties(top)
    form_class = required(root, "class", "the form").text
    if not form_class:
        raise FormError("the form's <class> is empty")
    events = sorted({e for _, _, names in classes.values() for e in names})
    form = {
        "class": form_class,
        "caption": text_of(form_props.get("windowTitle")),
        "rect": rect_of(form_props, top.get("name")),
        "font": font_of(form_props, ("", 0, False)),
    }
    controls = []

    def walk(parent_widget, parent_index, inherited_font):
        for w in parent_widget.findall("widget"):
            cls, name = w.get("class"), w.get("name")
            if not name:
                raise FormError(f"a <widget> of class {cls} has no name")
            if cls not in classes:
                raise FormError(f"{name}: {cls} is not a framework control class")
            props = properties(w)
            for e in events:
                if e in props and e not in classes[cls][2]:
                    raise FormError(f"{name}: {cls} has no event {e}")
                if e in props and not text_of(props[e]):
                    raise FormError(f"{name}.{e} names no handler")
            font = font_of(props, inherited_font)
            controls.append({
                "class": cls,
                "name": name,
                "parent": parent_index,
                "rect": rect_of(props, name),
                "text": text_of(props.get("text")),
                "font": font,
                "color": color_of(props, name),
                "accessibleName": text_of(props.get("accessibleName")),
                "events": [(e, text_of(props[e])) for e in events if e in props],
            })
            walk(w, len(controls) - 1, font)

    walk(top, -1, form["font"])
    names = [c["name"] for c in controls]
    if len(set(names)) != len(names):
        raise FormError("two controls share a name")
    stops = [t.text for t in root.findall("tabstops/tabstop")]
    for stop in stops:
        if stop not in names:
            raise FormError(f"tab stop {stop} names no control")
    focusable = {c["name"] for c in controls if classes[c["class"]][1]}
    order = stops + [c["name"] for c in controls if c["name"] in focusable and c["name"] not in stops]
    for c in controls:
        c["tabOrder"] = order.index(c["name"]) if c["name"] in focusable else -1
    return form, controls


def font_literal(font):
    family, height, bold = font
    return f"{{{cpp_string(family)}, {height}, {'true' if bold else 'false'}}}"


def rect_literal(rect):
    return "{" + ", ".join(str(v) for v in rect) + "}"


def generate(ui_path, form, controls, classes):
    cls = form["class"]
    ns = "form_" + ui_path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
    used = sorted({c["class"] for c in controls})
    lines = [
        f"// Made by form_generator.py from {ui_path.rsplit('/', 1)[-1]}; edit the .ui file, not this one.",
        "#pragma once",
        "",
        '#include "FormDescription.h"',
        '#include "TForm.h"',
    ]
    lines += [f'#include "{c}.h"' for c in used]
    lines += ["", f"namespace {ns} {{", "", "inline constexpr ControlDescription kControls[] = {"]
    for c in controls:
        color = "std::nullopt" if c["color"] is None else f"0x{c['color']:06X}"
        lines.append(
            f"    {{ControlClass::{classes[c['class']][0]}, {cpp_string(c['name'])}, {c['parent']}, "
            f"{rect_literal(c['rect'])}, {cpp_string(c['text'])}, {font_literal(c['font'])}, {color}, "
            f"{c['tabOrder']}, u8{cpp_string(c['accessibleName'], 'utf-8')}}},")
    lines += [
        "};",
        "",
        f"inline constexpr FormDescription kForm = {{{cpp_string(cls)}, {cpp_string(form['caption'])}, "
        f"{rect_literal(form['rect'])}, {font_literal(form['font'])}, 96, kControls}};",
        "",
        f"}}  // namespace {ns}",
        "",
        f"// The fields of {cls}, one per control of its table.",
        f"class Ui_{cls} {{",
        "public:",
        f"    static constexpr const FormDescription& Form = {ns}::kForm;",
        "",
    ]
    lines += [f"    {c['class']}* {c['name']} = nullptr;" for c in controls]
    ui_name = ui_path.rsplit("/", 1)[-1]
    lines += ["",
              "    // Points the fields at the form's controls and binds each event the .ui file names to the",
              "    // form's member function of that name.",
              "    template <class Form>", "    void setupUi(Form& form)", "    {",
              "        TForm& controls = form;"]
    lines += [f"        {c['name']} = &controls.ControlAt<{c['class']}>({i});" for i, c in enumerate(controls)]
    handlers = {}
    for c in controls:
        for e, h in c["events"]:
            handlers.setdefault(h, []).append((c, e))
    for h, bound in handlers.items():
        first, event = bound[0]
        lines += [
            f"        if constexpr (requires {{ static_cast<void (Form::*)(TObject*)>(&Form::{h}); }}) {{",
            f"            const auto handler = [&form](TObject* sender) {{ form.{h}(sender); }};"]
        lines += [f"            {c['name']}->Bind(TControl::Event::{classes[c['class']][2][e]}, handler);" for c, e in bound]
        lines += ["        } else {",
                  f'            static_assert(sizeof(Form) == 0, "{ui_name}: {first["name"]}.{event} names {h}, '
                  f'which {cls} does not have");',
                  "        }"]
    lines += ["    }", "};", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    classes_path, ui_path, out_path = sys.argv[1:]
    try:
        classes = read_classes(classes_path)
        form, controls = read_form(ui_path, classes)
        text = generate(ui_path, form, controls, classes)
    except (FormError, ET.ParseError, ValueError, OSError) as e:
        sys.exit(f"{ui_path}: {e}")
    with open(out_path, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
