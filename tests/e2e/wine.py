"""Windows programs under Wine for the tests, each run in a Wine of its own.

Wine keeps its state in a prefix, and one wineserver, with its desktop process and its
notification area, serves every program of a prefix on the X display it first met. So each run
gets a private copy of the test prefix (hard links, but its registry copied whole), talks to
its own X server, and ends its wineserver when it is done. The copy also maps the Windows
faces that the card names to the Debian fonts that its own faces are cut from, in that copy
only.
"""

import os
import re
import shutil
import subprocess
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
LAUNCHER = REPO / "cmake" / "run-under-wine.sh"
# The table that the build cuts the card's faces by.
CARD_FACES = REPO / "runtime" / "backend" / "card_faces.txt"


def font_replacements():
    """{Windows face of the card: the Debian family that stands in for it}. Without them every
    one of them becomes Noto Sans CJK SC, with other metrics."""
    rows = (line.split("|") for line in CARD_FACES.read_text(encoding="utf-8").splitlines()
            if line and not line.startswith("#"))
    return {fields[0]: fields[2] for fields in rows}


def program_bits(program):
    """32 or 64: which Wine loader the Windows program needs, as the launcher tells them."""
    said = subprocess.run([str(LAUNCHER), "--bits-of", str(program)], stdin=subprocess.DEVNULL,
                          capture_output=True, text=True)
    if said.returncode != 0:
        raise ValueError(said.stderr.strip())
    return int(said.stdout)


def template_prefix(bits):
    """The test prefix of that bitness: WINEPREFIX (the test presets give each build tree its
    own), else the launcher's default for it. The launcher makes it if it is missing."""
    prefix = Path(os.environ.get("WINEPREFIX") or
                  Path.home() / ".local" / "share" / "morvane" / f"wineprefix-win{bits}")
    if not (prefix / "system.reg").exists():
        subprocess.run([str(LAUNCHER), "--bits", str(bits), "cmd", "/c", "exit"],
                       env={**os.environ, "WINEPREFIX": str(prefix)}, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        subprocess.run(["wineserver", "-w"], env={**os.environ, "WINEPREFIX": str(prefix)})
    return prefix


# What a wineserver writes a registry file to before it renames it over the old one.
REGISTRY_TEMPORARY = re.compile(r"reg[0-9a-f]+\.tmp")


def copy_prefix(template, copy):
    """Hard links of the template's files, but those at its top, the registry's, copied whole,
    since programs rewrite them as they run. The template may be in use meanwhile: its
    wineserver rewrites the registry through temporary files, and programs make and remove
    files in it. A file that is gone by the time it is reached was one of those."""
    for folder, subfolders, files in os.walk(template):
        source, target = Path(folder), copy / Path(folder).relative_to(template)
        target.mkdir()
        for name in subfolders + files:
            try:
                if (source / name).is_symlink():
                    os.symlink(os.readlink(source / name), target / name)
                elif name in subfolders:
                    continue
                elif source != template:
                    os.link(source / name, target / name)
                elif not REGISTRY_TEMPORARY.fullmatch(name):
                    shutil.copy2(source / name, target / name)
            except FileNotFoundError:
                pass


# The faces of the card that a stock Windows lacks: Arial Narrow comes with Office, 黑体 with
# the Chinese supplemental fonts.
FACES_A_STOCK_WINDOWS_LACKS = ("黑体", "Arial Narrow")


def registry_file(dpi=None, without_faces=(), virtual_desktop=None):
    """The prefix's settings as regedit takes them: UTF-16 with a byte-order mark."""
    lines = ["Windows Registry Editor Version 5.00", "",
             r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
    lines += [f'"{face}"="{family}"' for face, family in font_replacements().items()
              if face not in without_faces]
    # Wine draws the windows' own frames, as Windows does, instead of the window manager's:
    # the X window is then the whole window, its outer size the program's.
    lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Decorated"="N"']
    if dpi:
        # The screen's resolution, where Windows keeps the one the user chose; Wine gives every
        # monitor this one.
        lines += ["", r"[HKEY_CURRENT_USER\Control Panel\Desktop]", f'"LogPixels"=dword:{dpi:08x}']
    if virtual_desktop:
        # What winecfg's "Emulate a virtual desktop" sets: every window inside one X window of
        # the given size, where Wine, not the window manager, stacks them.
        width, height = virtual_desktop
        lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\Explorer]", '"Desktop"="Default"',
                  "", r"[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]",
                  f'"Default"="{width}x{height}"']
    return ("\r\n".join(lines) + "\r\n").encode("utf-16")


class WinePrefix:
    """A private copy of the test prefix in `directory`, for programs of `bits` (32 or 64) on
    the X display of `env`, with the screen at `dpi` dots per inch when given (else 96), no
    font for the faces `without_faces`, and its windows in a virtual desktop of that size
    (width, height) when given. Everything of it ends with close()."""

    def __init__(self, directory, env, bits, dpi=None, without_faces=(), virtual_desktop=None):
        self.path = Path(directory) / "wineprefix"
        self.env = {**env, "WINEPREFIX": str(self.path)}
        self.bits = bits
        template = template_prefix(bits)
        copy_prefix(template, self.path)
        # The Chinese locale that the launcher makes beside a prefix serves the copy too:
        # making it again takes seconds.
        locales = Path(f"{template}-locales")
        if locales.is_dir():
            subprocess.run(["cp", "-al", str(locales), f"{self.path}-locales"], check=True)
        registry = self.path / "settings.reg"
        registry.write_bytes(registry_file(dpi, without_faces, virtual_desktop))
        self.run(["regedit", "/S", str(registry)], timeout=60)
        if virtual_desktop:
            # The desktop that regedit's start made, on the X root, lasts as long as its
            # wineserver: the next program's start makes the virtual one.
            self.close()

    def command(self, argv):
        """argv as a command that runs it in this prefix (code page 936 and so on)."""
        return [str(LAUNCHER), "--bits", str(self.bits), *[str(arg) for arg in argv]]

    def run(self, argv, timeout, **kwargs):
        return subprocess.run(self.command(argv), env=self.env, stdin=subprocess.DEVNULL,
                              timeout=timeout, **kwargs)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)


def private_copy(program, directory):
    """The program copied into a folder of its own, so that the set.ini beside it is the
    run's own."""
    folder = Path(directory) / "program"
    folder.mkdir(exist_ok=True)
    copy = folder / Path(program).name
    shutil.copy2(program, copy)
    return copy
