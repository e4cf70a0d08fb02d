#!/usr/bin/python3
"""The Windows installer in a fresh wine prefix: a silent install over an older version puts both
programs into Program Files with one set of Start-menu shortcuts and one Add/Remove Programs
entry, the installed programs pass a few of the shared scenarios, and the silent uninstall leaves
nothing behind. With each program running, the installer and the uninstaller change nothing:
silent, they exit with 2; shown, they ask to close the program, and stop on Cancel (exit code 2)
or go on with Retry once it is closed (driven by real keys on the desktop).

    install_test.py <build folder> <probe.exe> <clipboard.exe>

The installer and the .zip are the ones in <build folder>/package/, the older version's in
<build folder>/tests/older-package/; the fresh prefix is <build folder>/wine/install, a copy of
wine_e2e.py's "base".
"""

import glob
import os
import re
import subprocess
import sys
import zipfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from harness import end_group, wait_for  # noqa: E402
from play import run_table  # noqa: E402
from scenarios import DIE, FORMS, SCENARIOS, SOLVER  # noqa: E402
from wine_desktop import WINE, Desktop, Prefix  # noqa: E402
from wine_driver import WineDriver  # noqa: E402

FOLDER = "TesmiraDormel"
PROGRAMS = {SOLVER: "Tesmira_Pro.exe", DIE: "Dormel.exe"}
SHORTCUTS = [FORMS[program]["caption"] + ".lnk" for program in (SOLVER, DIE)]  # named as the windows
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
INSTALLED = f"C:\\Program Files\\{FOLDER}"
UNINSTALLER = INSTALLED + "\\Uninstall.exe"
# The uninstaller run in place, so that its exit code is its own (without it, it runs a copy of
# itself and exits at once). NSIS reads "_?=" only unquoted, and wine quotes an argument with a
# space: the folder goes as two arguments, which wine joins with the space.
IN_PLACE = [f"_?={part}" if i == 0 else part for i, part in enumerate(INSTALLED.split(" "))]
NAME = "Tesmira_Pro a Dormel"  # the Add/Remove entry's and the installer's name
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


def entries(prefix):
    """The Add/Remove Programs entries named ours, each as {value: data}."""
    found, current = [], None
    for line in prefix.run("reg", "query", UNINSTALL, "/s").stdout.decode(errors="replace").splitlines():
        if line.startswith("HKEY_"):
            current = {}
            found.append(current)
        elif current is not None and line.strip():
            parts = re.split(r"\s{4,}", line.strip())  # name, type, data
            current[parts[0]] = parts[2] if len(parts) > 2 else ""
    return [entry for entry in found if entry.get("DisplayName") == NAME]


def run(desktop, *args):
    """A wine command on the desktop; its exit code once it has ended."""
    return subprocess.run([WINE, *args], env=desktop.env, capture_output=True, timeout=60).returncode


