"""Checks of morvane.exe's card under Wine: its place and colours, its icon through a restart
of the shell, its end when another start asks for it, drags of it, and the card on displays
that change or have twice the resolution."""

import time

from card_look import (CALENDAR_PANEL, CARD_ON_LARGER, CARD_RECT, COLOUR_FIXTURE, LARGER_SCREEN,
                       SMALLER_SCREEN, TEXT_AREAS, TICK, WHITE, colour_problems,
                       on_card_at_scale, write_set_ini)
from desktop import Desktop
from drags import expect_drags
from geometry import Rect
from pixels import ink_height, mixed_blocks
from polling import WAIT, exit_code, poll, until_clear
from wine import private_copy
from wine_card import WineCard

# Twice the resolution on a screen twice as large: everything at twice its place and size. The
# settings window is centred by its device size.
TWICE = 192
SCREEN_AT_TWICE = (2 * SMALLER_SCREEN[0], 2 * SMALLER_SCREEN[1])
CARD_RECT_AT_TWICE = Rect(2 * CARD_RECT.x, 2 * CARD_RECT.y, 2 * CARD_RECT.width,
                          2 * CARD_RECT.height)
SETTINGS_RECT_AT_TWICE = Rect((SCREEN_AT_TWICE[0] - 842) // 2, (SCREEN_AT_TWICE[1] - 556) // 2,
                              842, 556)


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


def check_shell_restart(card, desktop, steps):
    card.wait_painted(steps)
    steps.require(len(poll(card.tray_icons, WAIT)) == 1, "the icon is in the notification area")
    steps.require(card.run_helper("forget") == 0, "the shell can be made to lose the icon")
    steps.require(bool(poll(lambda: not card.tray_icons(), WAIT)), "the icon is gone")
    steps.require(card.run_helper("announce") == 0, "TaskbarCreated is broadcast")
    steps.expect(len(poll(card.tray_icons, WAIT)) == 1, "the icon is back")
    card.end(steps)


def check_exit_request(card, desktop, steps):
    """morvane.exe --exit, as the installer runs it: the card started from that very file
    ends as 退出 ends it, icon and all; the same program copied elsewhere leaves it alone."""
    card.wait_painted(steps)
    another = card.program.parent.parent / "another"
    another.mkdir()
    asked = card.wine.run([private_copy(card.program, another), "--exit"], timeout=WAIT * 4,
                          capture_output=True)
    time.sleep(TICK)
    steps.expect(asked.returncode == 0 and card.process.poll() is None,
                 "another copy's --exit leaves the card running",
                 f"exit code {asked.returncode}, the card's {card.process.poll()}")
    asked = card.wine.run([card.program, "--exit"], timeout=WAIT * 8, capture_output=True)
    steps.expect(asked.returncode == 0, "the card's own program asks it to end and sees it go",
                 f"exit code {asked.returncode}: {asked.stderr.decode(errors='replace')}")
    code = exit_code(card.process, WAIT * 2)
    steps.expect(code == 0, "the card ends with exit code 0", f"exit code {code}")
    steps.expect(bool(poll(lambda: not card.tray_icons(), WAIT)), "its icon is gone")


def check_drag(card, desktop, steps):
    """The drags on the card, which must stay a window of its own that the window manager
    never takes: the desktop shown, it is still there."""
    card.wait_painted(steps)
    expect_drags(desktop, steps, card)
    desktop.run("wmctrl", "-k", "on")
    card.wait_for_tick(card.clock_area())  # the window manager has long shown the desktop
    steps.expect(desktop.is_viewable(card.window), "showing the desktop leaves the card shown")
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
    with Desktop(SMALLER_SCREEN) as plain:
        reference = WineCard(plain, steps, card.program, card.helper, card.artifacts,
                             f"{card.name}-at-96-dpi")
        reference.wait_painted(steps, "the card at 96 dpi beside it is painted")
        mixed_once, ink_once = card_figures(reference)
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
    outer = desktop.outer_rect(card.wait_for_settings(steps))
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
    steps.expect(bool(poll(lambda: card.rect() == CARD_RECT, WAIT)),
                 f"the card comes back to {CARD_RECT.as_tuple()}",
                 f"it is at {card.rect().as_tuple()}")
    card.wait_painted(steps, "and is painted there")
    for size in (LARGER_SCREEN, SMALLER_SCREEN):
        steps.require(card.run_helper("display", *size) == 0, f"the display changes to {size}")
        time.sleep(2 * TICK)  # the change has long been handled then
        steps.expect(card.rect() == CARD_RECT, f"at {size} the card, whole on the "
                     f"display, stays at {CARD_RECT.as_tuple()}",
                     f"it is at {card.rect().as_tuple()}")
    card.end(steps)
