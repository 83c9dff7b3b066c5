#!/usr/bin/env python3
"""End-to-end checks of the real morvane.exe under Wine, each on an X desktop (Xvfb, openbox,
tint2) and a Wine of its own.

    wine_checks.py --program morvane.exe --helper tray_helper.exe [--artifacts DIR] CHECK
    wine_checks.py --list

The program runs from a folder of its own, as unpacked from the zip, with set.ini beside it.
Each step prints "ok" or "FAIL"; the exit code is 0 when all passed, 1 when one failed (the
screen is then saved as DIR/CHECK.png) and 77 when the check cannot be made here. Every check
also saves the screen once the card is painted, as DIR/CHECK-card.png, to be looked at.
"""

import subprocess
import sys

from card_checks import (COLOUR_FIXTURE, MENU_ITEMS, MENU_OFFSET, SETTINGS_TITLE, WAIT, Skip,
                         Steps, Stop, colour_problems, drawn_tray_icons, driver_main, on_card,
                         painted_problems, until_clear, write_set_ini)
from desktop import Desktop, DesktopError, Rect, near, poll
from wine import WinePrefix, private_copy

SCREEN = (1024, 768)
CARD_RECT = Rect(SCREEN[0] - 273, 15, 258, 308)
SETTINGS_RECT = Rect(301, 245, 421, 278)  # outer, frame and title bar included, centred
SETTINGS_CLIENT = (3, 26)  # where its client area starts, inside Wine's dialog frame
FIRST_PICKER = Rect(104, 16, 80 - 18, 24)  # its first tab stop, the drop-down button aside
TRAY_CLASS = "explorer.exe"  # Wine's desktop process docks the icons of all programs
SAVE_BUTTON_TABS = 9  # from the first picker, where the focus starts, to 保存设置
SAVE_FAILED_TITLE = "保存设置"
MAROON = (128, 0, 0)  # the colour after black in a picker's list
START_TIMEOUT = 30  # seconds for a Wine of its own to show the card and its icon

# set.ini as a save writes it, from no file, with the frame colour changed to maroon.
SAVED_AFTER_PICKING = ("[颜色配置]\r\n边框颜色=128\r\n公历年月背景=0\r\n公历年月字体颜色=16777215\r\n"
                       "农历年月背景=0\r\n农历年月字体颜色=16777215\r\n日星期时间背景=16777215\r\n"
                       "日字体颜色=0\r\n星期字体颜色=0\r\n时间字体颜色=255\r\n")


