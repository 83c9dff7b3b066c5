"""The menu that the icon of morvane.exe opens under Wine, and how a check chooses from it as
surely as a hand would on a busy machine."""

import time

from geometry import Rect
from month import MONTH_SIZE, close_month
from polling import WAIT, poll
from tray import MENU_ITEMS, MENU_OFFSET


class MenuOfTheIcon:
    """The menu of a WineCard's icon: needs self.desktop, self.process, self.window (the
    card's), self.program, self.scale and self.working_icon()."""

    def open_menu(self, steps):
        close_month(self.desktop, self)
        x, y = self.working_icon(steps).rect.centre()
        self.desktop.click(x, y, 1)
        menu = poll(self.menu, WAIT)
        steps.require(bool(menu), "a left click on the icon opens the menu")
        return (x, y), menu

    def expect_menu_offset(self, steps, cursor, menu):
        offset = (MENU_OFFSET[0] * self.scale, MENU_OFFSET[1] * self.scale)
        steps.expect((menu.x, menu.y) == (cursor[0] + offset[0], cursor[1] + offset[1]),
                     f"the menu's top-left is the cursor + {offset}",
                     f"cursor {cursor}, menu at ({menu.x}, {menu.y})")

    def menu_window(self):
        """The open pop-up menu: (id, rectangle) of an override-redirect window of the program's
        that is neither the card nor the month window. The tray icon's tooltip, which is as much
        a window of Wine's, is the desktop process's."""
        return next(((window, rect) for window, rect in
                     self.desktop.popup_windows(self.program.name)
                     if window != self.window and rect.width > 20 and rect.height > 20
                     and (rect.width, rect.height) != MONTH_SIZE), None)

    def menu(self):
        window = self.menu_window()
        return window[1] if window else None

    def look(self, rects):
        shot = self.desktop.screenshot()
        return [list(shot.rows(rect)) for rect in rects]

    def drawn_look(self, rects):
        """The look of the open menu once Wine has finished drawing it. A look taken while it
        is still being drawn would show a change that no key or pointer made."""
        now = self.look(rects)

        def drawn():
            nonlocal now
            time.sleep(0.1)
            before, now = now, self.look(rects)
            return before == now

        poll(drawn, WAIT, interval=0)
        return now

    def press_in_menu(self, *keys):
        """Keys for the open menu once it takes them. It takes them when it has the X focus,
        but at times misses the first ones on a busy machine, so Down is pressed until an
        item shows highlighted."""
        window = self.menu_window()
        if window:
            menu, rect = window
            unlit = self.drawn_look([rect])

            def highlight():
                self.desktop.xdotool("windowfocus", "--sync", menu, "key", "Down")
                return poll(lambda: self.look([rect]) != unlit, 1.0)

            poll(highlight, WAIT, interval=0)
        self.desktop.xdotool("key", *keys)

    def choose(self, steps, item):
        """Clicks the item in the menu opened from the icon. Keys typed into a menu of Wine's
        are at times lost when the machine is busy (it stays open, nothing chosen); a click is
        not, once the menu has seen the pointer over the item: Wine's menu chooses the item it
        last highlighted, which on a busy machine can be another. So the menu is looked at once
        it is fully drawn, and the click waits until that item alone shows highlighted."""
        _, menu = self.open_menu(steps)
        count = len(MENU_ITEMS)
        bands = [Rect(menu.x, menu.y + menu.height * row // count, menu.width, menu.height // count)
                 for row in range(count)]
        target = bands[MENU_ITEMS.index(item)]
        unlit = self.drawn_look(bands)
        self.desktop.xdotool("mousemove", *target.centre())
        poll(lambda: [now != then for now, then in zip(self.look(bands), unlit)] ==
             [band == target for band in bands], WAIT)
        self.desktop.xdotool("click", 1)
        steps.require(bool(poll(lambda: not self.menu(), WAIT)), f"choosing {item} closes the menu")
