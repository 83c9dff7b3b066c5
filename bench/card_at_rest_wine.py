#!/usr/bin/env python3
"""What the Windows card costs under Wine, beside the Linux card.

    bench/card_at_rest_wine.py [--seconds N] [--no-repaint] [--linux-program PATH]
                               [--windows-build DIR] [--windows-program PATH]

At rest: the real morvane.exe under Wine and the real Linux morvane, each alone for SECONDS
(60 by default) on an X desktop of its own (Xvfb, openbox, tint2), once it has shown and
settled. For each: its CPU at rest (all threads), RSS (what Windows calls the working set),
PSS and USS at the end, and the X server's CPU meanwhile; for Wine also the CPU of wineserver
and of Wine's other processes (explorer.exe, which holds the notification area, and the
services), which work for the card too, and the same for a program that does nothing
(wine_idle.exe), so that Wine's own share shows. Each Windows program runs from a folder of
its own with a Wine prefix of its own, as the end-to-end tests run it.

Then the repaint: bench/repaint_benchmark (Qt, offscreen) and win32_repaint_benchmark.exe
(under Wine, on an X server of its own), their figures side by side.

The programs come from build/linux and from the 64-bit Windows build, build/windows64, which
runs on every x86-64 machine (scripts/test builds both); --windows-build build/windows takes
the 32-bit one, where the machine runs 32-bit programs.
"""

import argparse
import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from desktop import Desktop, DesktopError  # noqa: E402
from polling import poll  # noqa: E402
from wine import WinePrefix, private_copy, program_bits  # noqa: E402

CARD_SIZE = (258, 308)
SETTLE = 3  # seconds after the card shows before its rest is measured
# Wine's services go on starting for a few seconds after the first window of a prefix shows.
WINE_SETTLE = 10
START_TIMEOUT = 30


def install_packages():
    subprocess.run(["bash", "-c", 'source scripts/packages.sh && morvane_install_packages '
                    '"${MORVANE_DESKTOP_PACKAGES[@]}" "${MORVANE_WINDOWS_PACKAGES[@]}"'],
                   cwd=ROOT, check=True)


