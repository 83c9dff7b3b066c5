"""Drags of the card with the mouse, on either platform."""

from card_look import CALENDAR_POINT, on_card
from geometry import Rect
from polling import WAIT, poll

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
