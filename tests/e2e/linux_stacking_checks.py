"""Checks of the Linux card's place among the desktop's windows: below the normal ones, after a
click or a drag, and through "show desktop"."""

from card_look import CALENDAR_POINT, GREEN, on_card
from geometry import Rect, intersection, visible_rect
from linux_card import Card
from pixels import near
from polling import WAIT, poll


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