def thread_cpu_ns(pid):
    """CPU time of each thread of a process so far, by thread id, from the scheduler's
    nanosecond counts (utime and stime come in 10 ms ticks, too coarse for a card at rest)."""
    times = {}
    for task in Path(f"/proc/{pid}/task").glob("*"):
        try:
            times[task.name] = int((task / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that has just ended
    return times


def memory_mb(pid):
    """(RSS, PSS, USS) of a process in MB."""
    fields = {}
    for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
        name, _, value = line.partition(":")
        if value.strip().endswith("kB"):
            fields[name] = int(value.split()[0])
    uss = fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)
    return fields["Rss"] / 1024, fields["Pss"] / 1024, uss / 1024


def processes():
    """(pid, parent pid, command name, environment) of every process that can be read."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        yield int(entry.name), parent, name, environment


def x_server_pid():
    return next(pid for pid, parent, name, _ in processes()
                if parent == os.getpid() and name == "Xvfb")


def wine_processes(prefix):
    """The processes of a Wine prefix, by pid: name."""
    marker = f"WINEPREFIX={prefix}".encode()
    return {pid: name for pid, _, name, environment in processes() if marker in environment}


def card_window_shown(desktop):
    return any((window.rect.width, window.rect.height) == CARD_SIZE and
               desktop.is_viewable(window.id) for window in desktop.tree())


def measure(seconds, groups):
    """CPU of each group of pids and of the X server over the rest, in ms, thread by thread: a
    thread that ends meanwhile does not count, one that starts counts from its start."""
    groups = {**groups, "X server": [x_server_pid()]}
    before = {pid: thread_cpu_ns(pid) for members in groups.values() for pid in members}
    time.sleep(seconds)
    after = {pid: thread_cpu_ns(pid) for pid in before}
    return {name: sum(ns - before[pid].get(tid, 0) for pid in members
                      for tid, ns in after[pid].items()) / 1e6
            for name, members in groups.items()}


def linux_at_rest(program, seconds):
    with Desktop(tray_host=True) as desktop:
        card = desktop.spawn("morvane", [str(program)], {"QT_QPA_PLATFORM": "xcb"})
        if not poll(lambda: card_window_shown(desktop), START_TIMEOUT, interval=0.1):
            raise SystemExit("the Linux card did not show:\n" + desktop.log_of("morvane"))
        time.sleep(SETTLE)
        cpu = measure(seconds, {"program": [card.pid]})
        return cpu, memory_mb(card.pid)


def wine_at_rest(program, seconds, shows_card=True):
    with Desktop(tray_host=True) as desktop:
        wine = WinePrefix(desktop.home, desktop.env, program_bits(program))
        try:
            copy = private_copy(program, desktop.home)
            desktop.spawn("program", wine.command([copy]), wine.env)
            if shows_card and not poll(lambda: card_window_shown(desktop), START_TIMEOUT,
                                       interval=0.1):
                raise SystemExit("the Windows card did not show:\n" + desktop.log_of("program"))
            time.sleep(WINE_SETTLE)
            running = wine_processes(wine.path)
            # The kernel keeps 15 characters of a command name.
            own = next(pid for pid, name in running.items() if name == copy.name[:15])
            server = [pid for pid, name in running.items() if name.startswith("wineserver")]
            others = [pid for pid in running if pid != own and pid not in server]
            cpu = measure(seconds, {"program": [own], "wineserver": server,
                                    "other Wine processes": others})
            return cpu, memory_mb(own)
        finally:
            wine.close()


BENCHMARK_LINE = re.compile(r"^(BM_\S+)\s+([\d.]+) (\w+)\s+([\d.]+) (\w+)\s+(\d+)$")


def benchmark_figures(command, env=None):
    """name: time per call, as printed, from a benchmark's console output."""
    output = subprocess.run(command, env={**os.environ, **(env or {})}, capture_output=True,
                            text=True, check=True).stdout
    return {match[1]: f"{match[2]} {match[3]}" for match in
            map(BENCHMARK_LINE.match, output.splitlines()) if match}


def print_rest(seconds, linux, windows, idle):
    print(f"\nat rest, each alone for {seconds} s on one Xvfb with openbox and tint2")
    columns = ("Linux (Qt)", "Windows (Wine)", "Wine, idle")
    print(f"{'':30}" + "".join(f"{column:>16}" for column in columns))
    cpu = [linux[0], windows[0], idle[0]]
    memory = [linux[1], windows[1], idle[1]]

    def row(label, values, unit):
        print(f"{label:30}" + "".join(f"{value:.1f} {unit}".rjust(16) if value is not None
                                      else "-".rjust(16) for value in values))

    row("program CPU at rest", [figures["program"] for figures in cpu], "ms")
    row("  per second (a tick)", [figures["program"] / seconds for figures in cpu], "ms")
    for name in ("wineserver", "other Wine processes"):
        row(f"{name} CPU", [None, cpu[1][name], cpu[2][name]], "ms")
    row("X server CPU", [figures["X server"] for figures in cpu], "ms")
    for index, name in enumerate(("RSS (working set)", "PSS", "USS")):
        row(name, [figures[index] for figures in memory], "MB")


def print_repaint(linux, windows):
    print("\nRepaintCard, time per call")
    print(f"{'':40}{'Linux (Qt)':>14}{'Windows (Wine)':>16}")
    for name in dict.fromkeys([*linux, *windows]):
        print(f"{name:40}{linux.get(name, '-'):>14}{windows.get(name, '-'):>16}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--no-repaint", action="store_true", help="skip the repaint benchmarks")
    parser.add_argument("--linux-program", type=Path, default=ROOT / "build/linux/app/morvane")
    parser.add_argument("--windows-build", type=Path, default=ROOT / "build/windows64")
    parser.add_argument("--windows-program", type=Path,
                        help="the card under Wine (default: app/morvane.exe of the build)")
    args = parser.parse_args()
    build = args.windows_build.resolve()
    windows_program = args.windows_program or build / "app/morvane.exe"
    install_packages()
    # The build's test prefix, of the build's bitness, made by the tests or else here.
    os.environ.setdefault("WINEPREFIX", str(build / "wineprefix"))
    try:
        if not args.no_repaint:
            linux = benchmark_figures([str(ROOT / "build/linux/bench/repaint_benchmark")],
                                      {"QT_QPA_PLATFORM": "offscreen"})
            windows = benchmark_figures([sys.executable, str(ROOT / "tests/e2e/wine_run.py"),
                                         str(build / "bench/win32_repaint_benchmark.exe")])
            print_repaint(linux, windows)
        print_rest(args.seconds, linux_at_rest(args.linux_program.resolve(), args.seconds),
                   wine_at_rest(windows_program.resolve(), args.seconds),
                   wine_at_rest(build / "bench/wine_idle.exe", args.seconds,
                                shows_card=False))
    except DesktopError as error:
        raise SystemExit(f"the desktop could not be set up: {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
