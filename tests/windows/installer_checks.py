#!/usr/bin/env python3
"""The Windows installer under a Wine of its own, on an X server of its own:

    installer_checks.py --installer SETUP.EXE --version X.Y.Z --makensis MAKENSIS
                        -- MAKENSIS_ARGUMENTS...

An installer of an older version, made from the same files, installs silently for the user
alone; a set.ini is written beside the card; the installer under test installs over it with
the start at logon chosen. Checked: the installed files, the Start menu entry, the uninstall
entry's values, the Run value (the one morvane.exe --autostart on sets), set.ini as it was,
and the card started from where it was installed. Then the silent uninstaller leaves
set.ini alone in the folder and nothing else of its own; asked to remove the settings too, it
leaves no folder at all. Exits 0 when all held, 1 when one did not or the desktop could not
be set up.
"""

import argparse
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "e2e"))
from card_look import CARD_RECT  # noqa: E402
from check_runner import CheckFailed, expect, run_check  # noqa: E402
from desktop import Desktop, DesktopError  # noqa: E402
from polling import poll  # noqa: E402
from wine import WinePrefix, program_bits  # noqa: E402
from wine_card import START_TIMEOUT  # noqa: E402

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
INSTALLED = ["LICENSE.txt", "morvane-lunar.exe", "morvane.exe", "uninstall.exe", "说明.txt"]
OLDER_VERSION = "0.0.1"
SET_INI = "[颜色配置]\r\n边框颜色=128\r\n".encode("gbk")
INSTALL_TIMEOUT = 120


class Windows:
    """What the checks ask of the Wine prefix: its folders, its registry, its programs."""

    def __init__(self, wine):
        self.wine = wine

    def run(self, *argv):
        result = self.wine.run(list(argv), timeout=INSTALL_TIMEOUT, capture_output=True)
        # An uninstaller hands over to a copy of itself and returns at once: everything the
        # prefix runs must have ended before its work is looked at.
        subprocess.run(["wineserver", "-w"], env=self.wine.env, timeout=INSTALL_TIMEOUT)
        return result

    def unix_path(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        expect(drive.upper() == "C", f"{windows_path} is not on drive C")
        return self.wine.path / "drive_c" / rest.strip("\\").replace("\\", "/")

    def folder(self, variable):
        said = self.run("cmd", "/c", f"echo %{variable}%").stdout.decode().strip()
        return self.unix_path(said)

    def values(self, key):
        """The values of a registry key, {name: data}; None when the key does not exist."""
        result = self.run("reg", "query", key)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values


def check_installed(windows, folder, version, start_menu):
    names = sorted(path.name for path in folder.iterdir())
    expect(names == sorted(INSTALLED + ["set.ini"]), f"installed: {names}")
    expect((start_menu / "Morvane.lnk").is_file(), "no Start menu entry")
    entry = windows.values(UNINSTALL_KEY)
    expect(entry is not None, "no uninstall entry")
    expect(entry.get("DisplayVersion") == version, f"the uninstall entry's version: {entry}")
    windows_folder = "C:\\" + str(folder.relative_to(windows.wine.path / "drive_c")).replace("/", "\\")
    expect(entry.get("InstallLocation", "").lower() == windows_folder.lower(),
           f"InstallLocation {entry.get('InstallLocation')}, not {windows_folder}")
    expect(entry.get("QuietUninstallString", "").lower()
           == f'"{windows_folder}\\uninstall.exe" /S'.lower(),
           f"QuietUninstallString {entry.get('QuietUninstallString')}")
    return windows_folder


def check(options, scratch):
    older = scratch / "older-setup.exe"
    subprocess.run([options.makensis, "-V2", f"-DVERSION={OLDER_VERSION}", f"-DOUTFILE={older}",
                    *options.makensis_arguments], check=True, capture_output=True)
    try:
        desktop = Desktop(tray_host=False).__enter__()
    except DesktopError as error:
        raise CheckFailed(f"the desktop could not be set up: {error}")
    try:
        wine = WinePrefix(desktop.home, desktop.env, program_bits(options.installer))
        try:
            run_installs(desktop, Windows(wine), older, options)
        finally:
            wine.close()
    finally:
        desktop.close()


def run_installs(desktop, windows, older, options):
    folder = windows.folder("LOCALAPPDATA") / "Programs" / "Morvane"
    start_menu = windows.folder("APPDATA") / "Microsoft/Windows/Start Menu/Programs"

    expect(windows.run(older, "/S").returncode == 0, "the older installer failed")
    expect(folder.is_dir(), f"the older version is not in {folder}")
    (folder / "set.ini").write_bytes(SET_INI)

    expect(windows.run(options.installer, "/S", "/AUTOSTART").returncode == 0,
           "the upgrade failed")
    windows_folder = check_installed(windows, folder, options.version, start_menu)
    expect((folder / "set.ini").read_bytes() == SET_INI, "the upgrade changed set.ini")
    run_value = (windows.values(RUN_KEY) or {}).get("Morvane")
    expect(run_value and run_value.lower() == f'"{windows_folder}\\morvane.exe"'.lower(),
           f"the Run value is {run_value!r}")

    card = desktop.spawn("morvane", windows.wine.command([folder / "morvane.exe"]),
                         windows.wine.env)
    size = (CARD_RECT.width, CARD_RECT.height)
    shown = poll(lambda: any((window.rect.width, window.rect.height) == size
                             and desktop.is_viewable(window.id) for window in desktop.tree()),
                 START_TIMEOUT, interval=0.2)
    expect(shown, f"the installed card shows no window (exit code {card.poll()})")
    card.kill()
    subprocess.run(["wineserver", "-k"], env=windows.wine.env)

    windows.run(folder / "uninstall.exe", "/S")
    left = sorted(path.name for path in folder.iterdir()) if folder.exists() else []
    expect(left == ["set.ini"], f"the uninstaller left {left}, not set.ini alone")
    expect((folder / "set.ini").read_bytes() == SET_INI, "the uninstaller changed set.ini")
    expect(not (start_menu / "Morvane.lnk").exists(), "the Start menu entry is left")
    expect(windows.values(UNINSTALL_KEY) is None, "the uninstall entry is left")
    expect("Morvane" not in (windows.values(RUN_KEY) or {}), "the Run value is left")

    expect(windows.run(options.installer, "/S").returncode == 0, "the reinstall failed")
    windows.run(folder / "uninstall.exe", "/S", "/REMOVESETTINGS")
    left = sorted(path.name for path in folder.iterdir()) if folder.exists() else None
    expect(left is None, f"asked to remove the settings too, the uninstaller left {left}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", type=Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--makensis", required=True)
    parser.add_argument("makensis_arguments", nargs="+")
    options = parser.parse_args()
    return run_check("windows-installer", check, options)


if __name__ == "__main__":
    sys.exit(main())
