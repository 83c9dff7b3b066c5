"""Checks of the Linux card on screens that change under it and on screens of twice the
resolution."""

from card_look import (CARD_RECT, LARGER_SCREEN, SMALLER_SCREEN, TEXT_AREAS, on_card,
                       on_card_at_scale)
from desktop import DUMMY_OUTPUT
from geometry import Rect, intersection
from linux_card import Card
from pixels import inked_rows, mixed_blocks, near
from polling import WAIT, poll


def check_screen_change(desktop, steps, program):
    """The screen shrinks under the card, which comes back; a card dragged to where it stays
    whole on the screen stays there through the next changes."""
    card = Card(desktop, steps, program)
    card.wait_painted(steps)
    desktop.set_screen_size(*SMALLER_SCREEN)
    placed = CARD_RECT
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


# A screen of twice the resolution: what tells the card so, as the desktops that set it do.
# (desktop options, environment, X resources)
HIGH_DPI_SCREEN = (2048, 1536)


HIGH_DPI_WAYS = {
    "qt_scale_factor": ({"QT_SCALE_FACTOR": "2"}, ""),
    "qt_screen_scale_factors": ({"QT_SCREEN_SCALE_FACTORS": "2"}, ""),  # KDE's
    "xft_dpi": ({}, "Xft.dpi: 192\n"),  # GNOME's and XFCE's on X11
}


def ink_rows(shot, card_rect, scale):
    """For each text area of TEXT_AREAS, the first and the last row from the card's top that
    hold a pixel of its colour."""
    rows = {}
    for what, area, colour, _ in TEXT_AREAS:
        inked = inked_rows(shot, on_card_at_scale(card_rect, area, scale), near(colour, 80))
        rows[what] = (area.y * scale + inked[0], area.y * scale + inked[1]) if inked else None
    return rows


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
