#!/usr/bin/env python3
"""The Windows installer under a Wine of its own, on an X server of its own:

    installer_checks.py --installer SETUP.EXE --version X.Y.Z --makensis MAKENSIS
                        -- MAKENSIS_ARGUMENTS...

An installer of an older version, made from the same files, installs silently for the user
alone; a set.ini is written beside the card; the installer under test installs over it with
the start at logon chosen, while the installed card runs. Checked: the card asked to end, the
installed files, the Start menu entry, the uninstall entry's values, the Run value (the one
morvane.exe --autostart on sets), set.ini as it was. A card that does not end (stopped, so
that it answers nothing) keeps the installer, silent (exit status 2) and not (a message),
and the uninstaller from changing anything. The installer and the uninstaller without /S,
driven through their pages, end a running card and do their work. Then the silent
uninstaller, with the card running, leaves set.ini alone in the folder and nothing else of
its own; asked to remove the settings too, it leaves no folder at all. Exits 0 when all held,
1 when one did not or the desktop could not be set up.
"""

import argparse
import os
import signal
import subprocess
import sys
import time
from contextlib import contextmanager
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
PAGE_TIMEOUT = 30  # seconds for a page of the installer to show, or to take a key
# What the installer marks changed when it writes its files: its two texts, which the checks
# overwrite first.
MARKED = ["LICENSE.txt", "说明.txt"]
MARK = b"marked by the check"
INSTALLER_TITLE = "Morvane 日历 安装"
UNINSTALLER_TITLE = "Morvane 日历 卸载"


class Windows:
    """What the checks ask of the Wine prefix: its folders, its registry, its programs."""

    def __init__(self, wine):
        self.wine = wine

    def run(self, *argv, settle=False):
        """Runs a program of the prefix to its end; with `settle`, also what it leaves
        running, as an uninstaller hands over to a copy of itself and returns at once."""
        result = self.wine.run(list(argv), timeout=INSTALL_TIMEOUT, capture_output=True)
        if settle:
            subprocess.run(["wineserver", "-w"], env=self.wine.env, timeout=INSTALL_TIMEOUT)
        return result

    def wine_path(self, unix_path):
        return "C:\\" + str(unix_path.relative_to(self.wine.path / "drive_c")).replace("/", "\\")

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
    windows_folder = windows.wine_path(folder)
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


