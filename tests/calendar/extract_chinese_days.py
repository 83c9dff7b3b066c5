#!/usr/bin/python3
"""Writes the days of the chinese-days package's dist/chinese-days.json as a tab-separated list,
the reference of the holiday table's test.

    extract_chinese_days.py CHINESE-DAYS.JSON OUTPUT.tsv"""

import json
import sys

source, output = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as file:
    package = json.load(file)
days = [(date, mark, value.split(",")[1])
        for key, mark in (("holidays", "休"), ("workdays", "班"))
        for date, value in package[key].items()]
with open(output, "w", encoding="utf-8", newline="\n") as out:
    out.write("# The days off (休) and make-up workdays (班) of the npm package chinese-days 1.5.7,\n"
              "# dist/chinese-days.json (MIT licence, see chinese_days_1.5.7.LICENSE), written by\n"
              "# tests/calendar/extract_chinese_days.py: date, mark, holiday.\n")
    out.writelines(f"{date}\t{mark}\t{name}\n" for date, mark, name in sorted(days))
