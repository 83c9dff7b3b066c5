#!/usr/bin/env python3
"""End-to-end checks of the real morvane program, each on an X desktop of its own.

    card_checks.py --program PATH [--artifacts DIR] CHECK
    card_checks.py --list

Each step prints "ok" or "FAIL" with its name. The exit code is 0 when every step passed,
1 when one failed (the screen is then saved as DIR/CHECK.png and the program's output
printed) and 77 when the check could not be made on this machine.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from desktop import (DESKTOP_COLOUR, DUMMY_OUTPUT, PANEL_HEIGHT, Desktop, DesktopError,
                     DesktopUnavailable, Rect, near, poll)

# -- what the card should be ------------------------------------------------------------------

# The desktop, and the card's outer rectangle on it: 15 pixels from the top and right edges of
# the primary monitor's work area.
CARD_PLACES = {
    "1024x768": ({"screen": (1024, 768)}, Rect(751, 15, 258, 308)),
    "1280x800": ({"screen": (1280, 800)}, Rect(1007, 15, 258, 308)),
    "under_a_top_panel": ({"top_panel": True}, Rect(751, 15 + PANEL_HEIGHT, 258, 308)),
    "primary_monitor_on_the_right": (
        {"screen": (2048, 768), "monitors": [Rect(1024, 0, 1024, 768), Rect(0, 0, 1024, 768)]},
        Rect(1775, 15, 258, 308)),
}
SETTINGS_TITLE = "设置"
SETTINGS_RECT = Rect(301, 245, 421, 278)  # outer, centred on a 1024 × 768 screen
MENU_OFFSET = (3, 3)  # of the pop-up menu's top-left corner from the cursor
MENU_ITEMS = ("设置", "关于", "退出")
PROGRAM_CLASS = "morvane"

BLACK, WHITE, RED = (0, 0, 0), (255, 255, 255), (255, 0, 0)
GREEN, BLUE, YELLOW = (0, 255, 0), (0, 0, 255), (255, 255, 0)
DARK_RED = (128, 0, 0)  # the strips' colour before their first repaint, never to be seen
TASK_BUTTON = (255, 0, 255)  # tint2rc paints task buttons in it


def icon_band(rgb):
    """The red-orange band at the top of the program's icon."""
    return rgb[0] > 160 and rgb[1] < 140 and rgb[2] < 110


def drawn_tray_icons(desktop, wm_class):
    """The icons of programs of this class in the notification area that are drawn there. An
    icon is docked before it is drawn, and a click that comes in between can be lost."""
    icons = desktop.tray_icons(wm_class)
    shot = desktop.screenshot() if icons else None
    return [icon for icon in icons if shot.count(icon.rect, icon_band) > 0]


# Places on the card, relative to its top-left corner.
FRAME_POINTS = [(0, 0), (2, 150), (128, 1), (257, 307), (255, 200), (128, 306)]
CALENDAR_PANEL = Rect(4, 4, 250, 300)
CALENDAR_POINT = (130, 150)  # on the calendar surface, clear of the frame

# set.ini for the colour check: four colours changed from their defaults.
COLOUR_FIXTURE = {"边框颜色": 255, "公历年月背景": 65280, "农历年月背景": 16711680,
                  "日星期时间背景": 65535}
# Background points of the painted card: what, place, default colour, colour with the fixture.
COLOUR_PROBES = [
    ("frame, top left", (1, 1), BLACK, RED),
    ("frame, bottom right", (256, 306), BLACK, RED),
    ("year and month strip", (6, 8), BLACK, GREEN),
    ("lunar strip", (6, 48), BLACK, BLUE),
    ("day area", (6, 104), WHITE, YELLOW),
]
# Where the default colours put text: what, card area, text colour, fewest pixels of it.
TEXT_AREAS = [
    ("year and month", Rect(14, 4, 236, 40), WHITE, 100),
    ("lunar date", Rect(19, 44, 230, 24), WHITE, 50),
    ("day of the month", Rect(24, 68, 150, 160), BLACK, 1000),
    ("weekday column", Rect(184, 100, 66, 120), BLACK, 200),
    ("clock", Rect(24, 238, 226, 62), RED, 300),
]

# Left drags on the card: where they start, how far they go, and whether the card follows.
# The one that must leave the card in place comes first, so that a late move from it would
# also show in the place the last one ends at. The same drag twice in a row: a window manager
# that runs the move itself may lose a quick one, or finish it at the next press. A drag on
# the calendar surface after those: one that the window manager still holds would move it.
DRAGS = [
    ("on the calendar surface", CALENDAR_POINT, (-150, 120), False),
    ("on the left frame", (1, 150), (-200, 100), True),
    ("on the top frame", (130, 1), (90, 40), True),
    ("on the left frame by (-100, 50)", (1, 150), (-100, 50), True),
    ("on the left frame by (-100, 50) again", (1, 150), (-100, 50), True),
    ("on the calendar surface after those", CALENDAR_POINT, (100, -50), False),
]

# Two presses on the icon closer than this are one double click to Qt, which opens no menu.
DOUBLE_CLICK_GAP = 0.6
WAIT = 5  # seconds: the most any poll below waits for the desktop or the card to show a change
TICK = 1.0  # the card's repaint interval
PRE_TICK = 0.9  # a screenshot finished this soon after start cannot show the first repaint


class Stop(Exception):
    """A step failed that later steps depend on."""


class Skip(Exception):
    """The check cannot be made here."""


class Steps:
    def __init__(self):
        self.failed = []

    def expect(self, ok, step, detail=""):
        print(("ok    " if ok else "FAIL  ") + step + ("" if ok or not detail else ": " + detail),
              flush=True)
        if not ok:
            self.failed.append(step)
        return ok

    def require(self, ok, step, detail=""):
        if not self.expect(ok, step, detail):
            raise Stop()


# -- helpers ----------------------------------------------------------------------------------

def on_card(card_rect, point):
    return card_rect.x + point[0], card_rect.y + point[1]


def on_card_at_scale(card_rect, area, scale):
    """A card area of layout pixels on the screen, for the card at card_rect."""
    return Rect(card_rect.x + area.x * scale, card_rect.y + area.y * scale, area.width * scale,
                area.height * scale)


def until_clear(probe, timeout=WAIT):
    """Calls probe until it reports no problem; returns its last list of problems."""
    problems = []

    def attempt():
        nonlocal problems
        problems = probe()
        return not problems

    poll(attempt, timeout, interval=0.1)
    return problems