class Card:
    """The installed card, started from its folder: its launcher process, and the Wine
    process of morvane.exe, which can be stopped so that it answers nothing."""

    def __init__(self, desktop, windows, folder):
        self.desktop = desktop
        self.windows = windows
        self.process = desktop.spawn("morvane", windows.wine.command([folder / "morvane.exe"]),
                                     windows.wine.env)
        shown = poll(lambda: card_window_shown(desktop), START_TIMEOUT, interval=0.2)
        expect(shown, f"the installed card shows no window (exit code {self.process.poll()})")

    def wine_pid(self):
        """The Unix process of this prefix that runs morvane.exe as a card."""
        prefix = f"WINEPREFIX={self.windows.wine.path}".encode()
        for entry in Path("/proc").iterdir():
            try:
                command = (entry / "cmdline").read_bytes()
                environment = (entry / "environ").read_bytes().split(b"\0")
            except (OSError, ValueError):
                continue
            if b"morvane.exe" in command and b"--exit" not in command and prefix in environment:
                return int(entry.name)
        return None

    @contextmanager
    def stopped(self):
        pid = self.wine_pid()
        expect(pid is not None, "the card's Wine process is not found")
        os.kill(pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(pid, signal.SIGCONT)

    def ended(self):
        try:
            return self.process.wait(timeout=INSTALL_TIMEOUT) == 0
        except subprocess.TimeoutExpired:
            return False

    def end(self, folder):
        self.windows.run(folder / "morvane.exe", "--exit")
        expect(self.ended(), "the card did not end when asked")


def drive(desktop, title, process, keys):
    """Presses each key in the newest window of that title, once it is shown ("box:" before a
    key: once a second window of that title, a message box, is shown), and waits for the
    program to end; its exit code, or None when it did not end."""
    # NSIS's captions end in a blank.
    def windows_titled():
        return [window for window in desktop.list_property("root", "_NET_CLIENT_LIST")
                if (desktop.property_of(window, "_NET_WM_NAME") or "").strip('"').strip() == title]

    for key in keys:
        wanted = 2 if key.startswith("box:") else 1
        shown = poll(lambda: len(windows_titled()) >= wanted and windows_titled(), PAGE_TIMEOUT)
        expect(shown, f"no window titled {title} (exit code {process.poll()})")
        desktop.xdotool("windowactivate", "--sync", shown[-1])
        desktop.xdotool("key", key.removeprefix("box:"))
        time.sleep(1.5)
    try:
        return process.wait(timeout=INSTALL_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None


def card_window_shown(desktop):
    size = (CARD_RECT.width, CARD_RECT.height)
    return any((window.rect.width, window.rect.height) == size and desktop.is_viewable(window.id)
               for window in desktop.tree())


class Install:
    """Where the checks find what the installer makes in the prefix."""

    def __init__(self, windows):
        self.windows = windows
        self.folder = windows.folder("LOCALAPPDATA") / "Programs" / "Morvane"
        self.start_menu = windows.folder("APPDATA") / "Microsoft/Windows/Start Menu/Programs"
        self.uninstaller = self.folder / "uninstall.exe"
        # Run where it is, the uninstaller gives its exit status instead of handing over at
        # once to a copy of itself.
        self.in_place = f"_?={windows.wine_path(self.folder)}"

    def state(self):
        """What an installer or an uninstaller changes: the folder's files, the uninstall
        entry, the Run value and the Start menu entry."""
        files = ({path.name: path.read_bytes() for path in self.folder.iterdir()}
                 if self.folder.exists() else None)
        return (files, self.windows.values(UNINSTALL_KEY),
                (self.windows.values(RUN_KEY) or {}).get("Morvane"),
                (self.start_menu / "Morvane.lnk").exists())

    def mark(self):
        for name in MARKED:
            (self.folder / name).write_bytes(MARK)

    def written(self):
        return all((self.folder / name).read_bytes() != MARK for name in MARKED)

    def left(self):
        return sorted(path.name for path in self.folder.iterdir()) if self.folder.exists() else None

    def check_uninstalled(self, expected_left):
        left = self.left()
        expect(left == expected_left, f"the uninstaller left {left}, not {expected_left}")
        expect((self.folder / "set.ini").read_bytes() == SET_INI, "the uninstaller changed set.ini")
        expect(not (self.start_menu / "Morvane.lnk").exists(), "the Start menu entry is left")
        expect(self.windows.values(UNINSTALL_KEY) is None, "the uninstall entry is left")
        expect("Morvane" not in (self.windows.values(RUN_KEY) or {}), "the Run value is left")


def check_a_card_that_does_not_end(desktop, install, options):
    """Stopped, the card answers nothing: neither installer nor uninstaller changes a thing."""
    windows = install.windows
    card = Card(desktop, windows, install.folder)
    with card.stopped():
        before = install.state()
        expect(windows.run(options.installer, "/S").returncode == 2,
               "the silent upgrade over a card that does not end did not fail with status 2")
        expect(install.state() == before,
               "the silent upgrade over a card that does not end changed the install")
        setup = desktop.spawn("setup", windows.wine.command([options.installer]), windows.wine.env)
        # The licence, the components, the folder; then the message that the card stays.
        code = drive(desktop, INSTALLER_TITLE, setup, ["alt+i", "Return", "Return", "box:Return"])
        expect(code == 2, f"the upgrade over a card that does not end exited with {code}")
        expect(install.state() == before,
               "the upgrade over a card that does not end changed the install")
        expect(windows.run(install.uninstaller, "/S", install.in_place).returncode == 2,
               "the silent uninstall beside a card that does not end did not fail with status 2")
        expect(install.state() == before,
               "the uninstall beside a card that does not end changed the install")
    card.end(install.folder)


def check_silent_upgrade(desktop, install, options):
    windows = install.windows
    card = Card(desktop, windows, install.folder)
    install.mark()
    expect(windows.run(options.installer, "/S", "/AUTOSTART").returncode == 0,
           "the upgrade failed")
    expect(card.ended(), "the upgrade did not end the running card")
    windows_folder = check_installed(windows, install.folder, options.version, install.start_menu)
    expect(install.written(), "the upgrade did not write the files")
    expect((install.folder / "set.ini").read_bytes() == SET_INI, "the upgrade changed set.ini")
    run_value = (windows.values(RUN_KEY) or {}).get("Morvane")
    expect(run_value and run_value.lower() == f'"{windows_folder}\\morvane.exe"'.lower(),
           f"the Run value is {run_value!r}")


def check_upgrade_through_its_pages(desktop, install, options):
    """The licence, the components, the folder, and the finish page, which starts the new
    card."""
    windows = install.windows
    card = Card(desktop, windows, install.folder)
    install.mark()
    setup = desktop.spawn("setup", windows.wine.command([options.installer]), windows.wine.env)
    code = drive(desktop, INSTALLER_TITLE, setup, ["alt+i", "Return", "Return", "Return"])
    expect(code == 0, f"the upgrade through its pages exited with {code}")
    expect(card.ended(), "the upgrade through its pages did not end the running card")
    expect(install.written(), "the upgrade through its pages did not write the files")
    expect(poll(lambda: card_window_shown(desktop), START_TIMEOUT, interval=0.2),
           "the finish page did not start the new card")
    expect(windows.run(install.folder / "morvane.exe", "--exit").returncode == 0,
           "the card that the finish page started did not end when asked")


def check_uninstalls(desktop, install, options):
    """Through its pages (the confirmation, the components, the last page) and silently, the
    uninstaller ends the running card; asked to, it removes set.ini and the folder too."""
    windows = install.windows
    card = Card(desktop, windows, install.folder)
    uninstall = desktop.spawn("uninstall", windows.wine.command([install.uninstaller,
                                                                 install.in_place]),
                              windows.wine.env)
    code = drive(desktop, UNINSTALLER_TITLE, uninstall, ["Return", "Return", "Return"])
    expect(code == 0, f"the uninstall through its pages exited with {code}")
    expect(card.ended(), "the uninstall through its pages did not end the running card")
    # Run in place, it cannot remove itself.
    install.check_uninstalled(["set.ini", "uninstall.exe"])

    expect(windows.run(options.installer, "/S").returncode == 0, "the reinstall failed")
    card = Card(desktop, windows, install.folder)
    windows.run(install.uninstaller, "/S")
    expect(card.ended(), "the silent uninstall did not end the running card")
    windows.run("cmd", "/c", "exit", settle=True)
    install.check_uninstalled(["set.ini"])

    expect(windows.run(options.installer, "/S").returncode == 0, "the second reinstall failed")
    windows.run(install.uninstaller, "/S", "/REMOVESETTINGS", settle=True)
    expect(install.left() is None,
           f"asked to remove the settings too, the uninstaller left {install.left()}")


def run_installs(desktop, windows, older, options):
    install = Install(windows)
    expect(windows.run(older, "/S").returncode == 0, "the older installer failed")
    expect(install.folder.is_dir(), f"the older version is not in {install.folder}")
    (install.folder / "set.ini").write_bytes(SET_INI)
    for check in (check_a_card_that_does_not_end, check_silent_upgrade,
                  check_upgrade_through_its_pages, check_uninstalls):
        check(desktop, install, options)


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
