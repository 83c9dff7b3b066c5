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
import re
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
FIRST_SCHEDULE_YEAR, LAST_SCHEDULE_YEAR = 2004, 2026  # the official notices carried


def run_tool(tool, *arguments, env=None):
    result = subprocess.run([str(tool), *arguments], capture_output=True, env=env, timeout=120,
                            stdin=subprocess.DEVNULL)
    expect(result.returncode == 0, f"{arguments}: exit {result.returncode}: {result.stderr!r}")
    expect(result.stderr == b"", f"{arguments}: a message: {result.stderr!r}")
    return result.stdout


def run_with_messages(tool, *arguments):
    """(exit status, output, the lines on standard error)"""
    result = subprocess.run([str(tool), *arguments], capture_output=True, timeout=120,
                            stdin=subprocess.DEVNULL)
    return result.returncode, result.stdout, result.stderr.decode("utf-8").splitlines()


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


def term_lines(text):
    """{(date, name): HH:MM} of --terms' lines DATE<TAB>NAME<TAB>HH:MM"""
    moments = {}
    for line in text.decode("utf-8").splitlines():
        date, name, moment = line.split("\t")
        expect(re.fullmatch(r"([01][0-9]|2[0-3]):[0-5][0-9]", moment), f"a moment {moment!r}")
        moments[datetime.date.fromisoformat(date), name] = moment
    return moments


def one_qingming_a_year(days, first, last):
    """days: the (date, summary) of every event, as a calendar lists them"""
    qingming = sorted(day for day, summary in days if summary == "清明")
    expect([day.year for day in qingming] == list(range(first, last + 1)),
           f"清明 is not once a year: {qingming[:6]}")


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
    moments = {}
    for event in events:
        start = event["DTSTART"].dt
        expect(type(start) is datetime.date, f"{uids} starts at a time, not on a day")
        expect(event["DTEND"].dt == start + datetime.timedelta(days=1), f"{event} is not a day")
        expect("DTSTAMP" in event, f"{event['UID']} has no DTSTAMP")
        kinds = [str(kind) for kind in event["CATEGORIES"].cats]
        for kind in kinds:
            seen[kind].add((start, str(event["SUMMARY"])))
        if "solar-term" in kinds:
            moments[start, str(event["SUMMARY"])] = str(event["DESCRIPTION"])
    days = [(event["DTSTART"].dt, str(event["SUMMARY"])) for event in events]
    expect(len(set(days)) == len(days), "two events of one name on one day")
    one_qingming_a_year(days, 1901, 2048)

    festivals, terms = set(), {}
    for year in range(1901, 2049):
        festivals |= dated_lines(run_tool(tool, "--festivals", str(year)))
        terms |= term_lines(run_tool(tool, "--terms", str(year)))
    expect(seen["festival"] == festivals, "the file's festivals differ from --festivals")
    expect(seen["solar-term"] == set(terms), "the file's terms differ from --terms")
    expect(moments == {day: f"交节时刻 {moment}（北京时间）" for day, moment in terms.items()},
           "the file's terms do not tell the moments of --terms")

    birthdays = set()
    for name, date in BIRTHDAYS.items():
        # 2048's 腊月 lies past the table: the yearly form says so and leaves the year out.
        status, out, messages = run_with_messages(tool, "--from-lunar", "1901", "2048", date)
        expect(status == (3 if messages else 0) and all(
            message.startswith("morvane-lunar: 2048 ") for message in messages),
            f"--from-lunar 1901 2048 {date}: exit {status}, {messages}")
        for day, _ in dated_lines(out):
            birthdays.add((day, name + "生日"))
    expect(seen["birthday"] == birthdays, "the file's birthdays differ from --from-lunar")


def check_calendar_file_birthdays_once_and_bounded(tool, scratch):
    """A birthday given again, in figures or in words, is one event; a thousand different ones
    are taken, one more is refused before anything is written."""
    copies = ["--birthday", "张三=八月十五", "--birthday", "张三=8-15"] * 5000
    summaries = [str(event["SUMMARY"]) for event in
                 events_of(run_tool(tool, "--ics", "2024", "2026", *copies))]
    expect(summaries.count("张三生日") == 3, f"{summaries.count('张三生日')} birthdays in 3 years")
    many = [argument for person in range(1000) for argument in ("--birthday", f"{person}=8-15")]
    summaries = [str(event["SUMMARY"]) for event in
                 events_of(run_tool(tool, "--ics", "2025", "2025", *many))]
    expect(len([summary for summary in summaries if summary.endswith("生日")]) == 1000,
           "not a thousand birthdays")
    status, out, messages = run_with_messages(tool, "--ics", "2025", "2025", *many,
                                              "--birthday", "one more=8-15")
    expect(status == 2 and out == b"" and messages == [
        "morvane-lunar: more than 1000 different birthdays: give at most that many"],
        f"a thousand and one birthdays: exit {status}, {messages}")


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
    one_qingming_a_year([(datetime.date.fromisoformat(day), title) for day, title in listed],
                        2024, 2026)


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


