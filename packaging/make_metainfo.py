#!/usr/bin/env python3
"""Writes the AppStream entry from its template: the project's address, and one release for
each entry of the Debian changelog, newest first, with the entry's items as its notes.

    make_metainfo.py TEMPLATE CHANGELOG HOMEPAGE OUTPUT
"""

import re
import sys
from email.utils import parsedate_to_datetime
from pathlib import Path
from xml.sax.saxutils import escape

ENTRY = re.compile(r"^morvane \((?P<version>[^)]+)\)[^\n]*\n(?P<body>.*?)^ -- [^\n]*?  (?P<date>[^\n]+)$",
                   re.MULTILINE | re.DOTALL)


def items(body):
    """The changelog entry's "  * " items, each with its continuation lines joined."""
    return [" ".join(item.split()) for item in re.split(r"^  \* ", body, flags=re.MULTILINE)[1:]]


def release(entry):
    date = parsedate_to_datetime(entry["date"]).date().isoformat()
    notes = "".join(f"          <li>{escape(item)}</li>\n" for item in items(entry["body"]))
    return (f'    <release version="{entry["version"]}" date="{date}">\n'
            f"      <description>\n        <ul>\n{notes}        </ul>\n      </description>\n"
            f"    </release>")


def main(template, changelog, homepage, output):
    releases = [release(entry) for entry in ENTRY.finditer(Path(changelog).read_text())]
    if not releases:
        sys.exit(f"{changelog} has no entry")
    text = Path(template).read_text()
    text = text.replace("@HOMEPAGE@", escape(homepage)).replace("@RELEASES@", "\n".join(releases))
    Path(output).write_text(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
