"""morvane.exe under a Wine of its own on a desktop of its own, its card window, its icon
and its settings window."""

from card_look import CARD_RECT, ShownCard
from geometry import Rect
from polling import WAIT, exit_code, poll
from tray import drawn_tray_icons
from wine import WinePrefix, private_copy, program_bits
from wine_menu import MenuOfTheIcon

START_TIMEOUT = 30  # seconds for a Wine of its own to show the card and its icon
TRAY_CLASS = "explorer.exe"  # Wine's desktop process docks the icons of all programs
UNDRAWN_ICON_RETRIES = 3
SETTINGS_CLIENT = (3, 26)  # where its client area starts, inside Wine's dialog frame
FIRST_PICKER = Rect(104, 16, 80 - 18, 24)  # its first tab stop, the drop-down button aside


class LayoutView:
    """A screenshot read as the program reads its panels: one device pixel, the top-left one,
    for each layout pixel, so that the checks of the card at 96 dpi hold at any scale."""

    def __init__(self, shot, scale):
        self.shot = shot
        self.scale = scale

    def pixel(self, x, y):
        return self.shot.pixel(x * self.scale, y * self.scale)

    def count(self, rect, matches):
        return sum(1 for y in range(rect.y, rect.y + rect.height)
                   for x in range(rect.x, rect.x + rect.width) if matches(self.pixel(x, y)))


class WineCard(MenuOfTheIcon, ShownCard):
    """morvane.exe in a Wine of its own on the desktop, and its card window; the screen at
    `dpi` dots per inch when given, else 96."""

    virtual_desktop = None  # Wine's windows are the X display's own

    def __init__(self, desktop, steps, program, helper, artifacts, name, dpi=None):
        self.desktop = desktop
        self.scale = (dpi or 96) // 96
        self.wine = WinePrefix(desktop.home, desktop.env, program_bits(program), dpi,
                               virtual_desktop=self.virtual_desktop)
        desktop.at_close(self.wine.close)
        self.program = private_copy(program, desktop.home)
        self.helper = helper
        self.artifacts = artifacts
        self.name = name
        self.start(steps)

    def start(self, steps):
        self.process = self.desktop.spawn("morvane", self.wine.command([self.program]),
                                          self.wine.env)
        self.wait_shown(steps)

    def wait_shown(self, steps):
        """The card's X window, and the icon working in tint2."""
        self.window = poll(self._card_window, START_TIMEOUT, interval=0.1)
        size = f"{CARD_RECT.width * self.scale} × {CARD_RECT.height * self.scale}"
        steps.require(bool(self.window), "the card window is shown",
                      f"exit code {self.process.poll()}" if self.process.poll() is not None
                      else f"no window of {size} is mapped")
        self.working_icon(steps)

    def _card_window(self):
        size = (CARD_RECT.width * self.scale, CARD_RECT.height * self.scale)
        return next((window.id for window in self.desktop.tree()
                     if (window.rect.width, window.rect.height) == size
                     and self.desktop.is_viewable(window.id)), None)

    def rect(self):
        return self.desktop.window_info(self.window)[0]

    def view(self):
        """The screen, and the card's rectangle on it, in layout pixels."""
        rect = self.rect()
        return (LayoutView(self.desktop.screenshot(), self.scale),
                Rect(*(value // self.scale for value in rect.as_tuple())))

    def set_ini(self):
        return self.program.parent / "set.ini"

    def wait_painted(self, steps, step=ShownCard.PAINTED):
        super().wait_painted(steps, step)
        self.save_picture()

    def save_picture(self):
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.desktop.screenshot().save_png(self.artifacts / f"{self.name}-card.png")

    def run_helper(self, *action):
        return self.wine.run([self.helper, *action], timeout=WAIT * 4).returncode

    def tray_icons(self):
        return self.desktop.tray_icons(TRAY_CLASS)

    def working_icon(self, steps):
        """The icon, docked in tint2 and drawn there."""
        steps.require(bool(poll(self.tray_icons, START_TIMEOUT)), "the icon is docked in tint2")
        icons = poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT)
        for _ in range(UNDRAWN_ICON_RETRIES):
            if icons:
                break
            # Wine's desktop process at times docks an icon that it never draws and that takes
            # no clicks, on a busy machine. Put back as after a restart of the shell, it works.
            self.run_helper("forget")
            poll(lambda: not self.tray_icons(), WAIT)
            self.run_helper("announce")
            icons = poll(lambda: drawn_tray_icons(self.desktop, TRAY_CLASS), WAIT)
        steps.require(len(icons) == 1, "the icon is drawn there", f"{len(icons)} icons drawn")
        return icons[0]

    def settings_for_keys(self, steps):
        """The settings window opened from the menu, once it has the keyboard and its first
        picker shows the focus that it takes as the window is activated: the keys that follow
        count their way from there."""
        self.choose(steps, "设置")
        window = self.wait_for_settings(steps)
        focus(self.desktop, steps, window)
        outer = self.desktop.outer_rect(window)
        picker = Rect(outer.x + SETTINGS_CLIENT[0] + FIRST_PICKER.x,
                      outer.y + SETTINGS_CLIENT[1] + FIRST_PICKER.y, FIRST_PICKER.width,
                      FIRST_PICKER.height)
        steps.require(bool(poll(lambda: shows_focus(self.desktop.screenshot(), picker), WAIT)),
                      "its first picker has the focus")
        return window

    def end(self, steps):
        self.choose(steps, "退出")
        code = exit_code(self.process, WAIT * 2)
        steps.expect(code == 0, "退出 ends the program with exit code 0", f"exit code {code}")


def focus(desktop, steps, window):
    """Activates a window and waits until X has given it the keyboard: keys typed before
    then reach no control of it. Wine handles the focus event before the keys that follow."""
    desktop.xdotool("windowactivate", "--sync", window)
    steps.require(bool(poll(lambda: desktop.run("xdotool", "getwindowfocus").strip() ==
                            str(window), WAIT)), "the window has the keyboard focus")


def shows_focus(shot, area):
    """Whether a focus rectangle is drawn in area: a row of dots, dark and light in turn."""
    for row in shot.rows(area):
        dark = [max(row[i:i + 3]) < 96 for i in range(0, len(row), 3)]
        if sum(a != b for a, b in zip(dark, dark[1:])) > area.width // 2:
            return True
    return False
