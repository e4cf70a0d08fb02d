#!/usr/bin/python3
"""The Windows installer in a fresh wine prefix: a silent install puts both programs into
Program Files with their Start-menu shortcuts and Add/Remove Programs entry, the installed
programs pass a few of the shared scenarios, and the silent uninstall leaves nothing behind.

    install_test.py <build folder> <probe.exe> <clipboard.exe>

The installer and the .zip are the ones in <build folder>/package/; the fresh prefix is
<build folder>/wine/install, a copy of wine_e2e.py's "base".
"""

import glob
import os
import sys
import zipfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from play import run_table  # noqa: E402
from scenarios import DIE, FORMS, SCENARIOS, SOLVER  # noqa: E402
from wine_desktop import Desktop, Prefix  # noqa: E402
from wine_driver import WineDriver  # noqa: E402

FOLDER = "TesmiraDormel"
PROGRAMS = {SOLVER: "Tesmira_Pro.exe", DIE: "Dormel.exe"}
SHORTCUTS = [FORMS[program]["caption"] + ".lnk" for program in (SOLVER, DIE)]  # named as the windows
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
SMOKE = ["a = 0 shows the fault box and keeps every field", "twelve throws with Space show the same faces in every run"]

failures = []


def expect(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def tree(path):
    """Every file and folder below path, relative to it."""
    found = set()
    for root, dirs, files in os.walk(path):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(root, name), path))
    return found


def state(prefix):
    """What an installation may change: Program Files, the Start menu, the uninstall entries."""
    drive = os.path.join(prefix.path, "drive_c")
    entries = prefix.run("reg", "query", UNINSTALL, "/s").stdout.decode(errors="replace")
    return {
        "Program Files": tree(os.path.join(drive, "Program Files")),
        "Start menu": tree(os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs")),
        "registry": {line.strip() for line in entries.splitlines() if line.strip()},
    }


def main():
    build, probe, clipboard = (os.path.abspath(arg) for arg in sys.argv[1:4])
    setup = glob.glob(os.path.join(build, "package", "*-setup.exe"))
    archive = glob.glob(os.path.join(build, "package", "*-win64.zip"))
    if len(setup) != 1 or len(archive) != 1:
        print(f"FAIL the build has {len(setup)} installers and {len(archive)} .zip files, wanted one each")
        return 1
    with zipfile.ZipFile(archive[0]) as z:
        files = sorted(name for name in z.namelist() if not name.endswith("/"))
        expect(files == sorted(f"{FOLDER}/{exe}" for exe in PROGRAMS.values()), f"the .zip holds {FOLDER}/ with both programs")

    prefix = Prefix(os.path.join(build, "wine", "base")).ensure().clone(os.path.join(build, "wine", "install"),
                                                                          fresh=True)
    before = state(prefix)
    installed = os.path.join(prefix.path, "drive_c", "Program Files", FOLDER)
    expect(not os.path.exists(installed), "the fresh prefix has no installation")

    result = prefix.run(prefix.windows_path(setup[0]), "/S", check=False)
    prefix.wait_idle()
    expect(result.returncode == 0, f"the silent install exits with 0 (saw {result.returncode})")
    for exe in list(PROGRAMS.values()) + ["Uninstall.exe"]:
        expect(os.path.isfile(os.path.join(installed, exe)), f"Program Files\\{FOLDER}\\{exe} is installed")
    menu = os.path.join(prefix.path, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs")
    for shortcut in SHORTCUTS:
        expect(os.path.isfile(os.path.join(menu, shortcut)), f"the Start menu has {shortcut}")
    entry = prefix.run("reg", "query", UNINSTALL + "\\" + FOLDER, check=False).stdout.decode(errors="replace")
    expect("DisplayName" in entry and "UninstallString" in entry, f"Add/Remove Programs lists {FOLDER}")

    # The installed programs, started from Program Files.
    programs = {p: f"C:\\Program Files\\{FOLDER}\\{exe}" for p, exe in PROGRAMS.items()}
    smoke = [s for s in SCENARIOS if s["name"] in SMOKE]
    expect(len(smoke) == len(SMOKE), f"the smoke scenarios are in the table ({SMOKE})")
    with Desktop(prefix, probe) as desktop:
        passed, failed, _ = run_table(WineDriver(desktop, programs, clipboard), smoke,
                                      os.path.join(build, "e2e-artifacts", "install"))
    expect(failed == 0 and passed == len(smoke), "the installed programs pass the smoke scenarios")

    # The uninstaller runs from a copy of itself in the temporary folder: wait for the prefix
    # to be idle, not for the process started.
    prefix.run(f"C:\\Program Files\\{FOLDER}\\Uninstall.exe", "/S", check=False)
    prefix.wait_idle()
    after = state(prefix)
    for where in before:
        left = sorted(after[where] - before[where])
        gone = sorted(before[where] - after[where])
        expect(not left and not gone, f"after the uninstall {where} is as before"
               + (f" (left behind: {left})" if left else "") + (f" (gone: {gone})" if gone else ""))

    print(f"install: {'FAILED: ' + '; '.join(failures) if failures else 'passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
