"""The Linux program under test on a desktop of its own, its card window, its icon and its
menu."""

import time

from card_look import ShownCard
from month import close_month
from pixels import near
from polling import WAIT, poll
from tray import MENU_ITEMS, MENU_OFFSET, drawn_tray_icons

PROGRAM_CLASS = "morvane"
TASK_BUTTON = (255, 0, 255)  # tint2rc paints task buttons in it
# Two presses on the icon closer than this are one double click to Qt, which opens no menu.
DOUBLE_CLICK_GAP = 0.6


class Card(ShownCard):
    """The program under test, running on a desktop, and its card window."""

    def __init__(self, desktop, steps, program, arguments=(), env=None):
        self.desktop = desktop
        self.process = desktop.spawn("morvane", [program, *arguments],
                                     {"QT_QPA_PLATFORM": "xcb", **desktop.program_env(),
                                      **(env or {})})
        self._last_icon_press = 0.0
        self._icon_docked = False
        self.window = poll(self._shown_window, WAIT, interval=0.02)
        steps.require(bool(self.window), "the card window is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else "no window of the program is mapped")

    def _shown_window(self):
        return next((window for window in self.desktop.clients_of(self.process.pid)
                     if self.desktop.is_viewable(window)), None)

    def rect(self):
        return self.desktop.outer_rect(self.window)

    def view(self):
        return self.desktop.screenshot(), self.rect()

    def set_ini(self):
        return self.desktop.config_home / "morvane" / "set.ini"

    def tray_icon(self, steps):
        icons = poll(lambda: drawn_tray_icons(self.desktop, PROGRAM_CLASS), WAIT)
        if not self._icon_docked or len(icons) != 1:
            steps.require(len(icons) == 1, "the icon is drawn in the notification area",
                          f"{len(icons)} icons of the program drawn there")
            self._icon_docked = True
        return icons[0].rect

    def press_icon(self, steps, *xdotool_actions):
        """Moves to the icon's centre and does the actions there; returns the centre."""
        close_month(self.desktop, self)
        x, y = self.tray_icon(steps).centre()
        time.sleep(max(0.0, self._last_icon_press + DOUBLE_CLICK_GAP - time.monotonic()))
        self.desktop.xdotool("mousemove", x, y, *xdotool_actions)
        self._last_icon_press = time.monotonic()
        return x, y

    def open_menu_from_icon(self, steps):
        x, y = self.press_icon(steps, "click", 1)
        menus = poll(lambda: self.desktop.popup_menus(PROGRAM_CLASS), WAIT)
        steps.require(len(menus) == 1, "a left click on the icon opens the menu",
                      f"{len(menus)} menus shown")
        return (x, y), menus[0]

    def choose_from_menu(self, steps, item):
        """Opens the menu from the icon and chooses an item with the keyboard."""
        self.open_menu_from_icon(steps)
        downs = ["Down"] * (MENU_ITEMS.index(item) + 1)
        self.desktop.xdotool("key", *downs, "Return")
        steps.require(bool(poll(lambda: not self.desktop.popup_menus(PROGRAM_CLASS), WAIT)),
                      f"choosing {item} closes the menu")


def expect_menu_at_cursor(desktop, steps, menu, x, y):
    """The open menu lies at the cursor + the offset, and Escape closes it."""
    expected = (x + MENU_OFFSET[0], y + MENU_OFFSET[1])
    steps.expect((menu.x, menu.y) == expected,
                 f"the menu's top-left is the cursor + {MENU_OFFSET}",
                 f"cursor ({x}, {y}), menu at ({menu.x}, {menu.y})")
    desktop.xdotool("key", "Escape")
    steps.expect(bool(poll(lambda: not desktop.popup_menus(PROGRAM_CLASS), WAIT)),
                 "Escape closes the menu")


def task_buttons_shown(desktop):
    panel = desktop.tray_host_windows()[0].rect
    return desktop.screenshot().count(panel, near(TASK_BUTTON, 16))
