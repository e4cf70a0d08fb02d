#!/usr/bin/python3
"""Start-up time and peak memory of the two programs beside plain Qt Widgets programs.

Each program is started in a private Xvfb; the start-up time runs from the process start to
the X server's MapNotify for its window, and the peak memory is the process's VmHWM once the
window is up. Runs alternate between the program and its yardstick; medians are reported, with the CPU time
the process took until its window was shown, which the machine's load disturbs less than the
wall-clock time.

    bench/startup.py BUILD_DIR [RUNS]
"""

import os
import statistics
import subprocess
import sys
import time

from Xlib import X
from Xlib import display as xdisplay


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    return xvfb, ":" + number


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_seconds(pid):
    """CPU time of every thread so far, from the scheduler's nanosecond counters."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


def measure(binary, dpy, env):
    root = dpy.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    start = time.perf_counter()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while dpy.next_event().type != X.MapNotify:
        pass
    shown = time.perf_counter() - start
    cpu = cpu_seconds(proc.pid)
    time.sleep(0.3)  # the first paint and whatever start-up work follows the map
    peak = peak_memory_kib(proc.pid)
    proc.terminate()
    proc.wait()
    return shown, cpu, peak


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/dev"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    pairs = [("Tesmira_Pro", f"{build}/solver/Tesmira_Pro", f"{build}/bench/plain_solver"),
             ("Dormel", f"{build}/die/Dormel", f"{build}/bench/plain_die")]
    xvfb, name = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR="/tmp")
        dpy = xdisplay.Display(name)
        print(f"{'':<14}{'start-up to window shown, ms (median)':>38}{'CPU until shown, ms (median)':>32}"
              f"{'peak memory, KiB (median)':>30}")
        print(f"{'program':<14}" + f"{'ours':>12}{'plain':>12}{'ratio':>8}" * 3)
        for label, program, plain in pairs:
            ours, theirs = [], []
            for _ in range(runs):
                ours.append(measure(program, dpy, env))
                theirs.append(measure(plain, dpy, env))
            row = f"{label:<14}"
            for column, unit in ((0, 1000), (1, 1000), (2, 1)):
                a = statistics.median(r[column] for r in ours) * unit
                b = statistics.median(r[column] for r in theirs) * unit
                row += f"{a:>12.1f}{b:>12.1f}{a / b:>8.3f}"
            print(row)
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
