"""The check of morvane.exe's card among other programs' windows where Wine stacks them
itself, in its virtual desktop."""

from card_look import GREEN, on_card
from geometry import Rect
from pixels import near
from polling import WAIT, poll
from wine_desktop_card import CARD_CLASS, WINE_DESKTOP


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
