#!/usr/bin/python3
"""Random coefficient texts typed into the solver's page give the native core's texts.

    random_check.py <site folder> chromium|firefox --oracle <root_outcomes> [--seed N] [--count N]

The triples come from the seeded generator of the fixed cases (the native root_outcomes writes
them); each is typed into EditA, EditB and EditC, one key at a time, and the fields are left with
Tab and entered back with Shift+Tab. Every state the fields pass through is an update whose
outcome the native core gives: the page must show the same result texts and the same fault boxes.
A failure names the seed, so that `--seed` repeats the run.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]

from browsers import KINDS, Browser  # noqa: E402
from play import Failure  # noqa: E402
from scenarios import BOX_CAPTION, RESULTS, START  # noqa: E402
from server import Server  # noqa: E402
from web_driver import WebDriver  # noqa: E402

COEFFICIENTS = ["EditA", "EditB", "EditC"]
FIELDS = COEFFICIENTS + RESULTS


def box_text(message):
    # the full stop appended when the message's last character sorts after it
    return message + "." if message and message[-1] > "." else message


class Model:
    """The solver's fields as the handler leaves them: each update's outcome applied."""

    def __init__(self):
        self.texts = dict(START)

    def state(self):
        return tuple(self.texts[f] for f in COEFFICIENTS)

    def apply(self, outcome):
        """Applies an outcome line of the oracle; returns the fault box's text, or None."""
        kind, *values = outcome.split("|")
        if kind == "real":
            self.texts.update(EditX1=values[0], EditX2=values[1], EditX1Re="", EditX1Im="", EditX2Re="", EditX2Im="")
        elif kind == "complex":
            self.texts.update(EditX1Re=values[0], EditX2Re=values[0], EditX1Im=values[1], EditX2Im=values[1],
                              EditX1="", EditX2="")
        elif kind == "fault":
            return box_text(values[0])
        return None


def plan(triple, texts):
    """The keys that type a triple, as steps (keys, the state after them or None, the focus after
    them): a state is an update that the keys cause."""
    steps = []
    texts = dict(texts)
    for field, text in zip(COEFFICIENTS, triple):
        steps.append((["ctrl+a"], None, field))
        if texts[field]:
            texts[field] = ""
            steps.append((["Delete"], (field, ""), field))
        for character in text:
            texts[field] += character
            steps.append(([character], (field, texts[field]), field))
        following = COEFFICIENTS[COEFFICIENTS.index(field) + 1] if field != "EditC" else "EditX1"
        steps.append((["Tab"], (field, texts[field]), following))
    # back to EditA: EditX1 has no OnExit, EditC's and EditB's exits update
    steps += [(["shift+Tab"], None, "EditC"), (["shift+Tab"], ("EditC", texts["EditC"]), "EditB"),
              (["shift+Tab"], ("EditB", texts["EditB"]), "EditA")]
    return steps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("browser", choices=KINDS)
    parser.add_argument("--oracle", required=True, help="the native root_outcomes")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("WEB_RANDOM_SEED") or random.randrange(1 << 32)))
    parser.add_argument("--count", type=int, default=300)
    args = parser.parse_args()
    print(f"seed {args.seed}, {args.count} triples", flush=True)
    lines = subprocess.run([args.oracle, str(args.seed), str(args.count)], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    # A tab cannot be typed into a field: it moves the focus.
    triples = [tuple(line.split("|")) for line in lines if "\t" not in line]

    # Every update's state, in order, for the oracle at once.
    model_texts, states, plans = dict(START), [], []
    for triple in triples:
        steps = plan(triple, model_texts)
        for _, change, _ in steps:
            if change:
                model_texts[change[0]] = change[1]
                states.append(tuple(model_texts[f] for f in COEFFICIENTS))
        plans.append(steps)
    outcomes = iter(subprocess.run([args.oracle], input="".join("|".join(s) + "\n" for s in states),
                                   capture_output=True, text=True, check=True).stdout.splitlines())

    began = time.monotonic()
    updates = faults = 0
    with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, Server(args.site) as server, \
            Browser.start(args.browser, folder) as browser:
        driver = WebDriver(browser, server.url)
        driver.start({"program": "solver"})
        model = Model()
        try:
            for number, (triple, steps) in enumerate(zip(triples, plans), 1):
                keys = []
                for step_keys, change, focus in steps:
                    keys += step_keys
                    if not change:
                        continue
                    model.texts[change[0]] = change[1]
                    updates += 1
                    box = model.apply(next(outcomes))
                    if box is None:
                        continue
                    faults += 1
                    driver.keys(keys)
                    keys = []
                    seen = driver.box()
                    if seen != (BOX_CAPTION, box):
                        raise Failure(f"triple {number} {triple!r}, at {model.state()!r}: box {seen!r}, "
                                      f"wanted {(BOX_CAPTION, box)!r}")
                    driver.close_box()
                    if driver.focus() != focus:
                        raise Failure(f"triple {number} {triple!r}: after the box the focus is in {driver.focus()}, "
                                      f"wanted {focus}")
                driver.keys(keys)
                seen = driver.driver.execute_script(
                    "return arguments[0].map(name => window.__controls[name].value)", FIELDS)
                wanted = [model.texts[f] for f in FIELDS]
                if seen != wanted or driver.box() is not None:
                    raise Failure(f"triple {number} {triple!r}: fields {dict(zip(FIELDS, seen))}, wanted "
                                  f"{dict(zip(FIELDS, wanted))}, box {driver.box()!r}")
        except Failure as failure:
            print(f"FAIL seed {args.seed} (repeat with --seed {args.seed} --count {args.count}): {failure}")
            return 1
    print(f"{len(triples)} triples ({updates} updates, {faults} fault boxes) as the native core gives them in "
          f"{time.monotonic() - began:.0f} s; seed {args.seed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
