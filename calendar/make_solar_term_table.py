#!/usr/bin/python3
"""Computes the day and the minute at which each of the 24 solar terms begins, 1901 to 2048,
in China Standard Time (UTC+8), and writes them as the program's table.

A term begins when the Sun's apparent geocentric ecliptic longitude, referred to the true
equinox and ecliptic of date, reaches a multiple of 15 degrees. The Sun comes from ERFA's
Earth ephemeris (epv00), corrected for light time and annual aberration, then turned to the
true equator and equinox of date with the IAU 2006/2000A precession-nutation; the ecliptic
of date is tilted from it by the true obliquity. The instants found are in TT; the
Espenak-Meeus polynomials for Delta T bring them to universal time.

    make_solar_term_table.py OUTPUT.cpp [--near-midnight SECONDS] [--near-minute-edge SECONDS]

With --near-midnight, the terms that begin within SECONDS of a midnight UTC+8 are listed on
standard output with their computed times: the days where another computation could differ.
--near-minute-edge lists in the same way those within SECONDS of a half-minute, where the
rounded minute changes: the moments whose minute another Delta T or ephemeris could change.
"""

import argparse
import math

import erfa
import numpy as np

FIRST_YEAR = 1901
LAST_YEAR = 2048
TERMS_PER_YEAR = 24
# The year's terms in the order they fall, 小寒 first; each begins in month index // 2 + 1.
FIRST_TERM_LONGITUDE = 285.0
CHINA_STANDARD_TIME = 8.0 / 24.0
SECONDS_PER_DAY = 86400.0
SECONDS_PER_MINUTE = 60.0
LAST_MINUTE_OF_DAY = 23 * 60 + 59
# The Sun's mean motion in longitude, degrees a day: each step closes the gap at this rate,
# which is within 4% of the true one, so seven steps leave far less than a second.
MEAN_SOLAR_MOTION = 360.0 / 365.2422
ITERATIONS = 7
J2000 = 2451545.0
TERM_NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
              "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split()


def delta_t_seconds(year, month):
    """TT - UT from the Espenak-Meeus polynomials, for the middle of the month."""
    y = year + (month - 0.5) / 12.0
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3
                + 0.000651814 * t**4 + 0.00002373599 * t**5)
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    raise ValueError(f"no Delta T polynomial chosen for {y}")


def apparent_solar_longitude(tt):
    """The Sun's apparent longitude in degrees, true equinox of date, at TT Julian dates."""
    offset = tt - J2000
    earth_heliocentric, earth_barycentric = erfa.epv00(J2000, offset)
    earth = earth_barycentric["p"]
    # The Sun is seen where it was when the light left it.
    sun = earth_barycentric["p"] - earth_heliocentric["p"]
    for _ in range(2):
        light_time = np.linalg.norm(sun - earth, axis=-1) / erfa.DC
        then_heliocentric, then_barycentric = erfa.epv00(J2000, offset - light_time)
        sun = then_barycentric["p"] - then_heliocentric["p"]
    towards_sun = sun - earth
    distance = np.linalg.norm(towards_sun, axis=-1)
    velocity = earth_barycentric["v"] / erfa.DC
    lorentz = np.sqrt(1.0 - np.sum(velocity * velocity, axis=-1))
    proper = erfa.ab(towards_sun / distance[..., None], velocity, distance, lorentz)
    of_date = np.einsum("...ij,...j->...i", erfa.pnm06a(J2000, offset), proper)
    obliquity = erfa.obl06(J2000, offset) + erfa.nut06a(J2000, offset)[1]
    x, y, z = of_date[..., 0], of_date[..., 1], of_date[..., 2]
    ecliptic_y = y * np.cos(obliquity) + z * np.sin(obliquity)
    return np.degrees(np.arctan2(ecliptic_y, x)) % 360.0


def term_instants_tt():
    """TT Julian dates of every term, shape (years, 24)."""
    years = np.arange(FIRST_YEAR, LAST_YEAR + 1)
    index = np.arange(TERMS_PER_YEAR)
    target = (FIRST_TERM_LONGITUDE + 15.0 * index) % 360.0
    jan_first = np.array([sum(erfa.cal2jd(int(y), 1, 1)) for y in years])
    # 小寒 comes about on 01-06 and the terms follow about 15.2 days apart.
    tt = jan_first[:, None] + 5.0 + 15.22 * index[None, :]
    target = np.broadcast_to(target, tt.shape)
    for _ in range(ITERATIONS):
        behind = (target - apparent_solar_longitude(tt) + 180.0) % 360.0 - 180.0
        tt = tt + behind / MEAN_SOLAR_MOTION
    return years, tt


