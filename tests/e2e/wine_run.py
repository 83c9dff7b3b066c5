#!/usr/bin/env python3
"""Runs a Windows test program under a Wine of its own, on an X server of its own.

    wine_run.py [--dpi DOTS_PER_INCH] [--without-stock-faces] PROGRAM [ARGUMENTS...]

The program is copied into a private folder first, so that what it writes beside itself
(set.ini) is the run's own. With --dpi, Wine gives the screen that resolution (else 96), and the
screen has as many more pixels, as a monitor made for that resolution has. With
--without-stock-faces, the prefix has no font for the card's faces that a stock Windows lacks.
The exit code is the program's; 1 when the desktop or Wine could not be set up.
"""

import signal
import subprocess
import sys

from desktop import Desktop, DesktopError
from wine import FACES_A_STOCK_WINDOWS_LACKS, WinePrefix, private_copy, program_bits

BASE_DPI = 96
BASE_SCREEN = (1024, 768)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    arguments = sys.argv[1:]
    dpi = None
    if arguments[:1] == ["--dpi"] and len(arguments) > 1 and arguments[1].isdigit():
        dpi, arguments = int(arguments[1]), arguments[2:]
    without_faces = ()
    if arguments[:1] == ["--without-stock-faces"]:
        without_faces, arguments = FACES_A_STOCK_WINDOWS_LACKS, arguments[1:]
    if not arguments:
        print(__doc__)
        return 2
    program, arguments = arguments[0], arguments[1:]
    try:
        scale = (dpi or BASE_DPI) / BASE_DPI
        screen = (round(BASE_SCREEN[0] * scale), round(BASE_SCREEN[1] * scale))
        with Desktop(screen, tray_host=False) as desktop:
            wine = WinePrefix(desktop.home, desktop.env, program_bits(program), dpi,
                              without_faces)
            try:
                copy = private_copy(program, desktop.home)
                return wine.run([copy, *arguments], timeout=None, cwd=copy.parent).returncode
            finally:
                wine.close()
    except DesktopError as error:
        print(f"the desktop could not be set up: {error}")
        return 1
    except subprocess.SubprocessError as error:
        print(f"Wine could not be set up: {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