class WineCard:
    """morvane.exe in a Wine of its own on the desktop, and its card window."""

    def __init__(self, desktop, steps, program, helper, artifacts, name):
        self.desktop = desktop
        self.wine = WinePrefix(desktop.home, desktop.env)
        self.program = private_copy(program, desktop.home)
        self.helper = helper
        self.artifacts = artifacts
        self.name = name
        self.process = desktop.spawn("morvane", self.wine.command([self.program]), self.wine.env)
        self.window = poll(self._card_window, START_TIMEOUT, interval=0.1)
        steps.require(bool(self.window), "the card window is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else "no window of 258 × 308 is mapped")
        self.working_icon(steps)

    def _card_window(self):
        return next((window for window in self.desktop.tree()
                     if (window.rect.width, window.rect.height) == (CARD_RECT.width,
                                                                    CARD_RECT.height)
                     and self.desktop.is_viewable(window.id)), None)

    def rect(self):
        return self.desktop.window_info(self.window.id)[0]

    def set_ini(self):
        return self.program.parent / "set.ini"

    def wait_painted(self, steps, step="the card is painted in its default colours"):
        problems = until_clear(lambda: painted_problems(self.desktop.screenshot(), self.rect()))
        steps.require(not problems, step, "; ".join(problems))
        self.save_picture()

    def save_picture(self):
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.desktop.screenshot().save_png(self.artifacts / f"{self.name}-card.png")

    def run_helper(self, action):
        return self.wine.run([self.helper, action], timeout=WAIT * 4).returncode

    def tray_icons(self):
        return self.desktop.tray_icons(TRAY_CLASS)

    def working_icon(self, steps):
        """The icon, docked in tint2 and drawn there."""
        steps.require(bool(poll(self.tray_icons, START_TIMEOUT)), "the icon is docked in tint2")
        if not poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT):
            # Wine's desktop process at times docks an icon that it never draws and that takes
            # no clicks, on a busy machine. Put back as after a restart of the shell, it works.
            self.run_helper("forget")
            poll(lambda: not self.tray_icons(), WAIT)
            self.run_helper("announce")
        icons = poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT)
        steps.require(len(icons) == 1, "the icon is drawn there", f"{len(icons)} icons drawn")
        return icons[0]

    def open_menu(self, steps):
        x, y = self.working_icon(steps).rect.centre()
        self.desktop.click(x, y, 1)
        menu = poll(self.menu, WAIT)
        steps.require(bool(menu), "a left click on the icon opens the menu")
        return (x, y), menu

    def menu_window(self):
        """The open pop-up menu: an override-redirect window of Wine's that is no card."""
        for window in self.desktop.tree():
            info = self.desktop.window_info(window.id)
            if info and info[1] == "IsViewable" and info[2] and window.id != self.window.id \
                    and window.rect.width > 20 and window.rect.height > 20:
                return window.id, info[0]
        return None

    def menu(self):
        window = self.menu_window()
        return window[1] if window else None

    def press_in_menu(self, *keys):
        """Keys for the open menu once it takes them. It takes them when it has the X focus,
        but at times misses the first ones on a busy machine, so Down is pressed until an
        item shows highlighted."""
        window = self.menu_window()
        if window:
            menu, rect = window
            unlit = list(self.desktop.screenshot().rows(rect))

            def highlight():
                self.desktop.xdotool("windowfocus", "--sync", menu, "key", "Down")
                return poll(lambda: list(self.desktop.screenshot().rows(rect)) != unlit, 1.0)

            poll(highlight, WAIT, interval=0)
        self.desktop.xdotool("key", *keys)

    def choose(self, steps, item):
        """Clicks the item in the menu opened from the icon. Keys typed into a menu of Wine's
        are at times lost when the machine is busy (it stays open, nothing chosen); a click is
        not."""
        _, menu = self.open_menu(steps)
        row = MENU_ITEMS.index(item)
        self.desktop.click(menu.x + menu.width // 2,
                           menu.y + menu.height * (2 * row + 1) // (2 * len(MENU_ITEMS)))
        steps.require(bool(poll(lambda: not self.menu(), WAIT)), f"choosing {item} closes the menu")

    def settings(self, steps):
        window = poll(lambda: self.desktop.window_named(SETTINGS_TITLE), WAIT)
        steps.require(bool(window) and bool(poll(lambda: self.desktop.is_viewable(window), WAIT)),
                      f'a window titled "{SETTINGS_TITLE}" is shown')
        return window

    def settings_for_keys(self, steps):
        """The settings window opened from the menu, once it has the keyboard and its first
        picker shows the focus that it takes as the window is activated: the keys that follow
        count their way from there."""
        self.choose(steps, "设置")
        window = self.settings(steps)
        focus(self.desktop, steps, window)
        outer = self.desktop.outer_rect(window)
        picker = Rect(outer.x + SETTINGS_CLIENT[0] + FIRST_PICKER.x,
                      outer.y + SETTINGS_CLIENT[1] + FIRST_PICKER.y, FIRST_PICKER.width,
                      FIRST_PICKER.height)
        steps.require(bool(poll(lambda: shows_focus(self.desktop.screenshot(), picker), WAIT)),
                      "its first picker has the focus")
        return window

    def end(self, steps):
        self.choose(steps, "退出")
        try:
            code = self.process.wait(timeout=WAIT * 2)
        except subprocess.TimeoutExpired:
            code = "none: it is still running"
        steps.expect(code == 0, "退出 ends the program with exit code 0", f"exit code {code}")

    def close(self):
        self.wine.close()


def focus(desktop, steps, window):
    """Activates a window and waits until X has given it the keyboard: keys typed before
    then reach no control of it. Wine handles the focus event before the keys that follow."""
    desktop.xdotool("windowactivate", "--sync", window)
    steps.require(bool(poll(lambda: desktop.run("xdotool", "getwindowfocus").strip() ==
                            str(window), WAIT)), "the window has the keyboard focus")


def shows_focus(shot, area):
    """Whether a focus rectangle is drawn in area: a row of dots, dark and light in turn."""
    for row in shot.rows(area):
        dark = [max(row[i:i + 3]) < 96 for i in range(0, len(row), 3)]
        if sum(a != b for a, b in zip(dark, dark[1:])) > area.width // 2:
            return True
    return False


def press_save(desktop):
    """保存设置 through the keyboard, along the window's tab order."""
    desktop.xdotool("key", *(["Tab"] * SAVE_BUTTON_TABS), "space")


def check_card(card, desktop, steps):
    steps.expect(card.rect() == CARD_RECT, f"the card's rectangle is {CARD_RECT.as_tuple()}",
                 f"it is {card.rect().as_tuple()}")
    card.wait_painted(steps, "with no set.ini the card shows the default colours")
    steps.expect(not card.set_ini().exists(), "painting writes no set.ini")
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 3), 2.0)
    steps.expect(not problems, "the colours saved in set.ini show within a second or so",
                 "; ".join(problems))
    card.end(steps)


