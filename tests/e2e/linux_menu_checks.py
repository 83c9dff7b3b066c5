"""Checks of the Linux card's icon, its menu and the settings window that the menu opens."""

from card_look import CALENDAR_POINT, SETTINGS_RECT, TICK, WHITE, on_card
from desktop import PANEL_HEIGHT
from geometry import Rect
from linux_card import PROGRAM_CLASS, Card, expect_menu_at_cursor, task_buttons_shown
from linux_window_checks import CARD_PLACES
from pixels import near
from polling import WAIT, exit_code, poll
from window_hints import asks_for_no_minimise_or_maximise, motif_hints


def check_tray_menu(desktop, steps, program):
    card = Card(desktop, steps, program)
    icon = card.tray_icon(steps)
    steps.expect(desktop.screenshot().count(icon, near(WHITE, 40)) > 0,
                 "it is the program's icon, a white sheet under a red-orange band")
    card.press_icon(steps, "click", 3)
    steps.expect(not poll(lambda: desktop.popup_menus(PROGRAM_CLASS), TICK),
                 "a right click on the icon opens nothing")
    x, y = card.press_icon(steps, "mousedown", 1)
    steps.expect(not poll(lambda: desktop.popup_menus(PROGRAM_CLASS), TICK),
                 "pressing the left button on the icon opens nothing yet")
    desktop.xdotool("mouseup", 1)
    menus = poll(lambda: desktop.popup_menus(PROGRAM_CLASS), WAIT)
    steps.require(len(menus) == 1, "releasing it opens the menu", f"{len(menus)} menus shown")
    expect_menu_at_cursor(desktop, steps, menus[0], x, y)


# A right click on the card: whether a notification area is there, and whether the menu opens.
RIGHT_CLICKS = {
    "with_tray_host": (True, False),
    "without_tray_host": (False, True),
}


def check_right_click_on_card(desktop, steps, program, case):
    with_tray, opens_menu = RIGHT_CLICKS[case]
    card = Card(desktop, steps, program)
    card.wait_painted(steps, "the card runs and is painted" +
                      ("" if with_tray else " with no notification area"))
    if with_tray:
        card.tray_icon(steps)
    x, y = on_card(card.rect(), CALENDAR_POINT)
    desktop.click(x, y, 3)
    menus = poll(lambda: desktop.popup_menus(PROGRAM_CLASS), WAIT if opens_menu else TICK)
    if not opens_menu:
        steps.expect(not menus, "a right click on the card opens nothing")
        return
    steps.require(len(menus) == 1, "a right click on the card opens the menu")
    expect_menu_at_cursor(desktop, steps, menus[0], x, y)
    steps.expect(card.process.poll() is None, "the program is still running")


def open_settings_at(desktop, steps, card, expected):
    """Opens the settings window from the menu and checks that its outer rectangle is
    `expected`; returns the window."""
    card.choose_from_menu(steps, "设置")
    settings = card.wait_for_settings(steps)
    poll(lambda: desktop.outer_rect(settings) == expected, WAIT)
    rect = desktop.outer_rect(settings)
    steps.expect(rect == expected, f"its outer rectangle is {expected.as_tuple()}",
                 f"it is {rect.as_tuple()}")
    return settings


def check_settings_window(desktop, steps, program):
    card = Card(desktop, steps, program)
    settings = open_settings_at(desktop, steps, card, SETTINGS_RECT)
    smallest, largest = desktop.size_limits(settings)
    actions = desktop.list_property(settings, "_NET_WM_ALLOWED_ACTIONS")
    steps.expect(smallest is not None and smallest == largest and
                 "_NET_WM_ACTION_RESIZE" not in actions, "it cannot be resized",
                 f"sizes from {smallest} to {largest}, actions {actions}")
    steps.expect(bool(asks_for_no_minimise_or_maximise(desktop, settings)),
                 "it asks for no minimise or maximise box (Motif hints)",
                 f"hints {motif_hints(desktop, settings)}")
    steps.expect(bool(poll(lambda: task_buttons_shown(desktop), WAIT)),
                 "it has a button in tint2's taskbar")
    # Asking for it again brings the open one forward and makes no second one.
    desktop.click(*on_card(card.rect(), CALENDAR_POINT))
    steps.require(bool(poll(lambda: desktop.list_property("root", "_NET_ACTIVE_WINDOW") !=
                            [settings], WAIT)), "a click on the card takes the focus from it")
    card.choose_from_menu(steps, "设置")
    steps.expect(bool(poll(lambda: desktop.list_property("root", "_NET_ACTIVE_WINDOW") ==
                           [settings], WAIT)) and
                 [w for w in desktop.clients_of(card.process.pid) if w != card.window] ==
                 [settings], "choosing it again activates the open window and opens no other")


def check_settings_title_bar(desktop, steps, program):
    """A window manager that takes the Motif hints offers only closing the settings window, as
    its Windows frame does. (Openbox lets Motif hints take away no button of a window.)"""
    card = Card(desktop, steps, program)
    card.choose_from_menu(steps, "设置")
    settings = card.wait_for_settings(steps)
    actions = desktop.list_property(settings, "_NET_WM_ALLOWED_ACTIONS")
    offered = [action for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT") if action in actions]
    steps.expect("_NET_WM_ACTION_CLOSE" in actions and not offered,
                 "its title bar offers closing it, and neither minimising nor maximising",
                 f"actions {actions}")


# Where the settings window opens: centred on the primary monitor's work area.
SETTINGS_PLACES = {
    "under_a_top_panel": (CARD_PLACES["under_a_top_panel"][0],
                          Rect(301, PANEL_HEIGHT + (768 - PANEL_HEIGHT - 278) // 2, 421, 278)),
    "primary_monitor_on_the_right": (CARD_PLACES["primary_monitor_on_the_right"][0],
                                     Rect(1024 + 301, 245, 421, 278)),
}


def check_settings_place(desktop, steps, program, case):
    open_settings_at(desktop, steps, Card(desktop, steps, program), SETTINGS_PLACES[case][1])


def check_exit_from_menu(desktop, steps, program):
    card = Card(desktop, steps, program)
    card.choose_from_menu(steps, "设置")
    card.wait_for_settings(steps)
    card.choose_from_menu(steps, "退出")
    code = exit_code(card.process, WAIT)
    steps.expect(code == 0, "退出 ends the program with exit code 0", f"exit code {code}")
    steps.expect(not card.set_ini().exists(), "and writes nothing from the open settings window")
