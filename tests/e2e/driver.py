"""What a driver of checks on a desktop of their own does around each: its command line, the
desktop it sets up, the exit code that CTest reads and, where a step failed, the evidence.

The exit code is 0 when every step passed, 1 when one failed or the desktop could not be set
up (a desktop that does not start shows nothing of the program, so the check cannot pass) and
77 when the check itself found that it cannot be made on this machine.
"""

import argparse
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

from desktop import Desktop, DesktopError
from steps import Skip, Steps, Stop

SKIPPED = 77


def save_evidence(desktop, picture):
    """The screen and the program's output, for a check that failed."""
    try:
        picture.parent.mkdir(parents=True, exist_ok=True)
        desktop.screenshot().save_png(picture)
        print(f"screen saved as {picture}")
    except (OSError, DesktopError, subprocess.SubprocessError) as error:
        print(f"no screenshot: {error}")
    print("program output:\n" + desktop.log_of("morvane"))


def run(name, desktop_options, check, artifacts, make_desktop=Desktop):
    """Runs check(desktop, steps) on a make_desktop(**desktop_options), an X desktop unless
    told otherwise; gives the exit code."""
    steps = Steps()
    try:
        with make_desktop(**desktop_options) as desktop:
            try:
                check(desktop, steps)
            except Stop:
                pass
            finally:
                if steps.failed:
                    save_evidence(desktop, artifacts / f"{name}.png")
    except Skip as reason:
        print(f"SKIP  {name}: {reason}")
        return SKIPPED
    except DesktopError as error:
        print(f"FAIL  the desktop could not be set up: {error}")
        return 1
    print(f"{name}: {'FAILED: ' + ', '.join(steps.failed) if steps.failed else 'passed'}")
    return 1 if steps.failed else 0


def driver_main(description, checks, run_check, programs, artifacts):
    """The command line of a driver of checks: --list prints the names of `checks`; else the
    programs that `programs` names ({option: what it is}) and one check, which
    run_check(check, *programs, artifacts folder) runs for its exit code."""
    # Ended from outside (a test runner's timeout): stop the desktop as on any other failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option, what in programs.items():
        parser.add_argument(f"--{option}", type=Path, help=what)
    parser.add_argument("--artifacts", type=Path, default=Path(tempfile.gettempdir()) / artifacts)
    parser.add_argument("--list", action="store_true", help="print the check names")
    parser.add_argument("check", nargs="?", choices=sorted(checks))
    args = parser.parse_args()
    if args.list:
        print(";".join(checks))
        return 0
    paths = [getattr(args, option) for option in programs]
    if not all(paths) or not args.check:
        parser.error(" ".join(f"--{option}" for option in programs) + " and a check are needed")
    return run_check(args.check, *[path.resolve() for path in paths], args.artifacts)
