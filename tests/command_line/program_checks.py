#!/usr/bin/env python3
"""The real morvane binary's options, run as a user runs them, with no display.

    program_checks.py --program PATH CHECK

Exits 0 when the check passed, 1 with the reason when it failed.
"""

import argparse
import functools
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from check_runner import expect, run_check  # noqa: E402

# Every character that a shell or a desktop entry's quoting treats as special, but %, which
# has no safe form there and is refused.
AWKWARD_FOLDER = "it's a \"folder\" with $(touch INJECTED) `touch INJECTED` \\ ; & | < > ~ * ? # 日历"


def environment(config_home):
    """No display of any kind: none of the options may need one."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_CONFIG_HOME"] = str(config_home)
    return env


def run(argv, env, cwd=None):
    return subprocess.run([str(arg) for arg in argv], env=env, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=30)


def check_options_without_display(program, scratch):
    env = environment(scratch / "config")
    entry = scratch / "config/autostart/morvane.desktop"
    # arguments, exit status, standard output, lines on standard error, entry there afterwards
    cases = (
        (["--help"], 0, r"usage: morvane .*--autostart on.*", 0, False),
        (["--version"], 0, r"morvane \d+\.\d+\.\d+\n", 0, False),
        (["--geometry", "100x100"], 2, r"", 1, False),
        (["--autostart"], 2, r"", 1, False),
        (["--autostart", "on"], 0, r"[^\n]*" + re.escape(str(entry)) + r"\n", 0, True),
        (["--autostart", "off"], 0, r"[^\n]*" + re.escape(str(entry)) + r"\n", 0, False),
    )
    for arguments, status, out, error_lines, entry_there in cases:
        result = run([program, *arguments], env)
        shown = f"morvane {' '.join(arguments)}"
        expect(result.returncode == status,
               f"{shown}: exit status {result.returncode}, not {status}; {result.stderr}")
        expect(re.fullmatch(out, result.stdout, re.DOTALL),
               f"{shown}: standard output {result.stdout!r}")
        lines = result.stderr.splitlines()
        expect(len(lines) == error_lines and all(line.startswith("morvane: ") for line in lines),
               f"{shown}: standard error {result.stderr!r}")
        expect(entry.exists() == entry_there, f"{shown}: the autostart entry is "
               + ("missing" if entry_there else "still there"))

    # Output that cannot be written is a failure, said on standard error.
    with open("/dev/full", "w") as full:
        result = subprocess.run([program, "--help"], env=env, stdin=subprocess.DEVNULL,
                                stdout=full, stderr=subprocess.PIPE, text=True, timeout=30)
    expect(result.returncode == 1 and result.stderr.startswith("morvane: "),
           f"morvane --help > /dev/full: exit status {result.returncode}, {result.stderr!r}")


def check_autostart_entry_starts_this_program(program, scratch):
    """The entry that --autostart on writes, read by a real launcher (GLib's, through gio),
    starts exactly the program it was written by, from a folder whose name would run commands
    if the path were not quoted, and is passed over once that program is gone; --autostart off
    takes it away."""
    folder = scratch / AWKWARD_FOLDER
    folder.mkdir(parents=True)
    copy = folder / "morvane"
    shutil.copy(program, copy)
    env = environment(scratch / "config")
    entry = scratch / "config/autostart/morvane.desktop"

    result = run([copy, "--autostart", "on"], env)
    expect(result.returncode == 0, f"--autostart on: {result.returncode} {result.stderr}")
    validation = run(["desktop-file-validate", entry], env)
    expect(validation.returncode == 0 and validation.stdout + validation.stderr == "",
           f"desktop-file-validate: {validation.stdout}{validation.stderr}")

    # In the program's place, a stand-in that notes how it was started.
    marker = scratch / "started"
    copy.write_text(f'#!/bin/sh\nprintf "%s\\n" "$0" "$#" > "{marker}"\n')
    copy.chmod(0o755)
    launch = run(["gio", "launch", entry], env, cwd=scratch)
    expect(launch.returncode == 0, f"gio launch: {launch.stderr}")
    deadline = time.monotonic() + 10
    while not marker.exists() and time.monotonic() < deadline:
        time.sleep(0.05)
    expect(marker.exists(), "the launcher did not start the program")
    time.sleep(0.2)  # the stand-in's write may still be under way
    expect(marker.read_text() == f"{copy}\n0\n",
           f"started as {marker.read_text()!r}, not {str(copy)!r} without arguments")
    expect(not list(scratch.rglob("INJECTED")), "the folder's name ran a command")

    copy.unlink()
    launch = run(["gio", "launch", entry], env, cwd=scratch)
    expect(launch.returncode != 0, "the entry was still taken with its program gone")

    result = run([program, "--autostart", "off"], env)
    expect(result.returncode == 0 and not entry.exists(), f"--autostart off: {result.stderr}")


# Arguments that a terminal would obey or garble if echoed raw, and how the messages show them:
# bytes that are not UTF-8 (a lone 8-bit CSI among them), C0 controls with ESC, DEL, and the C1
# controls written in UTF-8.
STEERING_ARGUMENTS = (
    (b"\x9b2J", b"\\x9B2J"),
    (b"\xff\xfe\xc0\xaf", b"\\xFF\\xFE\\xC0\\xAF"),
    (b"a\x1b[2Jb\rc\x7f", b"a\\x1B[2Jb\\x0Dc\\x7F"),
    (b"\xc2\x9b31m\xc2\x85\xc2\x80", b"\\u009B31m\\u0085\\u0080"),
    ("日历\u00a0é".encode(), "日历\u00a0é".encode()),  # printable, shown as it is
)


def expect_refused_in_one_line(argv, env, shown):
    result = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=30)
    said = result.stderr
    name = f"{Path(argv[0].decode()).name} {argv[1:]!r}"
    expect(result.returncode == 2, f"{name}: exit status {result.returncode}")
    expect(shown in said, f"{name}: {said!r} does not show it as {shown!r}")
    text = said.decode("utf-8", errors="replace")
    expect("\ufffd" not in text, f"{name}: {said!r} is not UTF-8")
    steering = [c for c in text[:-1] if ord(c) < 0x20 or 0x7f <= ord(c) <= 0x9f]
    expect(text.endswith("\n") and not steering, f"{name}: {said!r} holds {steering}")


def check_messages_escape_what_would_steer_a_terminal(program, scratch, lunar):
    """Both programs name a refused argument in one line of printable UTF-8. A birthday's name,
    which goes into a calendar file, is refused when it holds what would steer a terminal."""
    env = environment(scratch / "config")
    for tool, before in ((program, [b"--autostart"]), (program, []), (lunar, [])):
        for argument, shown in STEERING_ARGUMENTS:
            expect_refused_in_one_line([bytes(tool), *before, argument], env, shown)
    for argument, shown in STEERING_ARGUMENTS:
        if argument != shown:
            expect_refused_in_one_line(
                [bytes(lunar), b"--ics", b"2025", b"2025", b"--birthday", argument + b"=8-15"],
                env, shown)


CHECKS = {
    "options_without_display": check_options_without_display,
    "autostart_entry_starts_this_program": check_autostart_entry_starts_this_program,
    "messages_escape_what_would_steer_a_terminal":
        check_messages_escape_what_would_steer_a_terminal,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--lunar", type=Path, help="morvane-lunar, for the checks that need it")
    parser.add_argument("check", choices=sorted(CHECKS))
    options = parser.parse_args()
    check = CHECKS[options.check]
    if options.lunar:
        check = functools.partial(check, lunar=options.lunar.resolve())
    return run_check(options.check, check, options.program.resolve())


if __name__ == "__main__":
    sys.exit(main())
