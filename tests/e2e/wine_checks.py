#!/usr/bin/env python3
"""End-to-end checks of the real morvane.exe under Wine, each on an X desktop (Xvfb, or Xorg's
dummy driver where the display changes; openbox, tint2) and a Wine of its own.

    wine_checks.py --program morvane.exe --helper tray_helper.exe [--artifacts DIR] CHECK
    wine_checks.py --list

The program runs from a folder of its own, as unpacked from the zip, with set.ini beside it.
Each step prints "ok" or "FAIL"; the exit code is 0 when all passed, 1 when one failed (the
screen is then saved as DIR/CHECK.png) and 77 when the check cannot be made here. Every check
also saves the screen once the card is painted, as DIR/CHECK-card.png, to be looked at.
"""

import subprocess
import sys
import time

from card_checks import (AWAY_FROM_THE_CARD, CALENDAR_PANEL, CALENDAR_POINT, COLOUR_FIXTURE,
                         GREEN, MENU_ITEMS, MENU_OFFSET, MONTH_SIZE, SETTINGS_TITLE, TEXT_AREAS,
                         TICK, WAIT, WHITE, Skip, Steps, Stop, clock_area, close_month,
                         colour_problems, drawn_tray_icons, driver_main, expect_drags,
                         expect_month_beside, ink_height, mixed_blocks, on_card, on_card_at_scale,
                         painted_problems, rest_on_card, until_clear, wait_for_tick,
                         write_set_ini)
from desktop import Desktop, DesktopError, Rect, near, poll
from wine import WinePrefix, private_copy, program_bits

SCREEN = (1024, 768)
CARD_RECT = Rect(SCREEN[0] - 273, 15, 258, 308)
SETTINGS_RECT = Rect(301, 245, 421, 278)  # outer, frame and title bar included, centred
SETTINGS_CLIENT = (3, 26)  # where its client area starts, inside Wine's dialog frame
FIRST_PICKER = Rect(104, 16, 80 - 18, 24)  # its first tab stop, the drop-down button aside
# Twice the resolution on a screen twice as large: everything at twice its place and size. The
# settings window is centred by its device size.
TWICE = 192
SCREEN_AT_TWICE = (2 * SCREEN[0], 2 * SCREEN[1])
CARD_RECT_AT_TWICE = Rect(2 * CARD_RECT.x, 2 * CARD_RECT.y, 2 * CARD_RECT.width,
                          2 * CARD_RECT.height)
SETTINGS_RECT_AT_TWICE = Rect((SCREEN_AT_TWICE[0] - 842) // 2, (SCREEN_AT_TWICE[1] - 556) // 2,
                              842, 556)
# Screens that the card's display changes go between, and the card's place on each.
LARGER_SCREEN, SMALLER_SCREEN = (1280, 800), (1024, 768)
CARD_ON_LARGER, CARD_ON_SMALLER = Rect(1007, 15, 258, 308), Rect(751, 15, 258, 308)
UNDRAWN_ICON_RETRIES = 3
TRAY_CLASS = "explorer.exe"  # Wine's desktop process docks the icons of all programs
SAVE_BUTTON_TABS = 9  # from the first picker, where the focus starts, to 保存设置
SAVE_FAILED_TITLE = "保存设置"
MAROON = (128, 0, 0)  # the colour after black in a picker's list
START_TIMEOUT = 30  # seconds for a Wine of its own to show the card and its icon
WINE_DESKTOP = (800, 600)  # Wine's virtual desktop, inside the screen
WINE_DESKTOP_TITLE = "Default - Wine desktop"
CARD_CLASS = "MorvaneWindow"  # the window class of the program's windows

# set.ini as a save writes it, from no file, with the frame colour changed to maroon.
SAVED_AFTER_PICKING = ("[颜色配置]\r\n边框颜色=128\r\n公历年月背景=0\r\n公历年月字体颜色=16777215\r\n"
                       "农历年月背景=0\r\n农历年月字体颜色=16777215\r\n日星期时间背景=16777215\r\n"
                       "日字体颜色=0\r\n星期字体颜色=0\r\n时间字体颜色=255\r\n")


