"""Checks of the Linux card under the mouse: drags of it, and the month window that resting on
it opens."""

import time

from card_look import CALENDAR_POINT, CARD_RECT, TICK, on_card, on_card_at_scale
from drags import DRAGS, expect_drags
from geometry import Rect
from linux_card import Card
from month import (AWAY_FROM_THE_CARD, MONTH_GRID, MONTH_HEADER, MONTH_SIZE,
                   expect_month_beside, month_window, open_month)
from pixels import mixed_blocks, near
from polling import WAIT, poll


def check_drag(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    expect_drags(desktop, steps, card)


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
    steps.require(bool(poll(lambda: card.rect().width == 2 * CARD_RECT.width, WAIT)),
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
