"""morvane.exe with its windows inside Wine's virtual desktop, where Wine stacks them."""

from card_look import CARD_RECT
from geometry import Rect
from polling import WAIT, poll
from wine_card import START_TIMEOUT, WineCard

WINE_DESKTOP = (800, 600)  # Wine's virtual desktop, inside the screen
WINE_DESKTOP_TITLE = "Default - Wine desktop"
CARD_CLASS = "MorvaneWindow"  # the window class of the program's windows


class CardInAWineDesktop(WineCard):
    """morvane.exe with Wine's windows in a virtual desktop: one X window, inside which Wine
    stacks the windows itself, as Windows does. Elsewhere that is the X window manager's work,
    which Wine 8 asks to raise a window but never to keep one below. The icon is in Wine's own
    task bar there, which X tools do not see into; the program's windows are found through the
    helper, which asks the system as a program of that desktop."""
    virtual_desktop = WINE_DESKTOP

    def wait_shown(self, steps):
        self.window = None
        self.wine_desktop = poll(lambda: self.desktop.window_named(WINE_DESKTOP_TITLE),
                                 START_TIMEOUT)
        steps.require(bool(self.wine_desktop), "Wine's desktop window is shown")
        steps.require(bool(poll(self.rect, START_TIMEOUT)), "the card is shown in it")

    def stacking(self):
        """The shown top-level windows, the topmost first, as (class, Rect inside Wine's
        desktop)."""
        listed = self.wine.run([self.helper, "windows"], timeout=WAIT * 4, capture_output=True,
                               text=True).stdout
        return [(fields[4], Rect(*map(int, fields[:4])))
                for fields in (line.split() for line in listed.splitlines())]

    def windows_inside(self):
        """The program's shown windows, each as a Rect inside Wine's desktop."""
        return [rect for kind, rect in self.stacking() if kind == CARD_CLASS]

    def on_screen(self, rect):
        origin = self.desktop.window_info(self.wine_desktop)[0]
        return Rect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height)

    def rect_inside(self):
        return next((rect for rect in self.windows_inside()
                     if (rect.width, rect.height) == (CARD_RECT.width, CARD_RECT.height)), None)

    def rect(self):
        inside = self.rect_inside()
        return self.on_screen(inside) if inside else None

    def start_again(self, steps):
        """The program ended at once, as the task manager ends it, and started anew."""
        self.process.kill()
        self.process.wait()
        poll(lambda: not self.windows_inside(), WAIT)
        self.start(steps)

    def open_window(self, title, *place):
        """A green window of another program, at place (x, y, width, height) inside Wine's
        desktop or maximised."""
        self.desktop.spawn(title, self.wine.command([self.helper, "window", title, *place]),
                           self.wine.env)
