#!/usr/bin/python3
"""Random coefficient texts given to the solver's page give the native core's texts.

    random_check.py <site folder> chromium|firefox --oracle <root_outcomes> [--seed N]
                    [--count N] [--typed N]

The triples come from the seeded generator of the fixed cases (the native root_outcomes writes
them). The first --count go through the handler: each text put into its field with the field's
input event, EditA, EditB, EditC in turn. The next --typed are typed into the fields, one key at a
time, each field left with Tab, and entered back with Shift+Tab (a key takes a frame of the
browser's, so these are fewer). Every state the fields pass through is an update whose outcome
the native core gives: the page must show the same result texts and the same fault boxes. Each
box is closed with its OK button, and the input goes on once it has gone. A failure names the
seed, so that `--seed` repeats the run.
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
from play import Failure, check  # noqa: E402
from scenarios import BOX_CAPTION, RESULTS, START  # noqa: E402
from server import Server  # noqa: E402
from web_driver import BOX_TEXTS, WebDriver  # noqa: E402

COEFFICIENTS = ["EditA", "EditB", "EditC"]
# The box's caption and text once it is open (the page may open it a task after the key, so it
# is waited for up to two seconds), closed with its OK button; then the control that has the
# focus once it is back (one round trip for all of it).
CLOSE_BOX = BOX_TEXTS + """
const done = arguments[arguments.length - 1];
const began = performance.now();
const focused = () => Object.keys(window.__controls).find(name => window.__controls[name] === document.activeElement);
const close = () => {
  const box = document.querySelector('dialog[open]');
  if (!box) return performance.now() - began < 2000 ? setTimeout(close, 5) : done(null);
  const seen = boxTexts(box);
  box.querySelector('button').click();
  const wait = () => !document.querySelector('dialog') && focused() ? done([...seen, focused()]) : setTimeout(wait, 0);
  wait();
};
close();
"""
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


# Each text into its field with the field's input event, as an edit's change reaches the handler;
# the box an update opens, closed with OK before the next; the fields at the end.
THROUGH_HANDLER = BOX_TEXTS + """
const [texts, fields, done] = arguments;
const controls = window.__controls, boxes = [];
const step = (i) => {
  if (i === texts.length) return done({boxes, fields: fields.map(name => controls[name].value)});
  const field = controls[['EditA', 'EditB', 'EditC'][i]];
  field.value = texts[i];
  field.dispatchEvent(new Event('input', {bubbles: true}));
  const box = document.querySelector('dialog[open]');
  if (!box) {
    boxes.push(null);
    return step(i + 1);
  }
  boxes.push(boxTexts(box));
  box.querySelector('button').click();
  const wait = () => document.querySelector('dialog') ? setTimeout(wait, 0) : step(i + 1);
  wait();
};
step(0);
"""


def through_handler(driver, model, outcomes, triple, number):
    wanted_boxes = []
    for field, text in zip(COEFFICIENTS, triple):
        model.texts[field] = text
        box = model.apply(next(outcomes))
        wanted_boxes.append([BOX_CAPTION, box] if box else None)
    seen = driver.driver.execute_async_script(THROUGH_HANDLER, list(triple), FIELDS)
    wanted = [model.texts[f] for f in FIELDS]
    if seen != {"boxes": wanted_boxes, "fields": wanted}:
        raise Failure(f"triple {number} {triple!r} through the handler: boxes {seen['boxes']}, fields "
                      f"{dict(zip(FIELDS, seen['fields']))}; wanted boxes {wanted_boxes}, fields "
                      f"{dict(zip(FIELDS, wanted))}")
    return sum(1 for b in wanted_boxes if b)


def typed(driver, model, outcomes, triple, steps, number):
    faults = 0
    keys = []
    for step_keys, change, focus in steps:
        keys += step_keys
        if not change:
            continue
        model.texts[change[0]] = change[1]
        box = model.apply(next(outcomes))
        if box is None:
            continue
        faults += 1
        driver.keys(keys)
        keys = []
        seen = driver.driver.execute_async_script(CLOSE_BOX)
        if seen != [BOX_CAPTION, box, focus]:
            raise Failure(f"typed triple {number} {triple!r}, at {model.state()!r}: box and focus after it "
                          f"{seen!r}, wanted {[BOX_CAPTION, box, focus]!r}")
    driver.keys(keys)
    seen = driver.driver.execute_script("return arguments[0].map(name => window.__controls[name].value)", FIELDS)
    wanted = [model.texts[f] for f in FIELDS]
    if seen != wanted or driver.box() is not None:
        raise Failure(f"typed triple {number} {triple!r}: fields {dict(zip(FIELDS, seen))}, wanted "
                      f"{dict(zip(FIELDS, wanted))}, box {driver.box()!r}")
    return faults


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
    parser.add_argument("--count", type=int, default=300, help="triples through the handler")
    parser.add_argument("--typed", type=int, default=20, help="triples typed after them")
    args = parser.parse_args()
    print(f"seed {args.seed}: {args.count} triples through the handler, {args.typed} typed", flush=True)
    lines = subprocess.run([args.oracle, str(args.seed), str(args.count + args.typed)], capture_output=True,
                           text=True, check=True).stdout.splitlines()
    triples = [tuple(line.split("|")) for line in lines]
    # A tab cannot be typed into a field: it moves the focus.
    typed_triples = [t for t in triples[args.count:] if not any("\t" in text for text in t)]

    # Every update's state, in order, for the oracle at once.
    texts, states, plans = dict(START), [], []
    for triple in triples[:args.count]:
        for field, text in zip(COEFFICIENTS, triple):
            texts[field] = text
            states.append(tuple(texts[f] for f in COEFFICIENTS))
    for triple in typed_triples:
        steps = plan(triple, texts)
        for _, change, _ in steps:
            if change:
                texts[change[0]] = change[1]
                states.append(tuple(texts[f] for f in COEFFICIENTS))
        plans.append(steps)
    outcomes = iter(subprocess.run([args.oracle], input="".join("|".join(s) + "\n" for s in states),
                                   capture_output=True, text=True, check=True).stdout.splitlines())

    began = time.monotonic()
    faults = 0
    with tempfile.TemporaryDirectory(prefix=f"web-{args.browser}-") as folder, Server(args.site) as server, \
            Browser.start(args.browser, folder) as browser:
        driver = WebDriver(browser, server.url)
        driver.start({"program": "solver"})
        check(driver, {"selected": {"EditA": "1"}})  # the start's select-all, before any typing
        model = Model()
        try:
            for number, triple in enumerate(triples[:args.count], 1):
                faults += through_handler(driver, model, outcomes, triple, number)
            for number, (triple, steps) in enumerate(zip(typed_triples, plans), 1):
                faults += typed(driver, model, outcomes, triple, steps, number)
        except Failure as failure:
            print(f"FAIL seed {args.seed} (repeat with --seed {args.seed} --count {args.count} --typed {args.typed}): "
                  f"{failure}")
            return 1
    print(f"{args.count} triples through the handler and {len(typed_triples)} typed ({len(states)} updates, {faults} "
          f"fault boxes) as the native core gives them, in {time.monotonic() - began:.0f} s; seed {args.seed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
