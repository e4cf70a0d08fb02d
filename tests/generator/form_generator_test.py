#!/usr/bin/python3
"""The form generator's checks: a malformed .ui file, or a binding the framework cannot make, fails
the build with the .ui file's name and the control's.

    form_generator_test.py SOURCE_DIR CMAKE CXX
"""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE, CMAKE, CXX = sys.argv[1:4]
GENERATOR = os.path.join(SOURCE, "cmake", "form_generator.py")
CLASSES = os.path.join(SOURCE, "framework", "ControlClasses.def")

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

CLICK = '<property name="OnClick"><string>Click</string></property>'


def ui(cls="<class>TForm1</class>", control="TButton", events=CLICK):
    return FORM.format(cls=cls, control=control, events=events)


# A form's source as the programs write theirs: the fields and bindings come from setupUi.
FORM_SOURCE = """#include "ui_{unit}.h"
class TForm1 : public TForm, public Ui_TForm1 {{
public:
    explicit TForm1(const FormOwner& owner) : TForm(owner, Ui_TForm1::Form) {{ setupUi(*this); }}
    {members}
}};
std::unique_ptr<TForm1> Make(const FormOwner& owner) {{ return TForm::Create<TForm1>(owner); }}
"""

# The forms' build as the project has it (add_form_program), over the framework's headers alone.
PROJECT = """cmake_minimum_required(VERSION 3.25)
project(FormFixtures LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_compile_options(-Wall -Wextra -Werror)
add_library(framework INTERFACE)
target_include_directories(framework INTERFACE {framework})
function(add_backend_program program main)
  add_executable(${{program}} ${{main}})
endfunction()
include({source}/cmake/FormProgram.cmake)
"""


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


class FormBuildTest(unittest.TestCase):
    """Forms built by add_form_program: each case's form library builds, or its build fails with the
    .ui file's name and what is wrong."""

    CASES = [
        # (form, .ui text, the form's members, None to build or what the failing build prints)
        ("Bound", ui(), "void Click(TObject*) {}", None),
        ("Unbound", ui(events=""), "", None),
        ("Missing", ui(), "void Other(TObject*) {}",
         "Missing.ui: Button1.OnClick names Click, which TForm1 does not have"),
        ("OtherShape", ui(), "void Click() {}",
         "OtherShape.ui: Button1.OnClick names Click, which TForm1 does not have"),
        ("Static", ui(), "static void Click(TObject*) {}",
         "Static.ui: Button1.OnClick names Click, which TForm1 does not have"),
        ("NoEvent", ui(control="TEdit"), "void Click(TObject*) {}", "NoEvent.ui: Button1: TEdit has no event OnClick"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        project = PROJECT.format(framework=os.path.join(SOURCE, "framework"), source=SOURCE)
        for form, text, members, _ in cls.CASES:
            with open(os.path.join(cls.dir.name, f"{form}.ui"), "w", encoding="utf-8") as f:
                f.write(text)
            with open(os.path.join(cls.dir.name, f"{form}.cpp"), "w", encoding="utf-8") as f:
                f.write(FORM_SOURCE.format(unit=form, members=members))
            project += f"add_form_program({form} FORM {form}_form UI {form}.ui MAIN {form}.cpp SOURCES {form}.cpp)\n"
        with open(os.path.join(cls.dir.name, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(project)
        cls.build = os.path.join(cls.dir.name, "build")
        configure = subprocess.run([CMAKE, "-S", cls.dir.name, "-B", cls.build, "-G", "Ninja",
                                    f"-DCMAKE_CXX_COMPILER={CXX}"], capture_output=True, text=True)
        if configure.returncode != 0:
            cls.dir.cleanup()
            raise RuntimeError(configure.stdout + configure.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_each_form_builds_or_fails_naming_its_ui_file(self):
        for form, _, _, message in self.CASES:
            with self.subTest(form=form):
                run = subprocess.run([CMAKE, "--build", self.build, "--target", f"{form}_form"],
                                     capture_output=True, text=True)
                if message is None:
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                else:
                    self.assertNotEqual(run.returncode, 0)
                    self.assertIn(message, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
