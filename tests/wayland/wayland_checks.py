#!/usr/bin/env python3
"""End-to-end checks of the real morvane program on Wayland compositors that each check starts
itself (compositors.py): the card on the compositor's layer below the windows where it has a
layer shell (sway, KWin), through XWayland where it has none (mutter).

    wayland_checks.py --program PATH [--artifacts DIR] COMPOSITOR.CHECK
    wayland_checks.py --list

Each step prints "ok" or "FAIL" with its name. The exit code is 0 when every step passed, 1
when one failed (the screen is then saved as DIR/COMPOSITOR.CHECK.png and the program's output
printed) and 77, with the reason, when the compositor does not start on this machine.
"""

import os
import re
import sys
import time
from pathlib import Path

from compositors import COMPOSITORS, SCREEN

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from driver import driver_main, run  # noqa: E402
from geometry import Rect  # noqa: E402
from polling import poll  # noqa: E402
from tray import icon_band  # noqa: E402

CARD_SIZE = (258, 308)
MARGIN = 15  # from the top and right edges of the work area
MONTH_SIZE = (316, 380)
MONTH_GAP = 6
# The card's frame, and so the month window's, in a colour that nothing else on these desktops
# has (magenta), so that the card is found on the screen by it alone.
FRAME = (255, 0, 255)
FRAME_INI = {"边框颜色": 0xFF00FF}
COVER = (0, 255, 0)
CALENDAR_POINT = (130, 150)  # on the card's calendar surface
MENU_OFFSET = 3  # of the menu's top-left corner from the click that opens it
WAIT = 5
TICK = 1.0
CLOCK_ROWS = (238, 304)  # of the card: the clock's strip, the frame below it left out
REST = 2.0  # more than the month window's delay after the pointer's last move, and its close


def expected_card(scale=1):
    width, height = SCREEN
    return Rect(width - (MARGIN + CARD_SIZE[0]) * scale, MARGIN * scale, CARD_SIZE[0] * scale,
                CARD_SIZE[1] * scale)