class LayoutView:
    """A screenshot read as the program reads its panels: one device pixel, the top-left one,
    for each layout pixel, so that the checks of the card at 96 dpi hold at any scale."""

    def __init__(self, shot, scale):
        self.shot = shot
        self.scale = scale

    def pixel(self, x, y):
        return self.shot.pixel(x * self.scale, y * self.scale)

    def count(self, rect, matches):
        return sum(1 for y in range(rect.y, rect.y + rect.height)
                   for x in range(rect.x, rect.x + rect.width) if matches(self.pixel(x, y)))


class WineCard:
    """morvane.exe in a Wine of its own on the desktop, and its card window; the screen at
    `dpi` dots per inch when given, else 96."""

    virtual_desktop = None  # Wine's windows are the X display's own

    def __init__(self, desktop, steps, program, helper, artifacts, name, dpi=None):
        self.desktop = desktop
        self.scale = (dpi or 96) // 96
        self.wine = WinePrefix(desktop.home, desktop.env, program_bits(program), dpi,
                               virtual_desktop=self.virtual_desktop)
        self.program = private_copy(program, desktop.home)
        self.helper = helper
        self.artifacts = artifacts
        self.name = name
        self.start(steps)

    def start(self, steps):
        self.process = self.desktop.spawn("morvane", self.wine.command([self.program]),
                                          self.wine.env)
        self.wait_shown(steps)

    def wait_shown(self, steps):
        """The card's X window, and the icon working in tint2."""
        self.window = poll(self._card_window, START_TIMEOUT, interval=0.1)
        size = f"{CARD_RECT.width * self.scale} × {CARD_RECT.height * self.scale}"
        steps.require(bool(self.window), "the card window is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else f"no window of {size} is mapped")
        self.working_icon(steps)

    def _card_window(self):
        size = (CARD_RECT.width * self.scale, CARD_RECT.height * self.scale)
        return next((window for window in self.desktop.tree()
                     if (window.rect.width, window.rect.height) == size
                     and self.desktop.is_viewable(window.id)), None)

    def rect(self):
        return self.desktop.window_info(self.window.id)[0]

    def layout_view(self):
        """The screen, and the card's rectangle on it, in layout pixels."""
        rect = self.rect()
        return (LayoutView(self.desktop.screenshot(), self.scale),
                Rect(*(value // self.scale for value in rect.as_tuple())))

    def set_ini(self):
        return self.program.parent / "set.ini"

    def wait_for_tick(self, area):
        return wait_for_tick(self.desktop, area)

    def clock_area(self):
        return clock_area(self.desktop, self.rect())

    def wait_painted(self, steps, step="the card is painted in its default colours"):
        problems = until_clear(lambda: painted_problems(*self.layout_view()))
        steps.require(not problems, step, "; ".join(problems))
        self.save_picture()

    def save_picture(self):
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.desktop.screenshot().save_png(self.artifacts / f"{self.name}-card.png")

    def run_helper(self, *action):
        return self.wine.run([self.helper, *action], timeout=WAIT * 4).returncode

    def tray_icons(self):
        return self.desktop.tray_icons(TRAY_CLASS)

    def working_icon(self, steps):
        """The icon, docked in tint2 and drawn there."""
        steps.require(bool(poll(self.tray_icons, START_TIMEOUT)), "the icon is docked in tint2")
        icons = poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT)
        for _ in range(UNDRAWN_ICON_RETRIES):
            if icons:
                break
            # Wine's desktop process at times docks an icon that it never draws and that takes
            # no clicks, on a busy machine. Put back as after a restart of the shell, it works.
            self.run_helper("forget")
            poll(lambda: not self.tray_icons(), WAIT)
            self.run_helper("announce")
            icons = poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT)
        steps.require(len(icons) == 1, "the icon is drawn there", f"{len(icons)} icons drawn")
        return icons[0]

    def open_menu(self, steps):
        close_month(self.desktop, lambda: month_window(self.desktop))
        x, y = self.working_icon(steps).rect.centre()
        self.desktop.click(x, y, 1)
        menu = poll(self.menu, WAIT)
        steps.require(bool(menu), "a left click on the icon opens the menu")
        return (x, y), menu

    def expect_menu_offset(self, steps, cursor, menu):
        offset = (MENU_OFFSET[0] * self.scale, MENU_OFFSET[1] * self.scale)
        steps.expect((menu.x, menu.y) == (cursor[0] + offset[0], cursor[1] + offset[1]),
                     f"the menu's top-left is the cursor + {offset}",
                     f"cursor {cursor}, menu at ({menu.x}, {menu.y})")

    def menu_window(self):
        """The open pop-up menu: (id, rectangle) of an override-redirect window of the program's
        that is neither the card nor the month window. The tray icon's tooltip, which is as much
        a window of Wine's, is the desktop process's."""
        return next(((window, rect) for window, rect in
                     self.desktop.popup_windows(self.program.name)
                     if window != self.window.id and rect.width > 20 and rect.height > 20
                     and (rect.width, rect.height) != MONTH_SIZE), None)

    def menu(self):
        window = self.menu_window()
        return window[1] if window else None

    def look(self, rects):
        shot = self.desktop.screenshot()
        return [list(shot.rows(rect)) for rect in rects]

    def drawn_look(self, rects):
        """The look of the open menu once Wine has finished drawing it. A look taken while it
        is still being drawn would show a change that no key or pointer made."""
        now = self.look(rects)

        def drawn():
            nonlocal now
            time.sleep(0.1)
            before, now = now, self.look(rects)
            return before == now

        poll(drawn, WAIT, interval=0)
        return now

    def press_in_menu(self, *keys):
        """Keys for the open menu once it takes them. It takes them when it has the X focus,
        but at times misses the first ones on a busy machine, so Down is pressed until an
        item shows highlighted."""
        window = self.menu_window()
        if window:
            menu, rect = window
            unlit = self.drawn_look([rect])

            def highlight():
                self.desktop.xdotool("windowfocus", "--sync", menu, "key", "Down")
                return poll(lambda: self.look([rect]) != unlit, 1.0)

            poll(highlight, WAIT, interval=0)
        self.desktop.xdotool("key", *keys)

    def choose(self, steps, item):
        """Clicks the item in the menu opened from the icon. Keys typed into a menu of Wine's
        are at times lost when the machine is busy (it stays open, nothing chosen); a click is
        not, once the menu has seen the pointer over the item: Wine's menu chooses the item it
        last highlighted, which on a busy machine can be another. So the menu is looked at once
        it is fully drawn, and the click waits until that item alone shows highlighted."""
        _, menu = self.open_menu(steps)
        count = len(MENU_ITEMS)
        bands = [Rect(menu.x, menu.y + menu.height * row // count, menu.width, menu.height // count)
                 for row in range(count)]
        target = bands[MENU_ITEMS.index(item)]
        unlit = self.drawn_look(bands)
        self.desktop.xdotool("mousemove", *target.centre())
        poll(lambda: [now != then for now, then in zip(self.look(bands), unlit)] ==
             [band == target for band in bands], WAIT)
        self.desktop.xdotool("click", 1)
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


class CardInAWineDesktop(WineCard):
    """morvane.exe with Wine's windows in a virtual desktop: one X window, inside which Wine
    stacks the windows itself, as Windows does. Elsewhere that is the X window manager's work,
    which Wine 8 asks to raise a window but never to keep one below. The icon is in Wine's own
    task bar there, which X tools do not see into; the program's windows are found through the
    helper, which asks the system as a program of that desktop."""
    virtual_desktop = WINE_DESKTOP

    def wait_shown(self, steps):
        self.window = None
        self.wine_desktop = poll(lambda: self.desktop.window_named(WINE_DESKTOP_TITLE),
                                 START_TIMEOUT)
        steps.require(bool(self.wine_desktop), "Wine's desktop window is shown")
        steps.require(bool(poll(self.rect, START_TIMEOUT)), "the card is shown in it")

    def stacking(self):
        """The shown top-level windows, the topmost first, as (class, Rect inside Wine's
        desktop)."""
        listed = self.wine.run([self.helper, "windows"], timeout=WAIT * 4, capture_output=True,
                               text=True).stdout
        return [(fields[4], Rect(*map(int, fields[:4])))
                for fields in (line.split() for line in listed.splitlines())]

    def windows_inside(self):
        """The program's shown windows, each as a Rect inside Wine's desktop."""
        return [rect for kind, rect in self.stacking() if kind == CARD_CLASS]

    def on_screen(self, rect):
        origin = self.desktop.window_info(self.wine_desktop)[0]
        return Rect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height)

    def rect_inside(self):
        return next((rect for rect in self.windows_inside()
                     if (rect.width, rect.height) == (CARD_RECT.width, CARD_RECT.height)), None)

    def rect(self):
        inside = self.rect_inside()
        return self.on_screen(inside) if inside else None

    def start_again(self, steps):
        """The program ended at once, as the task manager ends it, and started anew."""
        self.process.kill()
        self.process.wait()
        poll(lambda: not self.windows_inside(), WAIT)
        self.start(steps)

    def open_window(self, title, *place):
        """A green window of another program, at place (x, y, width, height) inside Wine's
        desktop or maximised."""
        self.desktop.spawn(title, self.wine.command([self.helper, "window", title, *place]),
                           self.wine.env)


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
    card.expect_menu_offset(steps, *card.open_menu(steps))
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


def windows_path(path):
    """A path of this machine as Wine's programs name it, through the drive of the root."""
    return "Z:" + str(path).replace("/", "\\")


def check_held_set_ini(card, desktop, steps):
    """Another program holds set.ini shared with nobody: the card keeps the colours it last
    read, tick after tick, and shows the defaults once the file is gone."""
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.require(not problems, "the colours of set.ini show", "; ".join(problems))
    marker = card.set_ini().with_name("held")
    holder = desktop.spawn("holder", card.wine.command(
        [card.helper, "hold", windows_path(card.set_ini()), windows_path(marker)]), card.wine.env)
    steps.require(bool(poll(marker.exists, WAIT * 4)), "another program holds set.ini",
                  f"exit code {holder.poll()}")
    seen = set()
    watched_until = time.monotonic() + 3 * TICK
    while time.monotonic() < watched_until:
        seen.update(colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.expect(not seen, "while it is held, the card keeps showing them for three ticks",
                 "; ".join(sorted(seen)))
    marker.unlink()
    steps.require(holder.wait(timeout=WAIT * 4) == 0, "the other program lets it go")
    card.set_ini().unlink()
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 2))
    steps.expect(not problems, "once set.ini is gone, the card shows the defaults",
                 "; ".join(problems))
    card.end(steps)


def check_exit_request(card, desktop, steps):
    """morvane.exe --exit, as the installer runs it: the card started from that very file
    ends as 退出 ends it, icon and all; the same program copied elsewhere leaves it alone."""
    card.wait_painted(steps)
    another = card.program.parent.parent / "another"
    another.mkdir()
    other = private_copy(card.program, another)
    asked = card.wine.run([other, "--exit"], timeout=WAIT * 4, capture_output=True)
    time.sleep(TICK)
    steps.expect(asked.returncode == 0 and card.process.poll() is None,
                 "another copy's --exit leaves the card running",
                 f"exit code {asked.returncode}, the card's {card.process.poll()}")
    asked = card.wine.run([card.program, "--exit"], timeout=WAIT * 8, capture_output=True)
    steps.expect(asked.returncode == 0, "the card's own program asks it to end and sees it go",
                 f"exit code {asked.returncode}: {asked.stderr.decode(errors='replace')}")
    try:
        code = card.process.wait(timeout=WAIT * 2)
    except subprocess.TimeoutExpired:
        code = "none: it is still running"
    steps.expect(code == 0, "the card ends with exit code 0", f"exit code {code}")
    steps.expect(bool(poll(lambda: not card.tray_icons(), WAIT)), "its icon is gone")


def check_drag(card, desktop, steps):
    """The drags on the card, which must stay a window of its own that the window manager
    never takes: the desktop shown, it is still there."""
    card.wait_painted(steps)
    expect_drags(desktop, steps, card)
    desktop.run("wmctrl", "-k", "on")
    card.wait_for_tick(card.clock_area())  # the window manager has long shown the desktop
    steps.expect(desktop.is_viewable(card.window.id), "showing the desktop leaves the card shown")
    card.wait_painted(steps, "and painted")
    card.end(steps)


def card_figures(card):
    """What shows how sharp the card is drawn, from a screenshot: the share of its calendar
    panel's 2 × 2 blocks with more than one colour, and the day number's ink height."""
    rect, scale, shot = card.rect(), card.scale, card.desktop.screenshot()
    panel = on_card_at_scale(rect, CALENDAR_PANEL, scale)
    day_number = on_card_at_scale(rect, TEXT_AREAS[2][1], scale)
    return mixed_blocks(shot, panel), ink_height(shot, day_number, WHITE)


def check_card_at_twice_the_resolution(card, desktop, steps):
    """The card and the settings window at 192 dpi, compared with the card at 96."""
    steps.expect(card.rect() == CARD_RECT_AT_TWICE,
                 f"the card's rectangle is {CARD_RECT_AT_TWICE.as_tuple()}",
                 f"it is {card.rect().as_tuple()}")
    card.wait_painted(steps, "read at its layout's places, it shows the default colours")
    mixed, ink = card_figures(card)
    with Desktop(SCREEN) as plain:
        reference = WineCard(plain, steps, card.program, card.helper, card.artifacts,
                             f"{card.name}-at-96-dpi")
        try:
            reference.wait_painted(steps, "the card at 96 dpi beside it is painted")
            mixed_once, ink_once = card_figures(reference)
        finally:
            reference.close()
    print(f"2 x 2 blocks of more than one colour: {100 * mixed_once:.1f} % at 96 dpi, "
          f"{100 * mixed:.1f} % at 192 dpi; the day number's ink: {ink_once} rows at 96 dpi, "
          f"{ink} at 192 dpi")
    steps.expect(mixed > mixed_once / 3, "it is drawn at the screen's resolution, not doubled",
                 f"{100 * mixed:.1f} % of its 2 × 2 blocks hold more than one colour")
    steps.expect(abs(ink - 2 * ink_once) <= 3, "its day number is twice as high",
                 f"{ink} rows, {ink_once} at 96 dpi")
    card.expect_menu_offset(steps, *card.open_menu(steps))
    card.press_in_menu("Escape")
    steps.require(bool(poll(lambda: not card.menu(), WAIT)), "Escape closes the menu")
    card.choose(steps, "设置")
    outer = desktop.outer_rect(card.settings(steps))
    steps.expect(outer == SETTINGS_RECT_AT_TWICE,
                 f"the settings window's outer rectangle is {SETTINGS_RECT_AT_TWICE.as_tuple()}",
                 f"it is {outer.as_tuple()}")
    time.sleep(0.5)  # its controls painted, for the picture
    card.save_picture()
    card.end(steps)


def check_display_change(card, desktop, steps):
    """The display shrinks under the card, which comes back; a card that the display still
    holds whole stays where it is through the next changes, even where it would not be placed
    now."""
    steps.expect(card.rect() == CARD_ON_LARGER, f"the card is at {CARD_ON_LARGER.as_tuple()}",
                 f"it is at {card.rect().as_tuple()}")
    card.wait_painted(steps)
    steps.require(card.run_helper("display", *SMALLER_SCREEN) == 0,
                  f"the display changes to {SMALLER_SCREEN}")
    steps.expect(bool(poll(lambda: card.rect() == CARD_ON_SMALLER, WAIT)),
                 f"the card comes back to {CARD_ON_SMALLER.as_tuple()}",
                 f"it is at {card.rect().as_tuple()}")
    card.wait_painted(steps, "and is painted there")
    for size in (LARGER_SCREEN, SMALLER_SCREEN):
        steps.require(card.run_helper("display", *size) == 0, f"the display changes to {size}")
        time.sleep(2 * TICK)  # the change has long been handled then
        steps.expect(card.rect() == CARD_ON_SMALLER, f"at {size} the card, whole on the "
                     f"display, stays at {CARD_ON_SMALLER.as_tuple()}",
                     f"it is at {card.rect().as_tuple()}")
    card.end(steps)


def month_window(desktop):
    """The month window, mapped, or None."""
    return next((window for window in desktop.tree()
                 if (window.rect.width, window.rect.height) == MONTH_SIZE
                 and desktop.is_viewable(window.id)), None)


def shown_windows(desktop):
    return {window.id for window in desktop.tree() if desktop.is_viewable(window.id)}


def check_month_window(card, desktop, steps):
    """Resting the mouse on the card opens the month window beside it after a rest, left of
    it, inside the work area; moving away closes it; the card stays put and a press on its
    calendar surface opens nothing."""
    card.wait_painted(steps)
    start = card.rect()
    window, took = rest_on_card(desktop, steps, start, lambda: month_window(desktop))
    expect_month_beside(desktop, steps, window.rect, start, took)
    card.artifacts.mkdir(parents=True, exist_ok=True)
    desktop.screenshot().save_png(card.artifacts / "month_window-open.png")

    before = shown_windows(desktop)
    desktop.click(*on_card(start, CALENDAR_POINT))
    time.sleep(TICK)
    steps.expect(shown_windows(desktop) == before and card.rect() == start,
                 "a press on the card's calendar surface opens nothing and leaves it in place")

    desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
    steps.expect(bool(poll(lambda: month_window(desktop) is None, WAIT)),
                 "moving the mouse away closes it")
    steps.expect(card.rect() == start, "the card keeps its place",
                 f"{card.rect().as_tuple()}, not {start.as_tuple()}")
    card.end(steps)


def check_month_window_past_the_menu(card, desktop, steps):
    """Resting on the card until the month window opens, then a click on the icon at once: the
    pointer leaves the card while the menu's own loop runs, where the program's watch on the
    pointer never sees it go, and the month window still closes, since the program asks the
    system where the pointer is."""
    card.wait_painted(steps)
    icon = card.working_icon(steps)
    rest_on_card(desktop, steps, card.rect(), lambda: month_window(desktop))
    # Straight from the card to a click on the icon, before Wine tells the card that the
    # pointer left it: it tells inside the menu's loop.
    desktop.click(*icon.rect.centre(), 1)
    steps.require(bool(poll(card.menu, WAIT)), "a click on the icon right away opens the menu")
    card.press_in_menu("Escape")
    steps.require(bool(poll(lambda: not card.menu(), WAIT)), "Escape closes the menu")
    steps.expect(bool(poll(lambda: month_window(desktop) is None, WAIT)),
                 "the month window closes with the pointer on the icon")
    card.end(steps)


def check_stacking_in_a_wine_desktop(card, desktop, steps):
    """Where Wine stacks its windows itself, the card lies below every other window: one over
    part of it stays over it after a click on the rest of the card, one maximised after a drag
    of the card covers it whole, also when another window opens, and a card started while they
    are open lies below them. How far a drag takes the card is not checked here: inside its
    desktop Wine counts the mouse from where the card has moved to since, so that on a busy
    machine the card at times runs ahead of the mouse. Where each window is an X window of its
    own, Wine does not, and the drags are checked there."""
    card.wait_painted(steps)
    inside = card.rect_inside()
    cover = Rect(inside.x - 127, inside.y - 15, 300, 200)
    card.open_window("part", *cover.as_tuple())
    # Well inside the window's client area, which its frame and title bar surround.
    under = card.on_screen(Rect(inside.x, inside.y + 25, cover.x + cover.width - 10 - inside.x,
                                150))

    def covered(area):
        return desktop.screenshot().count(area, near(GREEN, 16)) == area.width * area.height

    steps.expect(bool(poll(lambda: covered(under), WAIT)),
                 "a window over part of the card covers it there")
    rect = card.rect()
    desktop.click(*on_card(rect, (rect.width // 2, rect.height - 8)))
    card.wait_for_tick(card.clock_area())
    steps.expect(covered(under), "after a click on the rest of the card it still covers it")
    desktop.drag(on_card(rect, (rect.width // 2, rect.height - 2)), (-100, 50))  # its frame
    steps.require(bool(poll(lambda: card.rect() != rect, WAIT)), "a drag of its frame moves it")
    away = card.on_screen(Rect(WINE_DESKTOP[0] - 20, WINE_DESKTOP[1] - 60, 1, 1))
    desktop.xdotool("mousemove", away.x, away.y)
    poll(lambda: len(card.windows_inside()) == 1, WAIT)  # the month window closed
    card.open_window("maximised", "maximised")
    moved = card.rect()
    steps.expect(bool(poll(lambda: covered(moved), WAIT)),
                 "a window maximised after that covers the card whole")
    card.open_window("another", 20, 20, 150, 150)
    # Drawn, it has long been stacked.
    poll(lambda: covered(card.on_screen(Rect(30, 60, 130, 100))), WAIT)
    steps.expect(covered(moved), "after another window opens, the maximised one still covers "
                 "the card")
    # Wine shows it above them all the same: it raises an X window as its window comes to the
    # top, but never lowers one, and the window of a program started last is made on top.
    card.start_again(steps)

    def stacked():
        return [kind for kind, _ in card.stacking()]

    steps.expect(bool(poll(lambda: stacked()[-1:] == [CARD_CLASS], WAIT)),
                 "a card started while the windows are open lies below them in the system's "
                 "stacking order", f"top first: {stacked()}")


# Each check with its desktop: the screen's size, its monitors (on an X server whose display
# can change), a panel that keeps its room, its resolution for Wine, and the card's kind when it
# is not a plain WineCard.
CHECKS = {
    "card": (check_card, {}),
    "settings_save": (check_settings_save, {}),
    "shell_restart": (check_shell_restart, {}),
    "read_only_set_ini": (check_read_only_set_ini, {}),
    "held_set_ini": (check_held_set_ini, {}),
    "exit_request": (check_exit_request, {}),
    "drag": (check_drag, {}),
    "month_window": (check_month_window, {}),
    # A panel that keeps its room, as Windows' task bar does, so that the month window beside
    # the card leaves the icon uncovered.
    "month_window_past_the_menu": (check_month_window_past_the_menu, {"top_panel": True}),
    "card_at_192_dpi": (check_card_at_twice_the_resolution,
                        {"screen": SCREEN_AT_TWICE, "dpi": TWICE}),
    "display_change": (check_display_change,
                       {"screen": LARGER_SCREEN, "monitors": [Rect(0, 0, *LARGER_SCREEN)]}),
    "stacking_in_a_wine_desktop": (check_stacking_in_a_wine_desktop,
                                   {"card": CardInAWineDesktop}),
}


def run(name, program, helper, artifacts):
    check, options = CHECKS[name]
    steps = Steps()
    try:
        with Desktop(options.get("screen", SCREEN), tray_host=True,
                     monitors=options.get("monitors"),
                     top_panel=options.get("top_panel", False)) as desktop:
            card = None
            try:
                card = options.get("card", WineCard)(desktop, steps, program, helper,
                                                     artifacts, name, options.get("dpi"))
                check(card, desktop, steps)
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