def check_settings_save(card, desktop, steps):
    card.wait_painted(steps)
    (x, y), menu = card.open_menu(steps)
    steps.expect((menu.x, menu.y) == (x + MENU_OFFSET[0], y + MENU_OFFSET[1]),
                 f"the menu's top-left is the cursor + {MENU_OFFSET}",
                 f"cursor ({x}, {y}), menu at ({menu.x}, {menu.y})")
    card.press_in_menu("Escape")
    steps.require(bool(poll(lambda: not card.menu(), WAIT)), "Escape closes the menu")
    settings = card.settings_for_keys(steps)
    outer = desktop.outer_rect(settings)
    steps.expect(outer == SETTINGS_RECT, f"its outer rectangle is {SETTINGS_RECT.as_tuple()}",
                 f"it is {outer.as_tuple()}")
    # Down steps the first picker's colour from black to the next one.
    desktop.xdotool("key", "Down")
    press_save(desktop)
    steps.expect(bool(poll(lambda: card.set_ini().exists() and
                           card.set_ini().read_bytes().decode("gbk") == SAVED_AFTER_PICKING,
                           WAIT)),
                 "保存设置 writes all nine colours to set.ini, in GBK and in order",
                 card.set_ini().read_bytes().decode("gbk", "replace")
                 if card.set_ini().exists() else "no set.ini")
    frame = on_card(card.rect(), (1, 1))
    steps.expect(bool(poll(lambda: near(MAROON, 8)(desktop.screenshot().pixel(*frame)), 2.0)),
                 "the card shows the saved frame colour within a second or so")
    card.end(steps)


def check_shell_restart(card, desktop, steps):
    card.wait_painted(steps)
    steps.require(len(poll(card.tray_icons, WAIT)) == 1, "the icon is in the notification area")
    steps.require(card.run_helper("forget") == 0, "the shell can be made to lose the icon")
    steps.require(bool(poll(lambda: not card.tray_icons(), WAIT)), "the icon is gone")
    steps.require(card.run_helper("announce") == 0, "TaskbarCreated is broadcast")
    steps.expect(len(poll(card.tray_icons, WAIT)) == 1, "the icon is back")
    card.end(steps)


def check_read_only_set_ini(card, desktop, steps):
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    before = card.set_ini().read_bytes()
    card.set_ini().chmod(0o444)
    card.settings_for_keys(steps)
    press_save(desktop)
    box = poll(lambda: desktop.window_named(SAVE_FAILED_TITLE), WAIT)
    steps.expect(bool(box), f'保存设置 shows a message box titled "{SAVE_FAILED_TITLE}"')
    steps.expect(card.set_ini().read_bytes() == before, "set.ini stays as it was")
    if box:
        desktop.xdotool("windowactivate", "--sync", box)
        desktop.xdotool("key", "Return")
        steps.expect(bool(poll(lambda: not desktop.window_named(SAVE_FAILED_TITLE), WAIT)),
                     "OK closes it")
    card.end(steps)


CHECKS = {
    "card": check_card,
    "settings_save": check_settings_save,
    "shell_restart": check_shell_restart,
    "read_only_set_ini": check_read_only_set_ini,
}


def run(name, program, helper, artifacts):
    steps = Steps()
    try:
        with Desktop(SCREEN, tray_host=True) as desktop:
            card = None
            try:
                card = WineCard(desktop, steps, program, helper, artifacts, name)
                CHECKS[name](card, desktop, steps)
            except Stop:
                pass
            finally:
                if steps.failed:
                    artifacts.mkdir(parents=True, exist_ok=True)
                    desktop.screenshot().save_png(artifacts / f"{name}.png")
                    print(f"screen saved as {artifacts / name}.png")
                    print("program output:\n" + desktop.log_of("morvane"))
                if card:
                    card.close()
    except Skip as reason:
        print(f"SKIP  {name}: {reason}")
        return 77
    except DesktopError as error:
        print(f"SKIP  the desktop could not be set up: {error}")
        return 77
    print(f"{name}: {'FAILED: ' + ', '.join(steps.failed) if steps.failed else 'passed'}")
    return 1 if steps.failed else 0


def main():
    return driver_main(__doc__, CHECKS, run,
                       {"program": "morvane.exe", "helper": "tray_helper.exe"},
                       "morvane-wine-e2e-artifacts")


if __name__ == "__main__":
    sys.exit(main())