def colour_problems(shot, card_rect, column):
    """Probes of COLOUR_PROBES whose pixel is not the colour of the given column (2 default,
    3 fixture)."""
    problems = []
    for probe in COLOUR_PROBES:
        x, y = on_card(card_rect, probe[1])
        if not near(probe[column])(shot.pixel(x, y)):
            problems.append(f"{probe[0]} at ({x}, {y}) is {shot.pixel(x, y)}, "
                            f"not {probe[column]}")
    return problems


def text_problems(shot, card_rect):
    problems = []
    for what, area, colour, fewest in TEXT_AREAS:
        found = shot.count(Rect(card_rect.x + area.x, card_rect.y + area.y, area.width,
                                area.height), near(colour, 80))
        if found < fewest:
            problems.append(f"{what}: {found} pixels of {colour}, fewer than {fewest}")
    return problems


def painted_problems(shot, card_rect):
    """What keeps the screen from showing the card painted in its default colours."""
    return colour_problems(shot, card_rect, 2) + text_problems(shot, card_rect)


def blank_problems(shot, card_rect):
    """What keeps the screen from showing the card before its first repaint: a white panel
    in a black frame."""
    problems = [f"frame at {point} is {shot.pixel(*on_card(card_rect, point))}"
                for point in FRAME_POINTS
                if not near(BLACK, 8)(shot.pixel(*on_card(card_rect, point)))]
    panel = on_card_at_scale(card_rect, CALENDAR_PANEL, 1)
    not_white = panel.width * panel.height - shot.count(panel, near(WHITE, 8))
    if not_white:
        problems.append(f"{not_white} pixels of the panel are not white")
        if shot.count(panel, near(DARK_RED, 8)):
            problems.append("a hidden strip shows")
    return problems


def task_buttons_shown(desktop):
    panel = desktop.tray_host_windows()[0].rect
    return desktop.screenshot().count(panel, near(TASK_BUTTON, 16))


def visible_rect(rect, screen):
    x0, y0 = max(rect.x, 0), max(rect.y, 0)
    x1, y1 = min(rect.x + rect.width, screen[0]), min(rect.y + rect.height, screen[1])
    return Rect(x0, y0, max(x1 - x0, 0), max(y1 - y0, 0))


def intersection(a, b):
    x0, y0 = max(a.x, b.x), max(a.y, b.y)
    x1, y1 = min(a.x + a.width, b.x + b.width), min(a.y + a.height, b.y + b.height)
    return Rect(x0, y0, x1 - x0, y1 - y0) if x1 > x0 and y1 > y0 else None


def wait_for_tick(desktop, area):
    """Waits until the card has repainted a visible area (the clock's seconds change)."""
    before = desktop.screenshot()

    def changed():
        return list(desktop.screenshot().rows(area)) != list(before.rows(area))

    return poll(changed, 3 * TICK)


def clock_area(desktop, card_rect):
    """The part of the card's clock that lies on the screen."""
    clock = TEXT_AREAS[-1][1]
    return visible_rect(Rect(card_rect.x + clock.x, card_rect.y + clock.y, clock.width,
                             clock.height), desktop.screen)


