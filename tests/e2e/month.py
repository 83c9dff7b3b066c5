"""The month window that resting the mouse on the card opens beside it, on either platform."""

import time

from card_look import CALENDAR_POINT, SETTINGS_TITLE, on_card
from geometry import Rect, intersection
from polling import WAIT, poll

MONTH_SIZE = (316, 380)
MONTH_HEADER = Rect(4, 4, 308, 40)  # the Gregorian strip's colours: black, by default
MONTH_GRID = Rect(4, 44, 308, 332)  # the day area's: white
# Seconds of rest on the card before the month window shows: about half a second. A busy
# machine only delays it (a run beside twice the test command's load took 1.01 s), so the
# upper bound leaves room for that and still tells a rest from a delay off by a second.
MONTH_OPENS_AFTER, MONTH_OPENS_WITHIN = 0.25, 2.0
AWAY_FROM_THE_CARD = (40, 700)
WIDEST_MENU = 100  # pixels: the program's pop-up menu is narrower


def month_window(desktop, card):
    """The mapped window of the card's program other than the card and the settings window,
    wider than a menu, or None."""
    for window in desktop.windows_of(card.process.pid):
        if window != card.window and desktop.is_viewable(window):
            info = desktop.window_info(window)
            if info and info[0].width > WIDEST_MENU and \
                    not desktop.has_title(window, SETTINGS_TITLE):
                return window
    return None


def close_month(desktop, card):
    """Takes the mouse off the card and waits for the month window that resting on the card
    opened, if any, to close: on a desktop whose panel keeps no room for itself, the month
    beside the card may lie over the notification area."""
    if month_window(desktop, card):
        desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
        poll(lambda: not month_window(desktop, card), WAIT)


def rest_on_card(desktop, steps, card, scale=1):
    """Moves the mouse onto the card's calendar surface, in steps as a hand moves it (the
    pointer's coming alone is no rest), and rests it there until the month window shows; it,
    and how long it took to show from the last step."""
    x, y = on_card(card.rect(), (CALENDAR_POINT[0] * scale, CALENDAR_POINT[1] * scale))
    for step in (-20, -10, 0):
        desktop.xdotool("mousemove", x + step * scale, y)
    start = time.monotonic()
    # Counted to the start of the look that found it: a look runs X tools, which on a busy
    # machine take longer than the window's opening itself.
    found_at = []

    def look():
        at = time.monotonic()
        window = month_window(desktop, card)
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
    window, took = rest_on_card(desktop, steps, card, scale)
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