def schedule_lines(text):
    """{(date, mark, holiday)} of --holidays' lines"""
    days = set()
    for line in text.decode("utf-8").splitlines():
        date, mark, holiday = line.split("\t")
        days.add((datetime.date.fromisoformat(date), mark, holiday))
    return days


DAY_KINDS = {"day-off": "休", "make-up-workday": "班"}


def days_off_of(events):
    """{(date, mark, holiday)} of a calendar file's 休 and 班 events, their summaries 春节 休"""
    days = set()
    for event in events:
        kind = str(event["CATEGORIES"].cats[0])
        if kind in DAY_KINDS:
            holiday, mark = str(event["SUMMARY"]).rsplit(" ", 1)
            expect(mark == DAY_KINDS[kind], f"{event['SUMMARY']} filed under {kind}")
            days.add((event["DTSTART"].dt, mark, holiday))
    return days


def check_calendar_file_with_days_off(tool, scratch):
    """--days-off adds the days of --holidays and nothing else; a year not known is said once
    and the file is still written."""
    with_days = events_of(run_tool(tool, "--ics", "2026", "2026", "--days-off"))
    expect(days_off_of(with_days) == schedule_lines(run_tool(tool, "--holidays", "2026")),
           "the file's 休 and 班 days differ from --holidays 2026")
    uids = [str(event["UID"]) for event in with_days]
    expect(len(set(uids)) == len(uids), "two events share a UID")
    others = {(str(event["UID"]), str(event["SUMMARY"])) for event in with_days
              if str(event["CATEGORIES"].cats[0]) not in DAY_KINDS}
    without = {(str(event["UID"]), str(event["SUMMARY"]))
               for event in events_of(run_tool(tool, "--ics", "2026", "2026"))}
    expect(others == without, "--days-off changes the festivals or the terms")

    status, data, messages = run_with_messages(tool, "--ics", "2025", "2028", "--days-off")
    expect(status == 0, f"exit {status} for a span with years not known")
    expect(len(messages) == 1 and messages[0].startswith(
        "morvane-lunar: the holidays of 2027 to 2028 are not known"), f"messages {messages}")
    longer = events_of(data)
    expect({str(event["UID"]) for event in longer} >= set(uids),
           "a longer file gives the same days other UIDs")
    expect(days_off_of(longer) == schedule_lines(run_tool(tool, "--holidays", "2025"))
           | days_off_of(with_days), "the longer file's 休 and 班 days are not 2025's and 2026's")


def check_month_grid_lines_up(tool, scratch):
    """In every week's two lines each day's text ends on its column's right edge, counted
    with the terminal widths of Python's Unicode database."""
    edges = {CELL * (column + 1) + column for column in range(7)}
    months = [(1901, 1), (1901, 2), (2048, 12)] + [(y, m) for y in (2023, 2025, 2026)
                                                    for m in range(1, 13)]
    for year, month in months:
        grid = run_tool(tool, "--month", f"{year}-{month:02}").decode("utf-8").splitlines()
        expect(grid[0].strip() == f"{year}年{month}月", f"title {grid[0]!r}")
        known = FIRST_SCHEDULE_YEAR <= year <= LAST_SCHEDULE_YEAR
        expect((grid[-1].strip() == f"{year}年放假安排未收录") != known,
               f"{year}-{month} ends with {grid[-1]!r}")
        for line in grid[1:] if known else grid[1:-1]:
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
    for month in ("2025-01", "2026-02"):
        coloured = through_terminal(tool, ["--month", month], env)
        expect(re.sub("\x1b\\[[0-9]+m", "", coloured.replace("\r\n", "\n"))
               == run_tool(tool, "--month", month).decode("utf-8"),
               f"the coloured grid of {month} reads differently from the plain one")
    expect("\x1b[31m休\x1b[0m16" in coloured, f"no red 休 before 16:\n{coloured}")
    expect("\x1b[34m班\x1b[0m14" in coloured, f"no blue 班 before 14:\n{coloured}")
    expect("\x1b[31m春节\x1b[0m" in coloured, f"no red 春节 with the marks:\n{coloured}")


def tree_of(folder):
    """What a folder holds, to the time of each change."""
    return sorted((str(path.relative_to(folder)), path.is_dir(), path.stat().st_size,
                   path.stat().st_mtime_ns) for path in folder.rglob("*"))


# The user's file as an editor on Windows may save it: a byte-order mark and CRLF, with tabs,
# the ideographic space of an input method, comments, a blank line, days out of order and one
# line that is not a day. It adds 2027 and puts two days in place of the notice's 2026.
HOLIDAYS_FILE = "\ufeff" + "\r\n".join([
    "# 2027, from its notice",
    "2027-02-06\t休\t春节",
    "2027-02-05 休 春节",
    "2027-02-30 休 春节",
    "2027-02-20 班 春节  # a Saturday",
    "",
    "2026-10-01 休 国庆节",
    "2026-10-02\u3000休\u3000国庆节",
    "",
])
BAD_LINE = 'morvane-lunar: holidays.txt:4: "2027-02-30" is not a date YYYY-MM-DD'


