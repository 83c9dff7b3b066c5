"""Checks of the month window that resting on morvane.exe's card opens under Wine."""

import time

from card_look import CALENDAR_POINT, TICK, on_card
from month import AWAY_FROM_THE_CARD, expect_month_beside, month_window, open_month, rest_on_card
from polling import WAIT, poll


def shown_windows(desktop):
    return {window.id for window in desktop.tree() if desktop.is_viewable(window.id)}


def check_month_window(card, desktop, steps):
    """Resting the mouse on the card opens the month window beside it after a rest, left of
    it, inside the work area; moving away closes it; the card stays put and a press on its
    calendar surface opens nothing."""
    card.wait_painted(steps)
    start = card.rect()
    _, rect, took = open_month(desktop, steps, card)
    expect_month_beside(desktop, steps, rect, start, took)
    card.artifacts.mkdir(parents=True, exist_ok=True)
    desktop.screenshot().save_png(card.artifacts / "month_window-open.png")

    before = shown_windows(desktop)
    desktop.click(*on_card(start, CALENDAR_POINT))
    time.sleep(TICK)
    steps.expect(shown_windows(desktop) == before and card.rect() == start,
                 "a press on the card's calendar surface opens nothing and leaves it in place")

    desktop.xdotool("mousemove", *AWAY_FROM_THE_CARD)
    steps.expect(bool(poll(lambda: month_window(desktop, card) is None, WAIT)),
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
    rest_on_card(desktop, steps, card)
    # Straight from the card to a click on the icon, before Wine tells the card that the
    # pointer left it: it tells inside the menu's loop.
    desktop.click(*icon.rect.centre(), 1)
    steps.require(bool(poll(card.menu, WAIT)), "a click on the icon right away opens the menu")
    card.press_in_menu("Escape")
    steps.require(bool(poll(lambda: not card.menu(), WAIT)), "Escape closes the menu")
    steps.expect(bool(poll(lambda: month_window(desktop, card) is None, WAIT)),
                 "the month window closes with the pointer on the icon")
    card.end(steps)
