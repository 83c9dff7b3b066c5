#!/usr/bin/env python3
"""What the card costs at rest on a Wayland compositor: on its layer surface and through
XWayland.

    bench/card_at_rest_wayland.py [--seconds N] [--program PATH]

The real Linux morvane on headless sway (tests/wayland/compositors.py), each way alone for
SECONDS (60 by default) on a sway of its own once it has shown and settled: once as the layer
surface of its own Wayland connection, once as an X window of sway's XWayland (WAYLAND_DISPLAY
taken away from it). For each: its CPU at rest (all threads), RSS, PSS and USS at the end, and
the CPU of sway and of XWayland meanwhile, which draw and pass on what the card shows.
"""

import argparse
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "wayland"))
sys.path.insert(0, str(ROOT / "bench"))

from card_at_rest_wine import memory_mb, thread_cpu_ns  # noqa: E402
from compositors import Sway  # noqa: E402

SETTLE = 3  # seconds after the card starts before its rest is measured
WAYS = {
    "layer surface": [],
    "XWayland": ["env", "-u", "WAYLAND_DISPLAY"],
}


def cpu_ms(pids):
    return sum(sum(thread_cpu_ns(pid).values()) for pid in pids) / 1e6


def xwayland_pid(sway):
    display = sway.env["DISPLAY"]
    for entry in Path("/proc").iterdir():
        try:
            argv = (entry / "cmdline").read_bytes().split(b"\0")
        except OSError:
            continue
        if argv[0].endswith(b"Xwayland") and display.encode() in argv:
            return int(entry.name)
    return None


def measure(way, prefix, program, seconds):
    with Sway() as sway:
        card = sway.spawn("morvane", [*prefix, str(sway.own_copy(program))])
        time.sleep(SETTLE)
        servers = [sway.compositor.pid, xwayland_pid(sway)]
        card_start, servers_start = cpu_ms([card.pid]), cpu_ms(servers)
        time.sleep(seconds)
        card_ms, servers_ms = cpu_ms([card.pid]) - card_start, cpu_ms(servers) - servers_start
        rss, pss, uss = memory_mb(card.pid)
    print(f"{way:14}  card {card_ms / seconds:6.2f} ms/s   "
          f"sway and XWayland {servers_ms / seconds:6.2f} ms/s   "
          f"RSS {rss:5.1f} MB  PSS {pss:5.1f} MB  USS {uss:5.1f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--program", type=Path, default=ROOT / "build/linux/app/morvane")
    options = parser.parse_args()
    for way, prefix in WAYS.items():
        measure(way, prefix, options.program.resolve(), options.seconds)


if __name__ == "__main__":
    sys.exit(main())
