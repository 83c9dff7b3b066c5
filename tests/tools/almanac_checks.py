#!/usr/bin/python3
"""morvane-lunar's almanac as people use it: the calendar file read by Debian's iCalendar
library and imported by real calendar programs, the month grid in a terminal.

    almanac_checks.py --tool PATH CHECK

Run with Debian's own Python, which has python3-icalendar. Exits 0 when the check passed, 1
with the reason when it failed.
"""

import datetime
import os
import pty
import subprocess
import sys
import unicodedata
from pathlib import Path

import icalendar

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from check_runner import expect, main  # noqa: E402

# A name that needs escaping and folding, a leap-month birthday, and 三十 of 腊月, which many
# years lack.
BIRTHDAYS = {
    "张三": "八月十五",
    "Li, Si; the younger, whose name is long enough to be folded 两次": "闰四月初一",
    "王五": "腊月三十",
}
CELL = 6


def run_tool(tool, *arguments, env=None):
    result = subprocess.run([str(tool), *arguments], capture_output=True, env=env, timeout=120,
                            stdin=subprocess.DEVNULL)
    expect(result.returncode == 0, f"{arguments}: exit {result.returncode}: {result.stderr!r}")
    return result.stdout


def calendar_file(tool, first, last):
    arguments = ["--ics", str(first), str(last)]
    for name, date in BIRTHDAYS.items():
        arguments += ["--birthday", f"{name}={date}"]
    return run_tool(tool, *arguments)


def dated_lines(text):
    """(date, name) of each line DATE<TAB>NAME..."""
    pairs = set()
    for line in text.decode("utf-8").splitlines():
        fields = line.split("\t")
        pairs.add((datetime.date.fromisoformat(fields[0]), fields[-1] if len(fields) == 2 else None))
    return pairs


def events_of(data):
    calendar = icalendar.Calendar.from_ical(data)
    return [component for component in calendar.walk() if component.name == "VEVENT"]


def check_calendar_file_read_by_icalendar(tool, scratch):
    data = calendar_file(tool, 1901, 2048)
    lines = data.split(b"\r\n")
    expect(lines[-1] == b"", "the file does not end with CRLF")
    for line in lines[:-1]:
        expect(b"\n" not in line and b"\r" not in line, f"a bare line break in {line!r}")
        expect(len(line) <= 75, f"a line of {len(line)} octets: {line!r}")
        line.decode("utf-8")  # a fold never splits a character
    events = events_of(data)
    uids = [str(event["UID"]) for event in events]
    expect(len(set(uids)) == len(uids), "two events share a UID")

    seen = {"festival": set(), "solar-term": set(), "birthday": set()}
    for event in events:
        start = event["DTSTART"].dt
        expect(type(start) is datetime.date, f"{uids} starts at a time, not on a day")
        expect(event["DTEND"].dt == start + datetime.timedelta(days=1), f"{event} is not a day")
        expect("DTSTAMP" in event, f"{event['UID']} has no DTSTAMP")
        seen[str(event["CATEGORIES"].cats[0])].add((start, str(event["SUMMARY"])))

    festivals, terms = set(), set()
    for year in range(1901, 2049):
        festivals |= dated_lines(run_tool(tool, "--festivals", str(year)))
        terms |= dated_lines(run_tool(tool, "--terms", str(year)))
    expect(seen["festival"] == festivals, "the file's festivals differ from --festivals")
    expect(seen["solar-term"] == terms, "the file's terms differ from --terms")

    birthdays = set()
    for name, date in BIRTHDAYS.items():
        for day, _ in dated_lines(run_tool(tool, "--from-lunar", "1901", "2048", date)):
            birthdays.add((day, name + "生日"))
    expect(seen["birthday"] == birthdays, "the file's birthdays differ from --from-lunar")


def khal_environment(scratch):
    home = scratch / "home"
    config = home / ".config" / "khal"
    config.mkdir(parents=True)
    (home / "calendar").mkdir()
    (config / "config").write_text(f"""[calendars]
[[almanac]]
path = {home / "calendar"}
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[default]
default_calendar = almanac
""", encoding="utf-8")
    env = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
               XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"),
               LANG="C.UTF-8", LC_ALL="C.UTF-8", TZ="Asia/Shanghai")
    return env, home / "calendar"


