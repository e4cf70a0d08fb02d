#!/usr/bin/env python3
"""The form generator's checks: a malformed .ui file, or a binding the framework cannot make, fails
the build with the .ui file's name and the control's.

    form_generator_test.py GENERATOR CONTROL_CLASSES.def FRAMEWORK_DIR CXX
"""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR, CLASSES, FRAMEWORK, CXX = sys.argv[1:5]

FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 {cls}
 <widget class="QWidget" name="Form1">
  <property name="geometry"><rect><x>0</x><y>0</y><width>100</width><height>80</height></rect></property>
  <widget class="{control}" name="Button1">
   <property name="geometry"><rect><x>8</x><y>8</y><width>75</width><height>25</height></rect></property>
   {events}
  </widget>
 </widget>
</ui>
"""


def ui(cls="<class>TForm1</class>", control="TButton", events='<property name="OnClick"><string>Click</string></property>'):
    return FORM.format(cls=cls, control=control, events=events)


class FormGeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def generate(self, text):
        path = os.path.join(self.dir.name, "Fixture.ui")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        header = os.path.join(self.dir.name, "ui_Fixture.h")
        run = subprocess.run([sys.executable, GENERATOR, CLASSES, path, header], capture_output=True, text=True)
        return run, header

    def assertFails(self, text, message):
        run, _ = self.generate(text)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("Fixture.ui: ", run.stderr)
        self.assertIn(message, run.stderr)

    def test_malformed_files_name_what_is_missing(self):
        cases = [
            (ui(cls=""), "the form has no <class>"),
            (ui(control="QPushButton"), "Button1: QPushButton is not a framework control class"),
            (ui().replace("<rect><x>8</x>", "<rect>"), "Button1's geometry has no <x>"),
            (ui().replace('<property name="geometry"><rect><x>8', '<property name="x"><rect><x>8'), "Button1 has no geometry"),
            ("<ui><widget", "Fixture.ui: "),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                self.assertFails(text, message)

    def test_an_event_the_class_lacks_fails(self):
        self.assertFails(ui(control="TEdit"), "Button1: TEdit has no event OnClick")
        self.assertFails(ui(control="TButton", events='<property name="OnExit"><string>Left</string></property>'),
                         "Button1: TButton has no event OnExit")

    def compile_form(self, members):
        run, header = self.generate(ui())
        self.assertEqual(run.returncode, 0, run.stderr)
        source = os.path.join(self.dir.name, "form.cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write('#include "ui_Fixture.h"\n'
                    "struct TForm1 : TForm, Ui_TForm1 {\n"
                    "    explicit TForm1(const FormOwner& o) : TForm(o, Ui_TForm1::Form) {}\n"
                    f"    {members}\n"
                    "};\n"
                    "static_assert(Ui_TForm1::DeclaresHandlers<TForm1>());\n")
        return subprocess.run([CXX, "-std=c++20", "-fsyntax-only", "-I", FRAMEWORK, "-I", self.dir.name, source],
                              capture_output=True, text=True)

    def test_a_handler_the_form_does_not_declare_fails_the_build(self):
        declared = self.compile_form("void Click(TObject*) {}")
        self.assertEqual(declared.returncode, 0, declared.stderr)
        missing = self.compile_form("void Other(TObject*) {}")
        self.assertNotEqual(missing.returncode, 0)
        self.assertIn("Fixture.ui: Button1.OnClick names Click, which TForm1 does not declare", missing.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
