"""The X tools that look at a desktop and act on it (xprop, xwininfo, xdotool, import,
xrandr), on the display of an environment."""

import re
import subprocess
from dataclasses import dataclass

from geometry import Rect
from pixels import Screenshot

TOOL_TIMEOUT = 10  # seconds for one call of an X tool


class DesktopError(Exception):
    """The desktop itself could not be set up or looked at: not a fault of the program under
    test, and yet no check made on it holds."""


@dataclass
class TreeWindow:
    id: int
    wm_class: str
    rect: Rect  # absolute
    children: list


def parse_tree(text):
    """The windows of `xwininfo -root -tree`, nested by indentation."""
    line_pattern = re.compile(r'^(?P<indent>\s+)(?P<id>0x[0-9a-f]+) (?:".*"|\(has no name\)): '
                              r'\((?:"[^"]*" "(?P<class>[^"]*)")?\)\s+'
                              r'(?P<width>\d+)x(?P<height>\d+)\+-?\d+\+-?\d+\s+'
                              r'\+(?P<x>-?\d+)\+(?P<y>-?\d+)')
    root = TreeWindow(0, "", Rect(0, 0, 0, 0), [])
    stack = [(-1, root)]
    for line in text.splitlines():
        match = line_pattern.match(line)
        if not match:
            continue
        number = {key: int(match[key]) for key in ("width", "height", "x", "y")}
        window = TreeWindow(int(match["id"], 16), match["class"] or "",
                            Rect(number["x"], number["y"], number["width"], number["height"]),
                            [])
        indent = len(match["indent"])
        while stack[-1][0] >= indent:
            stack.pop()
        stack[-1][1].children.append(window)
        stack.append((indent, window))
    return root.children


def descendants(windows):
    for window in windows:
        yield window
        yield from descendants(window.children)


class XTools:
    """The X tools on the display of self.env."""

    def run(self, *argv, binary=False):
        result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=TOOL_TIMEOUT)
        return result.stdout if binary else result.stdout.decode(errors="replace")

    # -- properties and geometry -----------------------------------------------------------

    def property_of(self, window, name):
        """The value text of an X property, or None when the window does not have it."""
        target = ["-root"] if window == "root" else ["-id", str(window)]
        text = self.run("xprop", *target, "-notype", name).strip()
        prefix = name + " = "
        if text.startswith(prefix):
            return text[len(prefix):]
        if text.startswith(name + ":") and "not found" not in text:
            return text[len(name) + 1:].strip()
        return None

    def list_property(self, window, name):
        """An X property as a list: atom names, or numbers (window ids, cardinals)."""
        value = self.property_of(window, name)
        if value is None:
            return []
        value = re.sub(r"^window id #", "", value)
        items = [item.strip() for item in value.split(",") if item.strip()]
        return [int(item, 0) if re.fullmatch(r"0x[0-9a-f]+|\d+", item) else item
                for item in items]

    def window_info(self, window):
        """(absolute client rectangle, map state, override-redirect) of a window, or None."""
        text = self.run("xwininfo", "-id", str(window))
        fields = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(.*)$", text, re.MULTILINE))
        if "Width" not in fields:
            return None
        rect = Rect(int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                    int(fields["Width"]), int(fields["Height"]))
        return rect, fields["Map State"], fields["Override Redirect State"] == "yes"

    def is_viewable(self, window):
        info = self.window_info(window)
        return bool(info) and info[1] == "IsViewable"

    def outer_rect(self, window):
        """A managed window's rectangle with the frame that the window manager put round it."""
        info = self.window_info(window)
        if not info:
            return None
        extents = self.list_property(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
        left, right, top, bottom = extents
        rect = info[0]
        return Rect(rect.x - left, rect.y - top, rect.width + left + right,
                    rect.height + top + bottom)

    def size_limits(self, window):
        """The smallest and largest size a window asks for, as (width, height), or None."""
        hints = self.property_of(window, "WM_NORMAL_HINTS") or ""

        def limit(which):
            found = re.search(which + r" size: (\d+) by (\d+)", hints)
            return (int(found.group(1)), int(found.group(2))) if found else None

        return limit("minimum"), limit("maximum")

    # -- which windows there are -----------------------------------------------------------

    def stacking(self):
        """The managed windows, bottom to top."""
        return self.list_property("root", "_NET_CLIENT_LIST_STACKING")

    def clients_of(self, pid):
        return [window for window in self.list_property("root", "_NET_CLIENT_LIST")
                if self.list_property(window, "_NET_WM_PID") == [pid]]

    def windows_of(self, pid):
        """The mapped windows of a process, whatever the window manager knows of them (a
        pop-up that bypasses it is no client of it)."""
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid))
        return [int(line) for line in found.split()]

    def has_title(self, window, title):
        names = (self.property_of(window, "_NET_WM_NAME"), self.property_of(window, "WM_NAME"))
        return f'"{title}"' in names

    def window_named(self, title):
        """The managed window with this title, or None."""
        return next((window for window in self.list_property("root", "_NET_CLIENT_LIST")
                     if self.has_title(window, title)), None)

    def tree(self):
        return parse_tree(self.run("xwininfo", "-root", "-tree"))

    def popup_windows(self, wm_class):
        """(id, rectangle) of the pop-up menus that programs of this class show now: their
        override-redirect windows that are mapped, tooltips and tool windows (the month beside
        the card) aside."""
        menus = []
        for window in self.tree():
            if window.wm_class != wm_class:
                continue
            info = self.window_info(window.id)
            kinds = self.list_property(window.id, "_NET_WM_WINDOW_TYPE")
            if info and info[1] == "IsViewable" and info[2] and \
                    not {"_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_UTILITY"} & set(kinds):
                menus.append((window.id, info[0]))
        return menus

    def popup_menus(self, wm_class):
        """Rectangles of the pop-up menus that programs of this class show now."""
        return [rect for _, rect in self.popup_windows(wm_class)]

    # -- the screen and the input ----------------------------------------------------------

    def screenshot(self):
        ppm = self.run("import", "-window", "root", "-depth", "8", "ppm:-", binary=True)
        try:
            return Screenshot(ppm)
        except ValueError as error:
            raise DesktopError(str(error)) from error

    def xrandr(self, *args):
        result = subprocess.run(["xrandr", *args], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=TOOL_TIMEOUT)
        if result.returncode != 0:
            raise DesktopError(f"xrandr {' '.join(args)}: {result.stderr.decode().strip()}")

    def xdotool(self, *args):
        self.run("xdotool", *[str(arg) for arg in args])

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def drag(self, start, delta, steps=4):
        """A left-button drag from start by delta, in a few moves as a hand would make it."""
        x, y = start
        moves = []
        for step in range(1, steps + 1):
            moves += ["mousemove", x + delta[0] * step // steps, y + delta[1] * step // steps]
        self.xdotool("mousemove", x, y, "mousedown", 1, *moves, "mouseup", 1)