def frame_box(shot, within=None):
    """The bounding box of the frame's colour on the screen, or within a part of it."""
    area = within or Rect(0, 0, shot.width, shot.height)
    pattern = bytes(FRAME)
    left = top = 1 << 30
    right = bottom = -1
    for y, row in enumerate(shot.rows(area), start=area.y):
        first = next((i for i in range(0, len(row), 3) if row[i:i + 3] == pattern), None)
        if first is None:
            continue
        last = max(i for i in range(0, len(row), 3) if row[i:i + 3] == pattern)
        left, right = min(left, area.x + first // 3), max(right, area.x + last // 3)
        top, bottom = min(top, y), y
    return None if right < 0 else Rect(left, top, right - left + 1, bottom - top + 1)


def card_box(desktop):
    """The card's outer rectangle on the screen: its frame, right of anything of the month
    window's (which lies left of the card at the right edge)."""
    shot = desktop.screenshot()
    box = frame_box(shot)
    if box and box.width > CARD_SIZE[0] * desktop.scale:
        box = frame_box(shot, Rect(box.x + box.width - CARD_SIZE[0] * desktop.scale, 0,
                                   CARD_SIZE[0] * desktop.scale, shot.height))
    return box


def month_shown(desktop, card):
    """Whether the month window shows beside the card: its frame left of the card's."""
    width, height = (length * desktop.scale for length in MONTH_SIZE)
    area = Rect(max(0, card.x - MONTH_GAP * desktop.scale - width), card.y, width, height)
    box = frame_box(desktop.screenshot(), area)
    return bool(box) and box.width >= width - 2


class Card:
    """The program under test on the compositor, with the frame's colour in its set.ini."""

    def __init__(self, desktop, steps, program, env=None, through=()):
        """through: a command that starts the program, before it."""
        self.desktop = desktop
        folder = desktop.config_home / "morvane"
        folder.mkdir(exist_ok=True)
        ini = folder / "set.ini"
        ini.write_bytes(("[颜色配置]\r\n" + "".join(
            f"{key}={value}\r\n" for key, value in FRAME_INI.items())).encode("gbk"))
        for path in (folder, ini):
            os.chown(path, desktop.uid, desktop.gid)
        self.process = desktop.spawn("morvane", [*through, str(desktop.own_copy(program))], env)
        self.rect = poll(lambda: card_box(desktop), WAIT)
        steps.require(bool(self.rect), "the card is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else "no frame of the card's colour on the screen")

    def point(self, x, y):
        scale = self.desktop.scale
        return self.rect.x // scale + x, self.rect.y // scale + y


def move_over_card(desktop, card):
    """Moves the pointer onto the card's calendar surface as a hand does, in steps: a
    compositor busy with something else may take two moves close together for one, and the
    pointer's coming with no move after it is no rest."""
    for step in range(4):
        desktop.move_pointer(*card.point(CALENDAR_POINT[0] - 30 + 10 * step, CALENDAR_POINT[1]))
        time.sleep(0.05)


def open_cover(desktop, steps, rect):
    """A normal window of XWayland in one flat colour (green) at rect, in layout pixels."""
    scale = desktop.xwayland_pixels_per_layout_pixel()
    geometry = f"{rect.width * scale}x{rect.height * scale}+{rect.x * scale}+{rect.y * scale}"
    desktop.place_window("cover", geometry)
    cover = desktop.spawn("cover", [
        "xmessage", "-title", "cover", "-geometry", geometry, "-xrm", "*background: #00ff00",
        "-xrm", "*foreground: #00ff00", "-xrm", "*borderColor: #00ff00", " "])
    inside = ((rect.x + rect.width // 2) * desktop.scale, (rect.y + rect.height // 2) * desktop.scale)

    def placed():
        desktop.place_window("cover", geometry)
        return desktop.screenshot().pixel(*inside) == COVER

    shown = poll(placed, WAIT)
    steps.require(bool(shown), "a normal window is open")
    return cover


# -- the checks -------------------------------------------------------------------------------

def check_place_and_size(desktop, steps, program):
    card = Card(desktop, steps, program)
    expected = expected_card(desktop.scale)
    steps.expect(card.rect == expected, f"the card lies at {expected.as_tuple()}",
                 f"it lies at {card.rect.as_tuple()}")


def check_below_a_window(desktop, steps, program):
    """A normal window over part of the card stays over it, also after a click on the part of
    the card that it leaves uncovered."""
    card = Card(desktop, steps, program)
    x, y = card.rect.x, card.rect.y
    cover = open_cover(desktop, steps, Rect(x - 100, y + 50, 200, 200))
    covered = (x + 50, y + 150)
    steps.expect(desktop.screenshot().pixel(*covered) == COVER, "the window covers the card")
    desktop.click(x + 200, y + 150)
    time.sleep(0.5)
    steps.expect(desktop.screenshot().pixel(*covered) == COVER,
                 "after a click on the card the window still covers it")
    cover.terminate()


def check_every_workspace(desktop, steps, program):
    card = Card(desktop, steps, program)
    steps.require(desktop.switch_workspace(), "the compositor shows another workspace")
    shown = poll(lambda: card_box(desktop) == card.rect, WAIT)
    steps.expect(bool(shown), "the card shows there too, in its place",
                 f"it lies at {card_box(desktop)}")


def check_show_desktop(desktop, steps, program):
    """While the desktop is shown the card stays in its place and never comes above a window:
    mutter takes the windows away, KWin on its own (without Plasma's effects) leaves them and
    raises what it takes for desktop windows, which an X card on the desktop is."""
    card = Card(desktop, steps, program)
    x, y = card.rect.x, card.rect.y
    cover = open_cover(desktop, steps, Rect(x - 100, y + 50, 200, 200))
    covered, beside = (x + 50, y + 150), (x - 50, y + 150)
    desktop.show_desktop(True)
    time.sleep(1)
    shot = desktop.screenshot()
    if shot.pixel(*beside) == COVER:
        steps.expect(shot.pixel(*covered) == COVER,
                     "the window that showing the desktop leaves stays over the card")
    steps.expect(card_box(desktop) == card.rect, "the card stays in its place",
                 f"it lies at {card_box(desktop)}")
    desktop.show_desktop(False)
    steps.expect(bool(poll(lambda: desktop.screenshot().pixel(*covered) == COVER, WAIT)),
                 "the window is over the card when the windows come back")
    cover.terminate()


def check_in_no_task_list(desktop, steps, program):
    card = Card(desktop, steps, program)
    listed = desktop.listed_windows(card.process.pid)
    steps.expect(not listed, "no task list or window list has the card",
                 f"listed: {listed}")


def check_month_window(desktop, steps, program):
    """A rest after moving over the card opens the month window beside it; leaving closes it."""
    card = Card(desktop, steps, program)
    move_over_card(desktop, card)
    steps.require(bool(poll(lambda: month_shown(desktop, card.rect), WAIT)),
                  "resting on the card opens the month window beside it")
    # Onto another window: a mutter without GNOME's shell has nothing on its bare desktop that
    # takes the pointer from a window it leaves for there.
    away = Rect(0, 100, 40, 200)  # clear of the month window, also at twice the resolution
    open_cover(desktop, steps, away)
    desktop.move_pointer(*away.centre())
    steps.expect(bool(poll(lambda: not month_shown(desktop, card.rect), WAIT)),
                 "moving away closes it")


def check_stale_pointer(desktop, steps, program):
    """A window over the card closes under a pointer that does not move: the card is told the
    pointer came, with no motion. That is no rest on the card, and no month window opens."""
    card = Card(desktop, steps, program)
    x, y = card.rect.x, card.rect.y
    cover = open_cover(desktop, steps, Rect(x - 20, y - 10, 300, 340))
    desktop.move_pointer(100, 600)
    at = card.point(*CALENDAR_POINT)
    desktop.move_pointer(*at)
    # The window must have had the pointer before it goes, or a busy compositor may bring the
    # move over the card after it, which is a move over the card.
    steps.require(bool(poll(lambda: desktop.run("xdotool", "getmouselocation").startswith(
        f"x:{at[0]} y:{at[1]} "), WAIT)), "the window over the card has the pointer")
    cover.terminate()
    cover.wait()
    time.sleep(REST)
    steps.expect(not month_shown(desktop, card.rect),
                 "the pointer left standing where a window closed opens no month window")


def check_drag(desktop, steps, program):
    card = Card(desktop, steps, program)
    desktop.move_pointer(*card.point(1, 150))
    desktop.press()
    for step in range(1, 5):
        desktop.move_pointer(*card.point(1 - 50 * step, 150 + 25 * step))
        time.sleep(0.05)
    desktop.release()
    moved = Rect(card.rect.x - 200, card.rect.y + 100, card.rect.width, card.rect.height)
    desktop.move_pointer(100, 600)
    steps.expect(bool(poll(lambda: card_box(desktop) == moved, WAIT)),
                 "a drag on the frame moves the card as far as the pointer went",
                 f"it lies at {card_box(desktop)}, not {moved.as_tuple()}")


def check_rows_passed_on(desktop, steps, program):
    """Once painted, a tick passes on to the compositor only the rows that changed: those of
    the clock's seconds, as libwayland's log of the card's requests tells."""
    card = Card(desktop, steps, program, {"WAYLAND_DEBUG": "client"})
    time.sleep(3 * TICK)
    damaged = [(int(top), int(height)) for top, width, height in re.findall(
        r"wl_surface@\d+\.damage_buffer\(0, (\d+), (\d+), (\d+)\)",
        desktop.log_of("morvane")) if int(width) == CARD_SIZE[0]]
    ticks = damaged[2:]
    steps.expect(len(ticks) >= 2, "the card passes on a change every second",
                 f"{len(damaged)} changes passed on")
    steps.expect(all(CLOCK_ROWS[0] <= top and top + height <= CLOCK_ROWS[1]
                     for top, height in ticks),
                 f"each passes on only rows of the clock, {CLOCK_ROWS[0]} to {CLOCK_ROWS[1]}",
                 f"rows passed on (first, count): {ticks}")


def check_qt_platform_wayland(desktop, steps, program):
    """QT_QPA_PLATFORM=wayland, which sway's users often set for every program, leaves the card
    on its layer surface, and the card says once that its own windows go through XWayland."""
    card = Card(desktop, steps, program, {"QT_QPA_PLATFORM": "wayland"})
    expected = expected_card()
    steps.expect(card.rect == expected, f"the card lies at {expected.as_tuple()}",
                 f"it lies at {card.rect.as_tuple()}")
    said = [line for line in desktop.log_of("morvane").splitlines() if line.strip()]
    steps.expect(len(said) == 1 and "QT_QPA_PLATFORM" in said[0],
                 "it says once that it runs through XWayland", f"it said {said}")


def check_no_way_below(desktop, steps, program):
    """A card that sees no Wayland compositor, only sway's XWayland, whose window manager
    keeps no window below the others, says once that it cannot keep below them there."""
    Card(desktop, steps, program, through=("env", "-u", "WAYLAND_DISPLAY"))
    said = [line for line in desktop.log_of("morvane").splitlines() if line.strip()]
    steps.expect(len(said) == 1 and "cannot keep the card below" in said[0],
                 "it says once that it cannot keep below windows", f"it said {said}")


def check_tray_menu(desktop, steps, program):
    """A left click on the icon in swaybar opens the menu at the click + (3, 3), although XWayland
    never saw the pointer there."""
    desktop.start_bar()
    card = Card(desktop, steps, program)
    bar = Rect(0, 0, SCREEN[0], card.rect.y - MARGIN)
    icon = poll(lambda: icon_box(desktop.screenshot(), bar), WAIT)
    steps.require(bool(icon) and bar.height > 0, "the icon is in swaybar's notification area",
                  f"no icon in the bar above the card, {bar.as_tuple()}")
    x, y = icon.centre()
    desktop.click(x, y)
    menus = poll(lambda: desktop.popup_menus("morvane"), WAIT)
    steps.require(len(menus) == 1, "a left click on the icon opens the menu", f"menus {menus}")
    menu = menus[0]
    # Qt keeps a menu on the screen: at the right edge it opens leftwards of the click.
    steps.expect(menu.y == y + MENU_OFFSET and
                 menu.x in (x + MENU_OFFSET, SCREEN[0] - menu.width),
                 f"the menu opens at the click + ({MENU_OFFSET}, {MENU_OFFSET}), (x, y)"
                 f" = ({x}, {y})", f"it lies at {menu.as_tuple()}")


def check_menu_on_right_click(desktop, steps, program):
    """Where no notification area is (KWin without Plasma), a right click on the card opens the
    menu at the click + (3, 3)."""
    card = Card(desktop, steps, program)
    x, y = card.point(*CALENDAR_POINT)
    desktop.move_pointer(x - 10, y)
    desktop.click(x, y, button=3)
    menus = poll(lambda: desktop.popup_menus("morvane"), WAIT)
    steps.require(len(menus) == 1, "a right click on the card opens the menu", f"menus {menus}")
    steps.expect((menus[0].x, menus[0].y) == (x + MENU_OFFSET, y + MENU_OFFSET),
                 f"the menu opens at the click + ({MENU_OFFSET}, {MENU_OFFSET}), (x, y) = ({x}, {y})",
                 f"it lies at {menus[0].as_tuple()}")


def icon_box(shot, area):
    """The bounding box of the program's icon's red-orange band within an area."""
    points = [(x, y) for y in range(area.y, area.y + area.height)
              for x in range(area.x, area.x + area.width) if icon_band(shot.pixel(x, y))]
    if not points:
        return None
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def check_twice_the_resolution(desktop, steps, program):
    """At a scale of 2 the card is twice the size, in its place, and drawn at the screen's
    resolution: its text has edges inside pairs of the screen's pixels, which a card drawn at
    half the resolution and scaled up pixel by pixel has none of. (A smoothed scaling has
    them too: the screenshot kept in the artifacts is there to be looked at.)"""
    card = Card(desktop, steps, program)
    expected = expected_card(2)
    steps.expect(card.rect == expected, f"the card lies at {expected.as_tuple()}",
                 f"it lies at {card.rect.as_tuple()}")
    shot = desktop.screenshot()
    clock = Rect(card.rect.x + 48, card.rect.y + 476, 452, 124)
    rows = list(shot.rows(clock))
    odd_edges = sum(1 for row in rows[::2] for i in range(3, len(row) - 3, 6)
                    if row[i:i + 3] != row[i + 3:i + 6])
    even_edges = sum(1 for row in rows[::2] for i in range(0, len(row) - 3, 6)
                     if row[i:i + 3] != row[i + 3:i + 6])
    steps.expect(odd_edges > 0 and even_edges > 0 and min(odd_edges, even_edges) * 4 > max(
        odd_edges, even_edges), "its text is drawn at the screen's resolution",
        f"{odd_edges} edges inside pairs of pixels, {even_edges} between them")


# What each check needs: the pointer (which headless sway has none of), a way to show the
# desktop (which sway has none of), the card on a layer surface (which mutter has none of), a
# scale; whether its screen is kept to be looked at, and the one compositor it is made on.
CHECK_KINDS = {
    "place_and_size": (check_place_and_size, {"pointer": False}),
    "below_a_window": (check_below_a_window, {"pointer": True}),
    "every_workspace": (check_every_workspace, {"pointer": False}),
    "in_no_task_list": (check_in_no_task_list, {"pointer": False}),
    "show_desktop": (check_show_desktop, {"pointer": False, "show_desktop": True}),
    "month_window": (check_month_window, {"pointer": True}),
    "month_window_at_twice": (check_month_window, {"pointer": True, "scale": 2}),
    "stale_pointer": (check_stale_pointer, {"pointer": True}),
    "drag": (check_drag, {"pointer": True}),
    "rows_passed_on": (check_rows_passed_on, {"pointer": False, "layer_shell": True}),
    "qt_platform_wayland": (check_qt_platform_wayland, {"pointer": False, "only": "sway"}),
    "tray_menu": (check_tray_menu, {"pointer": True, "only": "sway_on_xvfb"}),
    "menu_on_right_click": (check_menu_on_right_click, {"pointer": True, "only": "kwin"}),
    "no_way_below": (check_no_way_below, {"pointer": False, "only": "sway"}),
    "twice_the_resolution": (check_twice_the_resolution,
                             {"pointer": False, "scale": 2, "picture": True}),
}
CHECKS = {f"{compositor}.{check}": (kind, function, needs)
          for compositor, kind in COMPOSITORS.items()
          for check, (function, needs) in CHECK_KINDS.items()
          if (kind.has_pointer or not needs["pointer"]) and
          (kind.has_show_desktop or not needs.get("show_desktop")) and
          (kind.has_layer_shell or not needs.get("layer_shell")) and
          needs.get("only", compositor) == compositor}


def run_check(name, program, artifacts):
    kind, check, needs = CHECKS[name]

    def checked(desktop, steps):
        check(desktop, steps, program)
        if needs.get("picture"):
            artifacts.mkdir(parents=True, exist_ok=True)
            desktop.screenshot().save_png(artifacts / f"{name}.png")

    return run(name, {"scale": needs.get("scale", 1)}, checked, artifacts, make_desktop=kind)


def main():
    return driver_main(__doc__, CHECKS, run_check, {"program": "the morvane executable"},
                       "morvane-wayland-artifacts")


if __name__ == "__main__":
    sys.exit(main())
