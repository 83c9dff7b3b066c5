"""Checks of the Linux card as a window of the desktop: its place, its state, its first
second, its colours, a second start and a session's restart."""

import time

from card_look import (BLACK, CARD_ON_LARGER, CARD_RECT, COLOUR_FIXTURE, FRAME_POINTS,
                       LARGER_SCREEN, PRE_TICK, SMALLER_SCREEN, blank_problems, colour_problems,
                       on_card, write_set_ini)
from desktop import DESKTOP_COLOUR, PANEL_HEIGHT
from geometry import Rect
from linux_card import PROGRAM_CLASS, Card, task_buttons_shown
from pixels import near
from polling import WAIT, exit_code, poll, until_clear
from steps import Skip
from window_hints import asks_for_no_decorations

# The desktop, and the card's outer rectangle on it: 15 pixels from the top and right edges of
# the primary monitor's work area.
CARD_PLACES = {
    "1024x768": ({"screen": SMALLER_SCREEN}, CARD_RECT),
    "1280x800": ({"screen": LARGER_SCREEN}, CARD_ON_LARGER),
    "under_a_top_panel": ({"top_panel": True}, Rect(751, 15 + PANEL_HEIGHT, 258, 308)),
    "primary_monitor_on_the_right": (
        {"screen": (2048, 768), "monitors": [Rect(1024, 0, 1024, 768), Rect(0, 0, 1024, 768)]},
        Rect(1775, 15, 258, 308)),
}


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


def check_colours(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.wait_painted(steps, "with no set.ini the card shows the default colours")
    steps.expect(not card.set_ini().exists(), "painting writes no set.ini")
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.expect(not problems, "the colours saved in set.ini show at a following repaint",
                 "; ".join(problems))


def check_second_start(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.tray_icon(steps)
    second = desktop.spawn("second", [program], {"QT_QPA_PLATFORM": "xcb"})
    code = exit_code(second, WAIT)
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
