#!/usr/bin/env python3
"""The Windows download as a user unpacks it, made by cpack into a scratch folder:

    zip_checks.py --cpack CPACK --config CPackConfig.cmake --version X.Y.Z --licence LICENSE

It holds the two programs, the note 说明.txt and LICENSE.txt at its top and nothing else;
both texts have CRLF line ends, the note is UTF-8 with a byte-order mark and names the
version, and LICENSE.txt is the program's licence, followed by the licences of the fonts
built into the card.
"""

import argparse
import subprocess
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from check_runner import expect, run_check  # noqa: E402

UTF8_MARK = b"\xef\xbb\xbf"
# What the licences of the card's built-in fonts say, Noto's and Liberation's.
FONT_NOTICES = ("SIL OPEN FONT LICENSE Version 1.1", "GNU General Public License",
                "LIBERATION font software")


def crlf_only(data):
    return data.count(b"\n") == data.count(b"\r\n") > 0


def check(options, scratch):
    subprocess.run([options.cpack, "-G", "ZIP", "--config", options.config, "-B", scratch],
                   check=True, capture_output=True)
    made = list(scratch.glob("morvane-*.zip"))
    expect(len(made) == 1, f"cpack made {made}")
    with zipfile.ZipFile(made[0]) as archive:
        names = sorted(archive.namelist())
        expect(names == sorted(["LICENSE.txt", "morvane-lunar.exe", "morvane.exe", "说明.txt"]),
               f"the zip holds {names}")
        note = archive.read("说明.txt")
        licence = archive.read("LICENSE.txt")
    expect(note.startswith(UTF8_MARK), "说明.txt has no UTF-8 byte-order mark")
    expect(crlf_only(note), "说明.txt has line ends other than CRLF")
    text = note[len(UTF8_MARK):].decode("utf-8")
    expect(options.version in text.splitlines()[0], f"说明.txt begins {text.splitlines()[0]!r}")
    expect(crlf_only(licence), "LICENSE.txt has line ends other than CRLF")
    text = licence.decode("utf-8").replace("\r\n", "\n")
    expect(text.startswith(Path(options.licence).read_text()),
           "LICENSE.txt does not begin with the program's licence")
    for notice in FONT_NOTICES:
        expect(notice in text, f"LICENSE.txt lacks the fonts' {notice!r}")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--cpack", "--config", "--version", "--licence"):
        parser.add_argument(option, required=True)
    options = parser.parse_args()
    return run_check("windows-zip", check, options)


if __name__ == "__main__":
    sys.exit(main())