def check_calendar_file_imported_twice_by_khal(tool, scratch):
    """Imported twice, every event is there once: the second import finds each UID again."""
    ics = scratch / "almanac.ics"
    ics.write_bytes(calendar_file(tool, 2024, 2026))
    expected = sorted((event["DTSTART"].dt.isoformat(), str(event["SUMMARY"]))
                      for event in events_of(ics.read_bytes()))
    env, folder = khal_environment(scratch)
    for attempt in (1, 2):
        result = subprocess.run(["khal", "import", "--batch", "-a", "almanac", str(ics)], env=env,
                                capture_output=True, text=True, timeout=300)
        expect(result.returncode == 0, f"import {attempt}: {result.stderr}")
    expect(len(list(folder.iterdir())) == len(expected),
           f"{len(list(folder.iterdir()))} events stored for {len(expected)} in the file")
    listing = subprocess.run(
        ["khal", "list", "--day-format", "", "--format", "{start-date}\t{title}",
         "2024-01-01", "2026-12-31"], env=env, capture_output=True, text=True, timeout=300)
    expect(listing.returncode == 0, listing.stderr)
    listed = sorted(tuple(line.split("\t")) for line in listing.stdout.splitlines() if line)
    expect(listed == expected, "khal lists other events than the file holds:\n"
           + "\n".join(sorted(set(map(str, listed)) ^ set(map(str, expected)))[:20]))


def check_calendar_file_imported_by_calcurse(tool, scratch):
    ics = scratch / "almanac.ics"
    ics.write_bytes(calendar_file(tool, 2024, 2024))
    count = len(events_of(ics.read_bytes()))
    home = scratch / "home"
    home.mkdir()
    env = dict(os.environ, HOME=str(home), LANG="C.UTF-8", LC_ALL="C.UTF-8")
    result = subprocess.run(["calcurse", "-D", str(scratch / "calcurse"), "-i", str(ics)], env=env,
                            capture_output=True, text=True, timeout=120)
    expect(result.returncode == 0, result.stderr)
    expect(f"{count} events / 0 todos / 0 skipped" in result.stdout, result.stdout)
    events = (scratch / "calcurse" / "apts").read_text(encoding="utf-8")
    expect("09/17/2024 [1] 中秋" in events, "no 中秋 on 2024-09-17 in calcurse:\n" + events[:500])


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def check_month_grid_lines_up(tool, scratch):
    """In every week's two lines each day's text ends on its column's right edge, counted
    with the terminal widths of Python's Unicode database."""
    edges = {CELL * (column + 1) + column for column in range(7)}
    months = [(1901, 1), (1901, 2), (2048, 12)] + [(y, m) for y in (2023, 2025) for m in range(1, 13)]
    for year, month in months:
        grid = run_tool(tool, "--month", f"{year}-{month:02}").decode("utf-8").splitlines()
        expect(grid[0].strip() == f"{year}年{month}月", f"title {grid[0]!r}")
        for line in grid[1:]:
            column = 0
            for piece in line.split(" "):
                column += width(piece) + 1
                if piece:
                    expect(column - 1 in edges, f"{year}-{month}: {piece} ends at {column - 1}"
                           f" in {line!r}")


def through_terminal(tool, arguments, env):
    """What the tool writes to a terminal of its own."""
    pid, descriptor = pty.fork()
    if pid == 0:
        os.execve(str(tool), [str(tool), *arguments], env)
    output = b""
    while True:
        try:
            chunk = os.read(descriptor, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.waitpid(pid, 0)
    os.close(descriptor)
    return output.decode("utf-8")


def check_month_grid_colours_only_on_a_terminal(tool, scratch):
    env = {key: value for key, value in os.environ.items() if key != "NO_COLOR"}
    coloured = through_terminal(tool, ["--month", "2025-01"], env)
    expect("\x1b[31m元旦\x1b[0m" in coloured, f"no red 元旦 on a terminal:\n{coloured}")
    expect("\x1b[32m小寒\x1b[0m" in coloured, f"no green 小寒 on a terminal:\n{coloured}")
    today = datetime.date.today()
    this_month = through_terminal(tool, ["--month"], env)
    if datetime.date.today() == today:  # not across midnight
        expect(f"\x1b[7m{today.day}\x1b[0m" in this_month, f"today not marked:\n{this_month}")
    for name, value in (("NO_COLOR", "1"), ("NO_COLOR", "yes")):
        plain = through_terminal(tool, ["--month", "2025-01"], dict(env, **{name: value}))
        expect("\x1b" not in plain, f"colour under {name}={value}")
    piped = run_tool(tool, "--month", env=env).decode("utf-8")
    expect("\x1b" not in piped, "colour through a pipe")
    expect(coloured.replace("\r\n", "\n").replace("\x1b[31m", "").replace("\x1b[32m", "")
           .replace("\x1b[0m", "") == run_tool(tool, "--month", "2025-01").decode("utf-8"),
           "the coloured grid reads differently from the plain one")


CHECKS = {
    "calendar_file_read_by_icalendar": check_calendar_file_read_by_icalendar,
    "calendar_file_imported_twice_by_khal": check_calendar_file_imported_twice_by_khal,
    "calendar_file_imported_by_calcurse": check_calendar_file_imported_by_calcurse,
    "month_grid_lines_up": check_month_grid_lines_up,
    "month_grid_colours_only_on_a_terminal": check_month_grid_colours_only_on_a_terminal,
}


if __name__ == "__main__":
    sys.exit(main(CHECKS, "--tool"))