def check_holidays_file_read(tool, scratch):
    """Every form that reads the schedule takes the user's years, reports the bad line once
    with its number and reads the rest; nothing is written."""
    folder = scratch / "config" / "morvane"
    folder.mkdir(parents=True)
    (folder / "holidays.txt").write_bytes(HOLIDAYS_FILE.encode("utf-8"))
    before = tree_of(scratch)
    outputs = {}
    for arguments in (["--holidays", "2027"], ["--holidays", "2026"], ["--month", "2027-02"],
                      ["--ics", "2026", "2027", "--days-off"]):
        status, out, messages = run_with_messages(tool, *arguments)
        expect(status == 0, f"{arguments}: exit {status}")
        expect(messages == [BAD_LINE], f"{arguments}: messages {messages}")
        outputs[arguments[0], arguments[1]] = out
    expect(outputs["--holidays", "2027"].decode("utf-8") == "2027-02-05\t休\t春节\n"
           "2027-02-06\t休\t春节\n2027-02-20\t班\t春节\n",
           f"--holidays 2027:\n{outputs['--holidays', '2027'].decode('utf-8')}")
    expect(schedule_lines(outputs["--holidays", "2026"])
           == {(datetime.date(2026, 10, day), "休", "国庆节") for day in (1, 2)},
           "the file's 2026 is not in place of the notice's")
    grid = outputs["--month", "2027-02"].decode("utf-8")
    expect("休5" in grid and "休6" in grid and "班20" in grid and "未收录" not in grid,
           f"the grid of 2027-02 without the file's days:\n{grid}")
    expect(days_off_of(events_of(outputs["--ics", "2026"]))
           == schedule_lines(outputs["--holidays", "2026"])
           | schedule_lines(outputs["--holidays", "2027"]), "the file's days differ in --ics")
    expect(tree_of(scratch) == before, "a file was written or changed")


def check_holidays_file_missing_or_unreadable(tool, scratch):
    """No file reads the notices alone and says nothing; a folder in its place reads them and
    says so once; either way nothing is made."""
    official = (Path(__file__).resolve().parent / "expected" / "holidays-2026.txt").read_bytes()
    for folder in (scratch / "config", scratch / "config" / "morvane"):
        before = tree_of(scratch)
        expect(run_tool(tool, "--holidays", "2026") == official,
               f"--holidays 2026 without a file in {folder}")
        run_tool(tool, "--month", "2026-02")
        expect(tree_of(scratch) == before, f"a file was written with {folder}")
        folder.mkdir()
    path = scratch / "config" / "morvane" / "holidays.txt"
    path.mkdir()
    before = tree_of(scratch)
    for arguments in (["--holidays", "2026"], ["--month", "2026-02"]):
        status, out, messages = run_with_messages(tool, *arguments)
        expect(status == 0, f"{arguments}: exit {status}")
        expect(len(messages) == 1 and messages[0].startswith(f"morvane-lunar: {path}: cannot be "
                                                             "read"), f"{arguments}: {messages}")
        if arguments[0] == "--holidays":
            expect(out == official, "the notices are not read beside an unreadable file")
    status, out, messages = run_with_messages(tool, "--holidays", "2027")
    expect(status == 1 and out == b"" and len(messages) == 2
           and messages[1] == "morvane-lunar: the holidays of 2027 are not known: add them to "
           f"{path} (see the manual)", f"--holidays 2027: exit {status}, {messages}")
    expect(tree_of(scratch) == before, "a file was written beside the unreadable one")


def isolated(check):
    """The check with a configuration folder of its own, config in its scratch folder, so that
    the user's own holidays.txt plays no part."""
    def run(tool, scratch):
        os.environ["XDG_CONFIG_HOME"] = str(scratch / "config")
        check(tool, scratch)
    return run


CHECKS = {
    "calendar_file_read_by_icalendar": check_calendar_file_read_by_icalendar,
    "calendar_file_imported_twice_by_khal": check_calendar_file_imported_twice_by_khal,
    "calendar_file_imported_by_calcurse": check_calendar_file_imported_by_calcurse,
    "calendar_file_birthdays_once_and_bounded": check_calendar_file_birthdays_once_and_bounded,
    "month_grid_lines_up": check_month_grid_lines_up,
    "calendar_file_with_days_off": check_calendar_file_with_days_off,
    "month_grid_colours_only_on_a_terminal": check_month_grid_colours_only_on_a_terminal,
    "holidays_file_read": check_holidays_file_read,
    "holidays_file_missing_or_unreadable": check_holidays_file_missing_or_unreadable,
}


if __name__ == "__main__":
    sys.exit(main({name: isolated(check) for name, check in CHECKS.items()}, "--tool"))