class Card:
    """The program under test, running on a desktop, and its card window."""

    def __init__(self, desktop, steps, program, arguments=(), env=None):
        self.desktop = desktop
        self.process = desktop.spawn("morvane", [program, *arguments],
                                     {"QT_QPA_PLATFORM": "xcb", **desktop.program_env(),
                                      **(env or {})})
        self._last_icon_press = 0.0
        self._icon_docked = False
        self.window = poll(self._shown_window, WAIT, interval=0.02)
        steps.require(bool(self.window), "the card window is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else "no window of the program is mapped")

    def _shown_window(self):
        return next((window for window in self.desktop.clients_of(self.process.pid)
                     if self.desktop.is_viewable(window)), None)

    def rect(self):
        return self.desktop.outer_rect(self.window)

    def set_ini(self):
        return self.desktop.config_home / "morvane" / "set.ini"

    def wait_painted(self, steps, step="the card is painted in its default colours"):
        problems = until_clear(lambda: painted_problems(self.desktop.screenshot(), self.rect()))
        steps.require(not problems, step, "; ".join(problems))

    def wait_for_tick(self, area):
        return wait_for_tick(self.desktop, area)

    def clock_area(self):
        return clock_area(self.desktop, self.rect())

    def tray_icon(self, steps):
        icons = poll(lambda: drawn_tray_icons(self.desktop, PROGRAM_CLASS), WAIT)
        if not self._icon_docked or len(icons) != 1:
            steps.require(len(icons) == 1, "the icon is drawn in the notification area",
                          f"{len(icons)} icons of the program drawn there")
            self._icon_docked = True
        return icons[0].rect

    def press_icon(self, steps, *xdotool_actions):
        """Moves to the icon's centre and does the actions there; returns the centre."""
        close_month(self.desktop, lambda: month_window(self.desktop, self))
        x, y = self.tray_icon(steps).centre()
        time.sleep(max(0.0, self._last_icon_press + DOUBLE_CLICK_GAP - time.monotonic()))
        self.desktop.xdotool("mousemove", x, y, *xdotool_actions)
        self._last_icon_press = time.monotonic()
        return x, y

    def open_menu_from_icon(self, steps):
        x, y = self.press_icon(steps, "click", 1)
        menus = poll(lambda: self.desktop.popup_menus(PROGRAM_CLASS), WAIT)
        steps.require(len(menus) == 1, "a left click on the icon opens the menu",
                      f"{len(menus)} menus shown")
        return (x, y), menus[0]

    def choose_from_menu(self, steps, item):
        """Opens the menu from the icon and chooses an item with the keyboard."""
        self.open_menu_from_icon(steps)
        downs = ["Down"] * (MENU_ITEMS.index(item) + 1)
        self.desktop.xdotool("key", *downs, "Return")
        steps.require(bool(poll(lambda: not self.desktop.popup_menus(PROGRAM_CLASS), WAIT)),
                      f"choosing {item} closes the menu")

    def wait_for_settings(self, steps):
        window = poll(lambda: self.desktop.window_named(SETTINGS_TITLE), WAIT)
        steps.require(bool(window) and bool(poll(lambda: self.desktop.is_viewable(window), WAIT)),
                      f'a window titled "{SETTINGS_TITLE}" is shown')
        return window


def open_cover_window(desktop, steps, geometry, title="cover"):
    """A normal window in one flat colour (green) at geometry (WxH+X+Y)."""
    desktop.spawn("xmessage", [
        "xmessage", "-title", title, "-geometry", geometry,
        "-xrm", "*background: #00ff00", "-xrm", "*foreground: #00ff00",
        "-xrm", "*borderColor: #00ff00", " "])
    window = poll(lambda: desktop.window_named(title), WAIT)
    steps.require(bool(window) and bool(poll(lambda: desktop.is_viewable(window), WAIT)),
                  "a normal window is open")
    return window


def is_below(desktop, lower, upper):
    stacking = desktop.stacking()
    return lower in stacking and upper in stacking and stacking.index(lower) < stacking.index(upper)


# -- the checks -------------------------------------------------------------------------------

def check_place_and_size(desktop, steps, program, case):
    expected = CARD_PLACES[case][1]
    card = Card(desktop, steps, program)
    rect = card.rect()
    steps.expect(rect == expected, f"the card's outer rectangle is {expected.as_tuple()}",
                 f"it is {rect.as_tuple()}")
    # The frame must be drawn where the window says it is, with bare desktop just outside.
    shot = desktop.screenshot()
    corners = [(expected.x, expected.y), (expected.x + expected.width - 1,
                                          expected.y + expected.height - 1)]
    steps.expect(all(near(BLACK, 8)(shot.pixel(*corner)) for corner in corners),
                 "its frame is on the screen at that place",
                 f"corner pixels {[shot.pixel(*corner) for corner in corners]}")
    steps.expect(not near(BLACK, 8)(shot.pixel(expected.x - 1, expected.y + 100)),
                 "nothing of it lies left of that place")


def motif_hints(desktop, window):
    """(flags, functions, decorations) of a window's Motif hints; flags 1 and 2 say that the
    functions and the decorations fields count."""
    return tuple((desktop.list_property(window, "_MOTIF_WM_HINTS") + [0, 0, 0])[:3])


def asks_for_no_decorations(desktop, window):
    flags, _, decorations = motif_hints(desktop, window)
    return flags & 2 and decorations == 0


def asks_for_no_minimise_or_maximise(desktop, window):
    flags, functions, decorations = motif_hints(desktop, window)
    all_functions, minimise_function, maximise_function = 1, 8, 16
    all_decorations, minimise_box, maximise_box = 1, 32, 64
    return (flags & 1 and not functions & (all_functions | minimise_function | maximise_function)
            and flags & 2 and not decorations & (all_decorations | minimise_box | maximise_box))


WINDOW_STATE = [
    ("no decorations are asked for (Motif hints)", asks_for_no_decorations),
    ("the window manager put no frame round it",
     lambda d, w: d.list_property(w, "_NET_FRAME_EXTENTS") in ([], [0, 0, 0, 0])),
    ("it skips the taskbar",
     lambda d, w: "_NET_WM_STATE_SKIP_TASKBAR" in d.list_property(w, "_NET_WM_STATE")),
    ("it skips the pager",
     lambda d, w: "_NET_WM_STATE_SKIP_PAGER" in d.list_property(w, "_NET_WM_STATE")),
    ("it is on every workspace",
     lambda d, w: d.list_property(w, "_NET_WM_DESKTOP") == [0xFFFFFFFF] or
     "_NET_WM_STATE_STICKY" in d.list_property(w, "_NET_WM_STATE")),
    ("it lies below normal windows",
     lambda d, w: "_NET_WM_STATE_BELOW" in d.list_property(w, "_NET_WM_STATE") or
     "_NET_WM_WINDOW_TYPE_DESKTOP" in d.list_property(w, "_NET_WM_WINDOW_TYPE")),
]


def check_window_state(desktop, steps, program):
    card = Card(desktop, steps, program)
    properties = {name: desktop.list_property(card.window, name) for name in (
        "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_WM_STATE", "_NET_WM_DESKTOP",
        "_NET_WM_WINDOW_TYPE")}
    for step, holds in WINDOW_STATE:
        steps.expect(bool(holds(desktop, card.window)), step, str(properties))
    card.tray_icon(steps)  # tint2 has taken in the program's windows by now
    steps.expect(task_buttons_shown(desktop) == 0, "tint2's taskbar shows no button for it")
    desktop.run("wmctrl", "-s", "1")
    steps.require(bool(poll(lambda: desktop.list_property("root", "_NET_CURRENT_DESKTOP") == [1],
                            WAIT)), "the second workspace is shown")
    steps.expect(desktop.is_viewable(card.window), "the card is shown on the second workspace")
    card.wait_painted(steps, "and painted there")


def check_first_second(desktop, steps, program):
    started = time.monotonic()
    card = Card(desktop, steps, program)
    early = []  # screenshots finished before the first repaint can have come
    while True:
        shot = desktop.screenshot()
        if time.monotonic() - started >= PRE_TICK:
            break
        early.append(shot)
    rect = card.rect()
    drawn = [shot for shot in early if not all(
        near(DESKTOP_COLOUR, 8)(shot.pixel(*on_card(rect, point))) for point in FRAME_POINTS)]
    if not drawn:
        raise Skip(f"no screenshot of the drawn card within {PRE_TICK} s of start; the machine "
                   "is too busy to see the card before its first repaint")
    problems = [blank_problems(shot, rect) for shot in drawn]
    first_fault = next((found for found in problems if found), [])
    steps.expect(not first_fault, f"before its first repaint the card is a white panel in a "
                 f"black frame ({len(drawn)} screenshots)", "; ".join(first_fault))
    card.wait_painted(steps, "then it is painted")


def write_set_ini(path, colours):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = "[颜色配置]\r\n" + "".join(f"{key}={value}\r\n" for key, value in colours.items())
    partial = path.with_suffix(".partial")
    partial.write_bytes(text.encode("gbk"))
    os.replace(partial, path)  # the card never reads a half-written file


def check_colours(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps, "with no set.ini the card shows the default colours")
    steps.expect(not card.set_ini().exists(), "painting writes no set.ini")
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.expect(not problems, "the colours saved in set.ini show at a following repaint",
                 "; ".join(problems))


def check_stacking(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    cover = open_cover_window(desktop, steps, "300x200+700+50")
    steps.expect(is_below(desktop, card.window, cover), "the card is below it in the stacking")
    overlap = intersection(desktop.window_info(cover)[0], card.rect())
    steps.require(overlap is not None, "the window lies over the card")

    def covered():
        shot = desktop.screenshot()
        return shot.count(overlap, near(GREEN, 16)) == overlap.width * overlap.height

    steps.expect(bool(poll(covered, WAIT)), "the window's pixels cover the card where they meet")
    # A click on the card's uncovered part must not bring it up.
    rect = card.rect()
    x, y = rect.x + rect.width // 2, rect.y + rect.height - 8
    steps.require(overlap.y + overlap.height <= y, "part of the card is still uncovered")
    desktop.click(x, y, 1)
    steps.require(bool(card.wait_for_tick(card.clock_area())), "the card repaints after the click")
    steps.expect(is_below(desktop, card.window, cover) and covered(),
                 "after a click on the card it is still below the window")


def check_under_a_maximised_window(desktop, steps, program):
    """A click on the card and a drag of it leave it below the windows: one maximised after
    them covers it whole, and still does when another window opens."""
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    desktop.click(*on_card(card.rect(), CALENDAR_POINT))
    before = card.rect()
    desktop.drag(on_card(before, (1, 150)), (-100, 50))
    dragged = Rect(before.x - 100, before.y + 50, before.width, before.height)
    steps.require(bool(poll(lambda: card.rect() == dragged, WAIT)), "the card is dragged",
                  f"it is at {card.rect().as_tuple()}")
    cover = open_cover_window(desktop, steps, "300x200+100+100")
    desktop.run("wmctrl", "-i", "-r", str(cover), "-b", "add,maximized_vert,maximized_horz")
    area = visible_rect(card.rect(), desktop.screen)

    def covered():
        return desktop.screenshot().count(area, near(GREEN, 16)) == area.width * area.height

    steps.expect(bool(poll(covered, WAIT)), "a maximised window covers the card whole")
    another = desktop.window_info(
        open_cover_window(desktop, steps, "200x150+50+400", title="another"))[0]
    # Drawn, it has long been stacked.
    poll(lambda: desktop.screenshot().count(another, near(GREEN, 16)) ==
         another.width * another.height, WAIT)
    steps.expect(covered() and is_below(desktop, card.window, cover),
                 "after another window opens, the maximised one still covers the card")


def check_show_desktop(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    other = open_cover_window(desktop, steps, "200x150+100+100")
    desktop.run("wmctrl", "-k", "on")
    steps.require(bool(poll(lambda: not desktop.is_viewable(other), WAIT)),
                  "showing the desktop hides the normal window")
    steps.expect(desktop.is_viewable(card.window), "the card stays mapped")
    card.wait_painted(steps, "and painted on the screen")
    desktop.click(300, 600, 1)  # the bare desktop
    steps.require(bool(card.wait_for_tick(card.clock_area())), "the card repaints after the click")
    steps.expect(desktop.is_viewable(card.window), "after a click on the desktop it is still shown")
    card.wait_painted(steps, "and still painted")
    desktop.run("wmctrl", "-k", "off")
    steps.require(bool(poll(lambda: desktop.is_viewable(other), WAIT)),
                  "leaving the desktop shows the normal window again")
    steps.expect(is_below(desktop, card.window, other), "the card is still below it")


def expect_menu_at_cursor(desktop, steps, menu, x, y):
    """The open menu lies at the cursor + the offset, and Escape closes it."""
    expected = (x + MENU_OFFSET[0], y + MENU_OFFSET[1])
    steps.expect((menu.x, menu.y) == expected,
                 f"the menu's top-left is the cursor + {MENU_OFFSET}",
                 f"cursor ({x}, {y}), menu at ({menu.x}, {menu.y})")
    desktop.xdotool("key", "Escape")
    steps.expect(bool(poll(lambda: not desktop.popup_menus(PROGRAM_CLASS), WAIT)),
                 "Escape closes the menu")


def check_tray_menu(desktop, steps, program):
    card = Card(desktop, steps, program)
    icon = card.tray_icon(steps)
    steps.expect(desktop.screenshot().count(icon, near(WHITE, 40)) > 0,
                 "it is the program's icon, a white sheet under a red-orange band")
    card.press_icon(steps, "click", 3)
    steps.expect(not poll(lambda: desktop.popup_menus(PROGRAM_CLASS), TICK),
                 "a right click on the icon opens nothing")
    x, y = card.press_icon(steps, "mousedown", 1)
    steps.expect(not poll(lambda: desktop.popup_menus(PROGRAM_CLASS), TICK),
                 "pressing the left button on the icon opens nothing yet")
    desktop.xdotool("mouseup", 1)
    menus = poll(lambda: desktop.popup_menus(PROGRAM_CLASS), WAIT)
    steps.require(len(menus) == 1, "releasing it opens the menu", f"{len(menus)} menus shown")
    expect_menu_at_cursor(desktop, steps, menus[0], x, y)


def open_settings_at(desktop, steps, card, expected):
    """Opens the settings window from the menu and checks that its outer rectangle is
    `expected`; returns the window."""
    card.choose_from_menu(steps, "设置")
    settings = card.wait_for_settings(steps)
    poll(lambda: desktop.outer_rect(settings) == expected, WAIT)
    rect = desktop.outer_rect(settings)
    steps.expect(rect == expected, f"its outer rectangle is {expected.as_tuple()}",
                 f"it is {rect.as_tuple()}")
    return settings


def check_settings_window(desktop, steps, program):
    card = Card(desktop, steps, program)
    settings = open_settings_at(desktop, steps, card, SETTINGS_RECT)
    smallest, largest = desktop.size_limits(settings)
    actions = desktop.list_property(settings, "_NET_WM_ALLOWED_ACTIONS")
    steps.expect(smallest is not None and smallest == largest and
                 "_NET_WM_ACTION_RESIZE" not in actions, "it cannot be resized",
                 f"sizes from {smallest} to {largest}, actions {actions}")
    steps.expect(bool(asks_for_no_minimise_or_maximise(desktop, settings)),
                 "it asks for no minimise or maximise box (Motif hints)",
                 f"hints {motif_hints(desktop, settings)}")
    steps.expect(bool(poll(lambda: task_buttons_shown(desktop), WAIT)),
                 "it has a button in tint2's taskbar")
    # Asking for it again brings the open one forward and makes no second one.
    desktop.click(*on_card(card.rect(), CALENDAR_POINT))
    steps.require(bool(poll(lambda: desktop.list_property("root", "_NET_ACTIVE_WINDOW") !=
                            [settings], WAIT)), "a click on the card takes the focus from it")
    card.choose_from_menu(steps, "设置")
    steps.expect(bool(poll(lambda: desktop.list_property("root", "_NET_ACTIVE_WINDOW") ==
                           [settings], WAIT)) and
                 [w for w in desktop.clients_of(card.process.pid) if w != card.window] ==
                 [settings], "choosing it again activates the open window and opens no other")


def check_settings_title_bar(desktop, steps, program):
    """A window manager that takes the Motif hints offers only closing the settings window, as
    its Windows frame does. (Openbox lets Motif hints take away no button of a window.)"""
    card = Card(desktop, steps, program)
    card.choose_from_menu(steps, "设置")
    settings = card.wait_for_settings(steps)
    actions = desktop.list_property(settings, "_NET_WM_ALLOWED_ACTIONS")
    offered = [action for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT") if action in actions]
    steps.expect("_NET_WM_ACTION_CLOSE" in actions and not offered,
                 "its title bar offers closing it, and neither minimising nor maximising",
                 f"actions {actions}")


# Where the settings window opens: centred on the primary monitor's work area.
SETTINGS_PLACES = {
    "under_a_top_panel": (CARD_PLACES["under_a_top_panel"][0],
                          Rect(301, PANEL_HEIGHT + (768 - PANEL_HEIGHT - 278) // 2, 421, 278)),
    "primary_monitor_on_the_right": (CARD_PLACES["primary_monitor_on_the_right"][0],
                                     Rect(1024 + 301, 245, 421, 278)),
}


def check_settings_place(desktop, steps, program, case):
    open_settings_at(desktop, steps, Card(desktop, steps, program), SETTINGS_PLACES[case][1])


LARGER_SCREEN, SMALLER_SCREEN = (1280, 800), (1024, 768)


def check_screen_change(desktop, steps, program):
    """The screen shrinks under the card, which comes back; a card dragged to where it stays
    whole on the screen stays there through the next changes."""
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    desktop.set_screen_size(*SMALLER_SCREEN)
    placed = CARD_PLACES["1024x768"][1]
    steps.expect(bool(poll(lambda: card.rect() == placed, WAIT)),
                 f"after the screen shrank to {SMALLER_SCREEN} the card is at {placed.as_tuple()}",
                 f"it is at {card.rect().as_tuple()}")
    card.wait_painted(steps, "and painted there")
    delta = (-400, 300)
    desktop.drag(on_card(card.rect(), (1, 150)), delta)
    dragged = Rect(placed.x + delta[0], placed.y + delta[1], placed.width, placed.height)
    steps.require(bool(poll(lambda: card.rect() == dragged, WAIT)), "the card is dragged away",
                  f"it is at {card.rect().as_tuple()}")
    for size in (LARGER_SCREEN, SMALLER_SCREEN):
        desktop.set_screen_size(*size)
        card.wait_for_tick(card.clock_area())  # the change has long been handled then
        steps.expect(card.rect() == dragged, f"at {size} the dragged card stays where it is",
                     f"it is at {card.rect().as_tuple()}")


def check_second_start(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.tray_icon(steps)
    second = desktop.spawn("second", [program], {"QT_QPA_PLATFORM": "xcb"})
    try:
        code = second.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        code = "none: it is still running"
    steps.expect(code == 0, "a second start ends at once with exit code 0", f"exit code {code}")
    said = desktop.log_of("second")
    steps.expect("already running" in said, "saying that a card is already running",
                 f"it said {said!r}")
    cards = [window for window in desktop.list_property("root", "_NET_CLIENT_LIST")
             if f'"{PROGRAM_CLASS}"' in (desktop.property_of(window, "WM_CLASS") or "")]
    steps.expect(cards == [card.window], "one card is on the desktop", f"windows {cards}")
    icons = desktop.tray_icons(PROGRAM_CLASS)
    steps.expect(len(icons) == 1, "one icon of the program is in the notification area",
                 f"{len(icons)} icons")
    steps.expect(card.process.poll() is None, "the first card runs on")
    card.process.kill()  # as a crash would end it
    card.process.wait()
    third = Card(desktop, steps, program)
    steps.expect(third.process.poll() is None, "after it crashed, a new start shows a card")


# A screen of twice the resolution: what tells the card so, as the desktops that set it do.
# (desktop options, environment, X resources)
HIGH_DPI_SCREEN = (2048, 1536)
HIGH_DPI_WAYS = {
    "qt_scale_factor": ({"QT_SCALE_FACTOR": "2"}, ""),
    "qt_screen_scale_factors": ({"QT_SCREEN_SCALE_FACTORS": "2"}, ""),  # KDE's
    "xft_dpi": ({}, "Xft.dpi: 192\n"),  # GNOME's and XFCE's on X11
}


def inked_rows(shot, rect, is_ink):
    """The first and the last row of rect, counted from its top, that hold a pixel for which
    is_ink(rgb) holds; None when no row does."""
    inked = [y for y, row in enumerate(shot.rows(rect))
             if any(is_ink(tuple(row[x:x + 3])) for x in range(0, len(row), 3))]
    return (inked[0], inked[-1]) if inked else None


def ink_rows(shot, card_rect, scale):
    """For each text area of TEXT_AREAS, the first and the last row from the card's top that
    hold a pixel of its colour."""
    rows = {}
    for what, area, colour, _ in TEXT_AREAS:
        inked = inked_rows(shot, on_card_at_scale(card_rect, area, scale), near(colour, 80))
        rows[what] = (area.y * scale + inked[0], area.y * scale + inked[1]) if inked else None
    return rows


def mixed_blocks(shot, rect):
    """The share of the 2 × 2 blocks of pixels in rect, from its top-left corner on, that hold
    more than one colour: none in a picture drawn at half the size and doubled."""
    rows = list(shot.rows(rect))
    mixed = blocks = 0
    for y in range(0, rect.height - 1, 2):
        top, bottom = rows[y], rows[y + 1]
        for x in range(0, 3 * (rect.width - 1), 6):
            mixed += len({top[x:x + 3], top[x + 3:x + 6], bottom[x:x + 3],
                          bottom[x + 3:x + 6]}) > 1
            blocks += 1
    return mixed / blocks


def ink_height(shot, rect, background):
    """How many rows of rect lie between the first and the last that have ink in them: pixels
    that are not the background's."""
    inked = inked_rows(shot, rect, lambda rgb: not near(background, 8)(rgb))
    return inked[1] - inked[0] + 1 if inked else 0


def expect_drawn_at_twice(desktop, steps, once, rect):
    """The card at rect, on a screen of twice the resolution, against the card at one (a
    screenshot and the card's rectangle in it): every text's rows twice as far down and drawn
    at the screen's resolution, not doubled."""
    once_shot, once_rect = once
    steps.require(bool(poll(lambda: all(ink_rows(desktop.screenshot(), rect, 2).values()),
                            WAIT)), "every text of it is drawn")
    shot = desktop.screenshot()
    rows, once_rows = ink_rows(shot, rect, 2), ink_rows(once_shot, once_rect, 1)
    for what, (top, bottom) in rows.items():
        once_top, once_bottom = once_rows[what]
        steps.expect(abs(top - 2 * once_top) <= 2 and abs(bottom - (2 * once_bottom + 1)) <= 2,
                     f"the {what} runs over rows twice those at one",
                     f"rows {top} to {bottom}, at one {once_top} to {once_bottom}")
    day_top, day_bottom = rows["day of the month"]
    once_day_top, once_day_bottom = once_rows["day of the month"]
    print(f"      the day number's ink: {once_day_bottom - once_day_top + 1} px high at one, "
          f"{day_bottom - day_top + 1} px at two")
    share = mixed_blocks(shot, rect)
    once_share = mixed_blocks(once_shot, once_rect)
    print(f"      2 x 2 blocks of more than one colour: {once_share:.1%} of the card at one, "
          f"{share:.1%} at two")
    # Text drawn at one and doubled would leave every block of one colour.
    steps.expect(share > once_share / 4, "the text is drawn at the screen's resolution",
                 f"{share:.1%} of the blocks have more than one colour, {once_share:.1%} at one")


def check_high_dpi(desktop, steps, program, way):
    """The card on a screen of twice the resolution against the card at one: twice the size,
    15 layout pixels from the corner, its text rows twice as far down and drawn at the
    screen's resolution, not doubled; the settings window twice its size too."""
    env, resources = HIGH_DPI_WAYS[way]
    once = Card(desktop, steps, program)
    once.wait_painted(steps, "at one, the card is painted")
    once_rect = once.rect()
    once_shot = desktop.screenshot()
    once.process.terminate()
    once.process.wait()
    if resources:
        (desktop.home / "Xresources").write_text(resources)
        desktop.run("xrdb", "-nocpp", "-merge", str(desktop.home / "Xresources"))
    card = Card(desktop, steps, program, env=env)
    expected = Rect(HIGH_DPI_SCREEN[0] - 2 * (15 + 258), 2 * 15, 2 * 258, 2 * 308)
    steps.expect(bool(poll(lambda: card.rect() == expected, WAIT)),
                 f"at two, the card's outer rectangle is {expected.as_tuple()}",
                 f"it is {card.rect().as_tuple()}")
    expect_drawn_at_twice(desktop, steps, (once_shot, once_rect), expected)
    centred = Rect((HIGH_DPI_SCREEN[0] - 842) // 2, (HIGH_DPI_SCREEN[1] - 556) // 2, 842, 556)
    card.choose_from_menu(steps, "设置")
    settings = card.wait_for_settings(steps)
    poll(lambda: desktop.outer_rect(settings) == centred, WAIT)
    rect = desktop.outer_rect(settings)
    steps.expect(all(abs(a - b) <= 1 for a, b in zip(rect.as_tuple(), centred.as_tuple())),
                 f"the settings window's outer rectangle is {centred.as_tuple()}, to a pixel",
                 f"it is {rect.as_tuple()}")


# A monitor at one and, right of it, one at twice the resolution, as Qt is told of them.
FINER_MONITOR = Rect(1024, 0, 2048, 1536)
MIXED_MONITORS = {"screen": (3072, 1536), "monitors": [Rect(0, 0, 1024, 768), FINER_MONITOR]}
MIXED_SCALES = {"QT_SCREEN_SCALE_FACTORS": f"{DUMMY_OUTPUT}=1;monitor0=2"}


def check_moved_to_a_finer_monitor(desktop, steps, program):
    """A card dragged from the monitor at one onto the one at twice the resolution is drawn
    there at twice the size, sharp. (Qt puts a window on the monitor that holds most of it,
    and reports the mouse of a drag across the two at their border, where the card stops.)"""
    card = Card(desktop, steps, program, env=MIXED_SCALES)
    card.wait_painted(steps, "on the monitor at one, the card is painted")
    once = (desktop.screenshot(), card.rect())
    desktop.drag(on_card(card.rect(), (1, 150)), (600, 300))

    def on_the_finer_monitor():
        rect = card.rect()
        overlap = intersection(rect, FINER_MONITOR)
        return ((rect.width, rect.height) == (2 * 258, 2 * 308) and overlap is not None and
                2 * overlap.width > rect.width)

    steps.require(bool(poll(on_the_finer_monitor, WAIT)),
                  "dragged onto the monitor at two, the card is twice its size there",
                  f"it is {card.rect().as_tuple()}")
    expect_drawn_at_twice(desktop, steps, once, card.rect())


def check_exit_from_menu(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.choose_from_menu(steps, "设置")
    card.wait_for_settings(steps)
    card.choose_from_menu(steps, "退出")
    try:
        code = card.process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        code = "none: it is still running"
    steps.expect(code == 0, "退出 ends the program with exit code 0", f"exit code {code}")
    steps.expect(not card.set_ini().exists(), "and writes nothing from the open settings window")


def check_drag(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    expect_drags(desktop, steps, card)


def expect_drags(desktop, steps, card):
    """The drags of DRAGS on a painted card, which moves only with those on its frame and by
    exactly as far as they go."""
    start = card.rect()
    expected = start
    for what, point, delta, follows in DRAGS:
        before = card.rect()
        desktop.drag(on_card(before, point), delta)
        if follows:
            wanted = Rect(before.x + delta[0], before.y + delta[1], before.width, before.height)
            expected = Rect(expected.x + delta[0], expected.y + delta[1], start.width,
                            start.height)
            done = poll(lambda: card.rect() == wanted, WAIT)
        else:
            card.wait_for_tick(card.clock_area())  # the drag has long been handled then
            done = card.rect() == before
        steps.expect(bool(done), f"a drag {what} {'moves' if follows else 'leaves'} the card",
                     f"from {before.as_tuple()} it went to {card.rect().as_tuple()}")
    steps.expect(card.rect() == expected, "the card ends where the frame drags took it",
                 f"{card.rect().as_tuple()}, not {expected.as_tuple()}")


# The month window that resting the mouse on the card opens beside it.
MONTH_SIZE = (316, 380)
CARD_WIDTH = 258
MONTH_HEADER = Rect(4, 4, 308, 40)  # the Gregorian strip's colours: black, by default
MONTH_GRID = Rect(4, 44, 308, 332)  # the day area's: white
# Seconds of rest on the card before the month window shows: about half a second. A busy
# machine only delays it (a run beside twice the test command's load took 1.01 s), so the
# upper bound leaves room for that and still tells a rest from a delay off by a second.
MONTH_OPENS_AFTER, MONTH_OPENS_WITHIN = 0.25, 2.0
AWAY_FROM_THE_CARD = (40, 700)


def month_window(desktop, card):
    """The program's mapped window other than the card, whatever the window manager knows of
    it (a pop-up that bypasses it is no client of it), or None."""
    found = desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(card.process.pid))
    for window in (int(line) for line in found.split()):
        if window != card.window and desktop.is_viewable(window):
            info = desktop.window_info(window)
            if info and info[0].width > 100:
                return window
    return None


def close_month(desktop, find_month):
    """Takes the mouse off the card and waits for the month window that resting on the card
    opened, if any, to close: on this desktop, whose panel keeps no room for itself, the month
    beside the card may lie over the notification area."""
    if find_month():
        desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
        poll(lambda: not find_month(), WAIT)


def rest_on_card(desktop, steps, card_rect, find_month, scale=1):
    """Rests the mouse on the calendar surface of the card at card_rect until find_month()
    gives the month window; it, and how long it took to show."""
    desktop.xdotool("mousemove", *on_card(card_rect, (CALENDAR_POINT[0] * scale,
                                                      CALENDAR_POINT[1] * scale)))
    start = time.monotonic()
    # Counted to the start of the look that found it: a look runs X tools, which on a busy
    # machine take longer than the window's opening itself.
    found_at = []

    def look():
        at = time.monotonic()
        window = find_month()
        if window:
            found_at.append(at)
        return window

    window = poll(look, WAIT, interval=0.02)
    took = (found_at[0] if found_at else time.monotonic()) - start
    steps.require(bool(window), "resting the mouse on the card opens the month window")
    print(f"      the month window showed {took:.2f} s after the mouse came over the card")
    return window, took


def open_month(desktop, steps, card, scale=1):
    """Rests the mouse on the card; the month window's id, rectangle and how long it took."""
    window, took = rest_on_card(desktop, steps, card.rect(),
                                lambda: month_window(desktop, card), scale)
    return window, desktop.outer_rect(window), took


def expect_month_beside(desktop, steps, rect, card_rect, took):
    """The month window at rect shown after a rest, not at once, left of the card at card_rect
    (at the right edge), level with it and inside the work area."""
    steps.expect(MONTH_OPENS_AFTER <= took <= MONTH_OPENS_WITHIN,
                 f"it shows after a rest of {MONTH_OPENS_AFTER} to {MONTH_OPENS_WITHIN} s",
                 f"it took {took:.2f} s")
    area = Rect(*desktop.work_area())
    steps.expect(rect.x + rect.width <= card_rect.x and rect.y == card_rect.y,
                 "it lies left of the card at the right edge, level with it",
                 f"{rect.as_tuple()} beside the card at {card_rect.as_tuple()}")
    steps.expect(intersection(rect, area) == rect, "it lies inside the work area",
                 f"{rect.as_tuple()} in {area.as_tuple()}")


def check_month_window(desktop, steps, program):
    """Resting the mouse on the card opens the month window beside it after a rest, left of
    it at the right edge, inside the work area, in the card's colours, listed nowhere; moving
    away closes it; the card stays put, a press on its calendar surface opens nothing and its
    frame still drags it."""
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    start = card.rect()
    window, rect, took = open_month(desktop, steps, card)
    steps.expect((rect.width, rect.height) == MONTH_SIZE, f"it is {MONTH_SIZE} in size",
                 f"{rect.as_tuple()}")
    expect_month_beside(desktop, steps, rect, start, took)
    steps.expect(window not in desktop.list_property("root", "_NET_CLIENT_LIST"),
                 "no task bar or pager lists it: the window manager does not manage it")
    shot = desktop.screenshot()
    header = shot.count(on_card_at_scale(rect, MONTH_HEADER, 1), near((0, 0, 0), 8))
    grid = shot.count(on_card_at_scale(rect, MONTH_GRID, 1), near((255, 255, 255), 8))
    steps.expect(header > MONTH_HEADER.width * MONTH_HEADER.height * 0.7 and
                 grid > MONTH_GRID.width * MONTH_GRID.height * 0.7,
                 "it shows the card's default colours: a black header over a white grid",
                 f"{header} black header pixels, {grid} white grid pixels")

    desktop.click(*on_card(start, CALENDAR_POINT))
    time.sleep(TICK)
    others = [w for w in desktop.clients_of(card.process.pid) if w != card.window]
    steps.expect(not others and card.rect() == start,
                 "a press on the card's calendar surface opens nothing and leaves it in place",
                 f"windows {others}, the card at {card.rect().as_tuple()}")

    desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
    closed = poll(lambda: month_window(desktop, card) is None, WAIT)
    steps.expect(bool(closed), "moving the mouse away closes it")
    steps.expect(card.rect() == start, "the card keeps its place",
                 f"{card.rect().as_tuple()}, not {start.as_tuple()}")
    _, point, delta, _ = DRAGS[1]
    desktop.drag(on_card(start, point), delta)
    moved = Rect(start.x + delta[0], start.y + delta[1], start.width, start.height)
    steps.expect(bool(poll(lambda: card.rect() == moved, WAIT)), "its frame still drags the card",
                 f"it is at {card.rect().as_tuple()}")


def check_month_window_at_twice(desktop, steps, program):
    """At twice the resolution the month window is twice the size and drawn at the screen's
    resolution, not doubled."""
    once = Card(desktop, steps, program)
    once.wait_painted(steps, "at one, the card is painted")
    _, once_rect, _ = open_month(desktop, steps, once)
    once_shot = desktop.screenshot()
    once.process.terminate()
    once.process.wait()
    desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
    card = Card(desktop, steps, program, env={"QT_SCALE_FACTOR": "2"})
    steps.require(bool(poll(lambda: card.rect().width == 2 * CARD_WIDTH, WAIT)),
                  "at two, the card shows")
    time.sleep(2 * TICK)  # painted
    _, rect, _ = open_month(desktop, steps, card, scale=2)
    steps.expect((rect.width, rect.height) == (2 * once_rect.width, 2 * once_rect.height),
                 "at two, the month window is twice the size",
                 f"{rect.as_tuple()} against {once_rect.as_tuple()} at one")
    time.sleep(0.2)
    share = mixed_blocks(desktop.screenshot(), rect)
    once_share = mixed_blocks(once_shot, once_rect)
    print(f"      2 x 2 blocks of more than one colour: {once_share:.1%} of the month window at "
          f"one, {share:.1%} at two")
    steps.expect(share > once_share / 4, "its text is drawn at the screen's resolution",
                 f"{share:.1%} of the blocks have more than one colour, {once_share:.1%} at one")


# What a session manager restarts a program saved in an earlier session with (Qt's arguments).
EARLIER_SESSION = ["-session", "10a3f0c1d2e4b5000172345678900000123450000_1734567890_123456"]


def check_session_restart(desktop, steps, program):
    """A session manager restarts the programs of the session it saved at the next login. The
    card starts with the desktop through its own autostart entry: it asks never to be
    restarted, and a card that a session saved before then restarts starts all the same."""
    card = Card(desktop, steps, program, EARLIER_SESSION)
    card.wait_painted(steps, "the card restarted by an earlier session runs and is painted")
    # The window manager, which the session manager started, and the card.
    steps.require(bool(poll(lambda: desktop.session_manager_call("ListClients")
                            .count("object path") == 2, WAIT)), "the card joins the session")
    saved = desktop.home / ".cache" / "sessions"
    steps.require(bool(desktop.session_manager_call("Checkpoint", "string:")) and
                  bool(poll(lambda: [path for path in saved.glob("xfce4-session-*")
                                     if "Program=xfwm4" in path.read_text()], WAIT)),
                  "the session is saved")
    named = [path.name for path in saved.glob("xfce4-session-*")
             if str(program) in path.read_text()]
    steps.expect(not named, "the saved session does not restart the card", f"named in {named}")
    steps.expect(card.process.poll() is None, "the card runs on")


# A right click on the card: whether a notification area is there, and whether the menu opens.
RIGHT_CLICKS = {
    "with_tray_host": (True, False),
    "without_tray_host": (False, True),
}


def check_right_click_on_card(desktop, steps, program, case):
    with_tray, opens_menu = RIGHT_CLICKS[case]
    card = Card(desktop, steps, program)
    card.wait_painted(steps, "the card runs and is painted" +
                      ("" if with_tray else " with no notification area"))
    if with_tray:
        card.tray_icon(steps)
    x, y = on_card(card.rect(), CALENDAR_POINT)
    desktop.click(x, y, 3)
    menus = poll(lambda: desktop.popup_menus(PROGRAM_CLASS), WAIT if opens_menu else TICK)
    if not opens_menu:
        steps.expect(not menus, "a right click on the card opens nothing")
        return
    steps.require(len(menus) == 1, "a right click on the card opens the menu")
    expect_menu_at_cursor(desktop, steps, menus[0], x, y)
    steps.expect(card.process.poll() is None, "the program is still running")


# The sessions that the checks of input on the card and of its place among the desktop's own
# windows run under; the others run under the first.
SESSIONS = ("openbox", "xfce")

# name: (check, the desktop's options, case)
CHECKS = {
    **{f"place_and_size.{case}": (check_place_and_size, desktop, case)
       for case, (desktop, _) in CARD_PLACES.items()},
    "window_state": (check_window_state, {}, None),
    "first_second": (check_first_second, {}, None),
    "colours": (check_colours, {}, None),
    "stacking": (check_stacking, {}, None),
    **{f"under_a_maximised_window.{session}": (check_under_a_maximised_window,
                                               {"session": session}, None)
       for session in SESSIONS},
    **{f"show_desktop.{session}": (check_show_desktop, {"session": session}, None)
       for session in SESSIONS},
    "tray_menu": (check_tray_menu, {}, None),
    "settings_window": (check_settings_window, {}, None),
    "exit_from_menu": (check_exit_from_menu, {}, None),
    "settings_title_bar.xfce": (check_settings_title_bar, {"session": "xfce"}, None),
    **{f"settings_place.{case}": (check_settings_place, desktop, case)
       for case, (desktop, _) in SETTINGS_PLACES.items()},
    "screen_change": (check_screen_change,
                      {"screen": LARGER_SCREEN, "monitors": [Rect(0, 0, *LARGER_SCREEN)]}, None),
    "second_start": (check_second_start, {}, None),
    **{f"high_dpi.{way}": (check_high_dpi, {"screen": HIGH_DPI_SCREEN}, way)
       for way in HIGH_DPI_WAYS},
    "high_dpi.moved_to_a_finer_monitor": (check_moved_to_a_finer_monitor, MIXED_MONITORS, None),
    "session_restart": (check_session_restart, {"session": "xfce", "session_manager": True,
                                                "tray_host": False}, None),
    **{f"drag.{session}": (check_drag, {"session": session}, None) for session in SESSIONS},
    **{f"month_window.{session}": (check_month_window, {"session": session}, None)
       for session in SESSIONS},
    "high_dpi.month_window": (check_month_window_at_twice, {"screen": HIGH_DPI_SCREEN}, None),
    **{f"right_click_on_card.{case}.{session}":
       (check_right_click_on_card, {"tray_host": with_tray, "session": session}, case)
       for case, (with_tray, _) in RIGHT_CLICKS.items() for session in SESSIONS},
}


def save_evidence(desktop, picture):
    """The screen and the program's output, for a check that failed."""
    try:
        picture.parent.mkdir(parents=True, exist_ok=True)
        desktop.screenshot().save_png(picture)
        print(f"screen saved as {picture}")
    except (OSError, DesktopError, subprocess.SubprocessError) as error:
        print(f"no screenshot: {error}")
    print("program output:\n" + desktop.log_of("morvane"))


def run(name, program, artifacts):
    check, desktop_options, case = CHECKS[name]
    steps = Steps()
    try:
        with Desktop(**desktop_options) as desktop:
            try:
                check(desktop, steps, program, *([case] if case else []))
            except Stop:
                pass
            finally:
                if steps.failed:
                    save_evidence(desktop, artifacts / f"{name}.png")
    except (Skip, DesktopUnavailable) as reason:
        print(f"SKIP  {name}: {reason}")
        return 77
    except DesktopError as error:
        print(f"FAIL  the desktop could not be set up: {error}")
        return 1
    print(f"{name}: {'FAILED: ' + ', '.join(steps.failed) if steps.failed else 'passed'}")
    return 1 if steps.failed else 0


def driver_main(description, checks, run, programs, artifacts):
    """The command line of a driver of checks: --list prints the names of `checks`; else the
    programs that `programs` names ({option: what it is}) and one check, which
    run(check, *programs, artifacts folder) runs for its exit code."""
    # Ended from outside (a test runner's timeout): stop the desktop as on any other failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option, what in programs.items():
        parser.add_argument(f"--{option}", type=Path, help=what)
    parser.add_argument("--artifacts", type=Path, default=Path(tempfile.gettempdir()) / artifacts)
    parser.add_argument("--list", action="store_true", help="print the check names")
    parser.add_argument("check", nargs="?", choices=sorted(checks))
    args = parser.parse_args()
    if args.list:
        print(";".join(checks))
        return 0
    paths = [getattr(args, option) for option in programs]
    if not all(paths) or not args.check:
        parser.error(" ".join(f"--{option}" for option in programs) + " and a check are needed")
    return run(args.check, *[path.resolve() for path in paths], args.artifacts)


def main():
    return driver_main(__doc__, CHECKS, run, {"program": "the morvane executable"},
                       "morvane-e2e-artifacts")


if __name__ == "__main__":
    sys.exit(main())