def local_dates(years, tt):
    """(year, month, day, seconds after local midnight) of each term, in China Standard Time."""
    rows = []
    for year, instants in zip(years, tt):
        row = []
        for index, instant in enumerate(instants):
            ut = instant - delta_t_seconds(int(year), index // 2 + 1) / SECONDS_PER_DAY
            y, m, d, fraction = erfa.jd2cal(ut, CHINA_STANDARD_TIME)
            if (int(y), int(m)) != (int(year), index // 2 + 1):
                raise ValueError(f"term {index} of {year} falls in {y}-{m}")
            row.append((int(y), int(m), int(d), float(fraction) * SECONDS_PER_DAY))
        rows.append(row)
    return rows


def table_source(rows):
    earliest = [min(row[i][2] for row in rows) for i in range(TERMS_PER_YEAR)]
    lines = [
        "// Written by calendar/make_solar_term_table.py from ERFA's ephemeris; change the",
        "// script, not this file.",
        "",
        '#include "calendar/solar_term_table.h"',
        "",
        "namespace morvane {",
        "",
        "const std::array<int, kSolarTermsPerYear> kEarliestSolarTermDay = {",
        "    " + ", ".join(str(day) for day in earliest) + "};",
        "",
        "const std::array<std::string_view, kSolarTermYears> kSolarTermDayOffsets = {",
    ]
    for row in rows:
        digits = "".join(str(row[i][2] - earliest[i]) for i in range(TERMS_PER_YEAR))
        lines.append(f'    "{digits}",  // {row[0][0]}')
    lines += [
        "};",
        "",
        "const std::array<std::string_view, kSolarTermYears> kSolarTermMinutes = {",
    ]
    half = TERMS_PER_YEAR // 2
    for row in rows:
        minutes = [minute_text(after) for (_, _, _, after) in row]
        lines.append(f'    "{"".join(minutes[:half])}"')
        lines.append(f'    "{"".join(minutes[half:])}",  // {row[0][0]}')
    lines += ["};", "", "}  // namespace morvane", ""]
    return "\n".join(lines)


def minute_text(after):
    """HHMM of a moment rounded to the nearest minute, as the published tables of the terms give
    it; a term in the last half-minute of a day keeps 23:59, so that its minute stays on the day
    the table gives it."""
    minute = min(int((after + SECONDS_PER_MINUTE / 2) // SECONDS_PER_MINUTE), LAST_MINUTE_OF_DAY)
    hours, minutes = divmod(minute, 60)
    return f"{hours:02}{minutes:02}"


def moments_near(rows, seconds, distance):
    """The terms whose moment lies within seconds of an edge, distance(after) from it."""
    for row in rows:
        for index, (year, month, day, after) in enumerate(row):
            if distance(after) <= seconds:
                minutes, tenths = divmod(int(after * 10), 600)
                hours, minutes = divmod(minutes, 60)
                yield (f"{year:04}-{month:02}-{day:02} {TERM_NAMES[index]} "
                       f"{hours:02}:{minutes:02}:{tenths // 10:02}.{tenths % 10} UTC+8")


def from_midnight(after):
    return min(after, SECONDS_PER_DAY - after)


def from_minute_edge(after):
    """Seconds from the half-minute where the rounded minute changes."""
    return abs(after % SECONDS_PER_MINUTE - SECONDS_PER_MINUTE / 2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--near-midnight", type=float, metavar="SECONDS")
    parser.add_argument("--near-minute-edge", type=float, metavar="SECONDS")
    arguments = parser.parse_args()
    years, tt = term_instants_tt()
    rows = local_dates(years, tt)
    with open(arguments.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(table_source(rows))
    for seconds, distance in ((arguments.near_midnight, from_midnight),
                              (arguments.near_minute_edge, from_minute_edge)):
        if seconds is not None:
            for line in moments_near(rows, seconds, distance):
                print(line)


if __name__ == "__main__":
    main()