def nsis_copies(prefix):
    """The processes in this prefix of an uninstaller's copy of itself (in ~nsu*.tmp)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={prefix.path}".encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"~nsu" in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


def nsis_windows(desktop):
    """The X windows of the installer or uninstaller on the desktop, named after it."""
    try:
        return desktop.x("xdotool", "search", "--onlyvisible", "--name", NAME).decode().split()
    except subprocess.CalledProcessError:
        return []


def press(desktop, window, key):
    desktop.x("xdotool", "windowfocus", "--sync", window, "key", key)


def shown_run(desktop, args, answer, before_answer=None):
    """Runs the installer or uninstaller with its windows: Return on its first page, the key
    answer in the box that asks to close a program (before_answer() first, where given), and
    Return on its last page until it ends. Its exit code (0 where it ran a copy of itself)."""
    proc = desktop.start(*args)
    try:
        page = wait_for("the first page", lambda: nsis_windows(desktop), timeout=30)[0]
        press(desktop, page, "Return")
        box = wait_for("the box", lambda: next((w for w in nsis_windows(desktop) if w != page), None), timeout=30)
        if before_answer:
            before_answer()
        press(desktop, box, answer)
        wait_for("the box to close", lambda: box not in nsis_windows(desktop), timeout=10)

        def closed():
            windows = nsis_windows(desktop)
            if windows:
                press(desktop, windows[0], "Return")  # Close, once the last page has enabled it
            return not windows
        wait_for("the last page to close", closed, timeout=30, interval=0.3)
        return proc.wait(timeout=30)
    finally:
        end_group(proc)


def main():
    build, probe, clipboard = (os.path.abspath(arg) for arg in sys.argv[1:4])
    setup = glob.glob(os.path.join(build, "package", "*-setup.exe"))
    archive = glob.glob(os.path.join(build, "package", "*-win64.zip"))
    older = glob.glob(os.path.join(build, "tests", "older-package", "*-setup.exe"))
    if len(setup) != 1 or len(archive) != 1 or len(older) != 1:
        print(f"FAIL the build has {len(setup)} installers, {len(archive)} .zip files and {len(older)} older "
              "installers, wanted one each")
        return 1
    version = re.search(r"-([0-9.]+)-setup\.exe$", setup[0]).group(1)
    with zipfile.ZipFile(archive[0]) as z:
        files = sorted(name for name in z.namelist() if not name.endswith("/"))
        expect(files == sorted(f"{FOLDER}/{exe}" for exe in PROGRAMS.values()),
               f"the .zip holds {FOLDER}/ with both programs")

    base = Prefix(os.path.join(build, "wine", "base")).ensure()
    prefix = base.clone(os.path.join(build, "wine", "install"), fresh=True)
    before = state(prefix)
    installed = os.path.join(prefix.path, "drive_c", "Program Files", FOLDER)
    expect(not os.path.exists(installed), "the fresh prefix has no installation")

    # The older version first, then this one over it.
    result = prefix.run(prefix.windows_path(older[0]), "/S", check=False)
    prefix.wait_idle()
    expect(result.returncode == 0 and [e.get("DisplayVersion") for e in entries(prefix)] == ["0.9"],
           f"the older version installs (exit code {result.returncode}, entries {entries(prefix)})")
    result = prefix.run(prefix.windows_path(setup[0]), "/S", check=False)
    prefix.wait_idle()
    expect(result.returncode == 0, f"the silent install over it exits with 0 (saw {result.returncode})")
    for exe in list(PROGRAMS.values()) + ["Uninstall.exe"]:
        expect(os.path.isfile(os.path.join(installed, exe)), f"Program Files\\{FOLDER}\\{exe} is installed")
    menu = os.path.join(prefix.path, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs")
    shortcuts = sorted(tree(menu) - before["Start menu"])
    expect(shortcuts == sorted(SHORTCUTS), f"the Start menu has one set of shortcuts, {SHORTCUTS} (saw {shortcuts})")
    found = entries(prefix)
    expect(len(found) == 1 and found[0].get("DisplayVersion") == version and "UninstallString" in found[0],
           f"Add/Remove Programs lists {NAME} once, at {version} (saw {found})")
    quiet = found[0].get("QuietUninstallString", "") if found else ""
    expect(quiet.endswith(" /S") and "_?=" not in quiet, f"the quiet uninstall is plain /S (saw {quiet!r})")
    installation = state(prefix)

    # The installed programs, started from Program Files.
    programs = {p: f"{INSTALLED}\\{exe}" for p, exe in PROGRAMS.items()}
    smoke = [s for s in SCENARIOS if s["name"] in SMOKE]
    expect(len(smoke) == len(SMOKE), f"the smoke scenarios are in the table ({SMOKE})")
    with Desktop(prefix, probe) as desktop:
        passed, failed, _ = run_table(WineDriver(desktop, programs, clipboard), smoke,
                                      os.path.join(build, "e2e-artifacts", "install"))
        expect(failed == 0 and passed == len(smoke), "the installed programs pass the smoke scenarios")
        running(desktop, prefix, PROGRAMS[SOLVER], FORMS[SOLVER]["caption"], setup[0], installation,
                uninstall_on_retry=False)

        # The uninstaller runs from a copy of itself in the temporary folder: wait for that to end.
        code = run(desktop, UNINSTALLER, "/S")
        wait_for("the uninstaller's copy to end", lambda: not nsis_copies(prefix), timeout=30)
        expect(code == 0, f"the silent uninstall exits with 0 (saw {code})")
        as_before(before, state(prefix), "the silent uninstall")

        # Installed again, and uninstalled once the running program is closed in the box's turn.
        code = run(desktop, prefix.windows_path(setup[0]), "/S")
        expect(code == 0 and state(prefix) == installation, f"the silent install again exits with 0 (saw {code}) "
               "and installs the same")
        running(desktop, prefix, PROGRAMS[DIE], FORMS[DIE]["caption"], setup[0], installation,
                uninstall_on_retry=True)
        as_before(before, state(prefix), "the uninstall retried once the program has closed")

    print(f"install: {'FAILED: ' + '; '.join(failures) if failures else 'passed'}")
    return 1 if failures else 0


def as_before(before, after, what):
    for where in before:
        left = sorted(after[where] - before[where])
        gone = sorted(before[where] - after[where])
        expect(not left and not gone, f"after {what} {where} is as before"
               + (f" (left behind: {left})" if left else "") + (f" (gone: {gone})" if gone else ""))


def running(desktop, prefix, exe, caption, setup, installation, *, uninstall_on_retry):
    """With exe running from Program Files: neither the installer nor the uninstaller changes
    anything, silent or shown and cancelled; shown, each goes on with Retry once it is closed
    (the installer, or the uninstaller where uninstall_on_retry)."""
    proc = desktop.start(f"{INSTALLED}\\{exe}")
    try:
        wait_for(f"the window {caption!r}", lambda: desktop.probe.read(caption).get("window"), timeout=30)

        def unchanged(what):
            now = state(prefix)
            changed = sorted(f"{where}: {item}" for where in now for item in now[where] ^ installation[where])
            expect(not changed, f"with {exe} running, {what} changes nothing"
                   + (f" (changed: {changed})" if changed else ""))

        code = run(desktop, UNINSTALLER, "/S", *IN_PLACE)
        expect(code == 2, f"with {exe} running, the silent uninstall in place exits with 2 (saw {code})")
        unchanged("the silent uninstall in place")
        run(desktop, UNINSTALLER, "/S")
        wait_for("the uninstaller's copy to end", lambda: not nsis_copies(prefix), timeout=30)
        unchanged("the silent uninstall")
        code = run(desktop, prefix.windows_path(setup), "/S")
        expect(code == 2, f"with {exe} running, the silent install exits with 2 (saw {code})")
        unchanged("the silent install")
        code = shown_run(desktop, [UNINSTALLER, *IN_PLACE], "Escape")
        expect(code == 2, f"with {exe} running, the uninstall cancelled in its box exits with 2 (saw {code})")
        unchanged("the uninstall cancelled in its box")

        def close_program():
            end_group(proc)
            wait_for(f"{exe} to end", lambda: not desktop.probe.read(caption).get("window"), timeout=10)

        if uninstall_on_retry:
            code = shown_run(desktop, [prefix.windows_path(setup)], "Escape")
            expect(code == 2, f"with {exe} running, the install cancelled in its box exits with 2 (saw {code})")
            unchanged("the install cancelled in its box")
            shown_run(desktop, [UNINSTALLER], "Return", before_answer=close_program)
            wait_for("the uninstaller's copy to end", lambda: not nsis_copies(prefix), timeout=30)
        else:
            code = shown_run(desktop, [prefix.windows_path(setup)], "Return", before_answer=close_program)
            expect(code == 0, f"the install retried once {exe} has closed exits with 0 (saw {code})")
            unchanged("the install retried once it has closed")
    finally:
        end_group(proc)


if __name__ == "__main__":
    sys.exit(main())
