#!/usr/bin/python3
"""Runs an end-to-end runner's test as ctest runs it, in a small CTest project of its own, twice:
against a program that exits at once, which ctest must report as failed, and with --only
matching no scenario's name, which ctest must report as skipped. The test's command, environment
and properties (the skip code among them) are read from the build's own registration
(ctest --show-only=json-v1), so that both the runner's exit codes and the way it is registered
are checked.

    runner_verdicts.py <build folder> <test name> [--env NAME=VALUE]... [--arg OLD=NEW]...
                       [--select TEXT]...

--env and --arg make the program that exits at once: an environment variable set to another
value, an argument that equals OLD replaced by NEW. --select adds --only TEXT to that run (a
runner that waits for a window that never comes takes seconds a scenario). Exits 0 when ctest's
verdicts are as wanted, 1 otherwise.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

NO_NAME = "no scenario is named so"
# ctest's own summary: "  2 - selects_none (Skipped)", "  1 - exits_at_once (Failed)"
VERDICT = re.compile(r"^\s*\d+ - (\S+) \((\w[\w ]*)\)$", re.M)
WANTED = {"exits_at_once": "Failed", "selects_none": "Skipped"}


def registration(build, name):
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", "-R", f"^{re.escape(name)}$"],
                           check=True, capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]
    if len(tests) != 1:
        sys.exit(f"{build} registers {len(tests)} tests named {name}")
    test = tests[0]
    return test["command"], {p["name"]: p["value"] for p in test.get("properties", [])}


def bracket(value):
    """A CMake bracket argument: the value as it is, nothing in it expanded."""
    return f"[==[{value}]==]"


def ctest_entry(name, command, properties):
    lines = [f"add_test({name} {' '.join(bracket(arg) for arg in command)})"]
    for key, value in properties.items():
        if key in ("LABELS", "WORKING_DIRECTORY"):
            continue  # the labels select nothing here; the folder is the project's
        value = ";".join(value) if isinstance(value, list) else value
        lines.append(f"set_tests_properties({name} PROPERTIES {key} {bracket(value)})")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("test")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--arg", action="append", default=[], metavar="OLD=NEW")
    parser.add_argument("--select", action="append", default=[], metavar="TEXT")
    args = parser.parse_args()
    command, properties = registration(args.build, args.test)
    replace = dict(item.split("=", 1) for item in args.arg)
    unused = set(replace) - set(command)
    if unused:
        sys.exit(f"no argument of {args.test} is {', '.join(sorted(unused))}: {command}")

    with tempfile.TemporaryDirectory(prefix="runner-verdicts-") as project:
        artifacts = os.path.join(project, "e2e-artifacts")
        environment = [e for e in properties.get("ENVIRONMENT", []) if not e.startswith("E2E_ARTIFACTS=")]
        environment.append(f"E2E_ARTIFACTS={artifacts}")
        changed = dict(item.split("=", 1) for item in args.env)
        exits = [e for e in environment if e.split("=", 1)[0] not in changed] + [f"{k}={v}" for k, v in changed.items()]
        with open(os.path.join(project, "CTestTestfile.cmake"), "w") as f:
            f.write(ctest_entry("exits_at_once",
                                [replace.get(arg, arg) for arg in command]
                                + [a for text in args.select for a in ("--only", text)],
                                {**properties, "ENVIRONMENT": exits}))
            f.write(ctest_entry("selects_none", command + ["--only", NO_NAME],
                                {**properties, "ENVIRONMENT": environment}))
        log = os.path.join(project, "ctest.log")
        run = subprocess.run(["ctest", "--test-dir", project, "--parallel", "2", "--output-log", log],
                             capture_output=True, text=True)
        listed = dict(VERDICT.findall(run.stdout))
        seen = {name: listed.get(name, "Passed") for name in WANTED}  # a test that passed is in no list
        wrong = [f"{name}: ctest said {seen[name]}, wanted {want}" for name, want in WANTED.items()
                 if seen[name] != want]
        if wrong:
            with open(log) as f:
                print(f.read())  # the runners' output too
    # ctest's summary, less its pointers into the project's folder, which is gone
    print("\n".join(line for line in (run.stdout + run.stderr).splitlines()
                    if not line.startswith(("Output from these tests", "Use \"--rerun-failed"))))
    for line in wrong:
        print(f"FAIL {args.test} {line}")
    if not wrong:
        print(f"{args.test}: ctest reports the runner failed against a program that exits at once, "
              "and skipped where --only matches no name")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
