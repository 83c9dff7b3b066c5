"""Wayland compositors of Debian 12, each started by the check itself: sway headless, and sway,
KWin and mutter nested on an Xvfb of their own. Each runs in a scratch folder with its own
XDG_RUNTIME_DIR, Wayland socket, session bus and XWayland display.

Input and screenshots take one path per compositor, the compositor's own: sway headless is
driven through its IPC (`swaymsg seat - cursor`) and pictured with grim; a nested compositor
takes the pointer of its Xvfb (xdotool there) as its own input, and its Xvfb's root shows what
it draws. XTEST inside XWayland would move only XWayland's pointer and leave the compositor's
behind.

    compositors.py --probe    one line: which compositors start here, and why the others not

When the check runs as root, the whole session (bus, compositor, programs) runs as nobody:
sway refuses to run as root, and a session bus lets in only the uid that started it.
"""

import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from pixels import Screenshot  # noqa: E402
from polling import poll  # noqa: E402
from processes import Processes  # noqa: E402
from steps import Skip  # noqa: E402
from x_tools import DesktopError, XTools  # noqa: E402

HERE = Path(__file__).resolve().parent
SCREEN = (1280, 800)
BACKGROUND = (0x3A, 0x6E, 0xA5)  # sway's and the nested Xvfb's; no colour of the card
START_TIMEOUT = 20  # seconds for a compositor, its XWayland or a bus to come up
TOOL_TIMEOUT = 10
POINTER_STEP = 40  # the longest step of the pointer on a nested compositor, in its pixels
UNPRIVILEGED = "nobody"

_PR_SET_CHILD_SUBREAPER = 36


def _children():
    """The processes whose parent is this one."""
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and int(
                    (entry / "stat").read_text().rsplit(")", 1)[1].split()[1]) == os.getpid():
                found.append(int(entry.name))
        except (OSError, ValueError, IndexError):
            continue
    return found


def _end_orphans():
    """Ends what the session's programs left running when they ended: sway starts XWayland and
    swaybg through processes of their own that outlive it. Orphans come to this process, the
    subreaper of everything it starts; XWayland is given the time to take its socket away."""
    for _ in range(10):
        orphans = _children()
        if not orphans:
            return
        for pid in orphans:
            os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 2
        while orphans and time.monotonic() < deadline:
            orphans = [pid for pid in orphans if os.waitpid(pid, os.WNOHANG) == (0, 0)]
            time.sleep(0.02)
        for pid in orphans:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)


class CompositorUnavailable(Skip):
    """The compositor does not start on this machine: its checks are not run."""


def _session_user():
    """(uid, gid) that the session runs as: our own, or nobody's for root."""
    if os.geteuid() != 0:
        return os.getuid(), os.getgid()
    import pwd
    entry = pwd.getpwnam(UNPRIVILEGED)
    return entry.pw_uid, entry.pw_gid


class Compositor(XTools):
    """One compositor with its session; programs started through spawn() are its clients,
    native on Wayland or through its XWayland, whose windows the X tools look at."""

    name = ""
    tools = ()
    nested = False
    has_pointer = True  # an input device whose pointer the checks move
    has_show_desktop = True  # a way to show the desktop, all windows out of its way
    has_layer_shell = True

    def __init__(self, screen=SCREEN, scale=1):
        missing = [tool for tool in (*self.tools, "dbus-daemon", "wayland-info")
                   if not shutil.which(tool)]
        if missing:
            raise CompositorUnavailable("missing tools: " + " ".join(missing) +
                                     " (scripts/packages.sh lists the packages that bring them)")
        self.screen = screen
        self.scale = scale
        self.uid, self.gid = _session_user()
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_CHILD_SUBREAPER, 1)
        self._scratch = tempfile.TemporaryDirectory(prefix=f"morvane-{self.name}-")
        self.home = Path(self._scratch.name)
        os.chmod(self.home, 0o755)
        self.config_home = self.home / "config"
        self.runtime_dir = self.home / "runtime"
        for folder in (self.config_home, self.runtime_dir):
            folder.mkdir(mode=0o700)
            os.chown(folder, self.uid, self.gid)
        os.chown(self.home, self.uid, self.gid)
        self._processes = Processes(
            self.home, (self.uid, self.gid) if (self.uid, self.gid) != (os.getuid(), os.getgid())
            else None)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.config_home),
            "XDG_RUNTIME_DIR": str(self.runtime_dir),
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "1",
        }
        self.compositor = None

    # -- lifetime --------------------------------------------------------------------------

    def __enter__(self):
        try:
            if self.nested:
                self._start_xvfb()
            self._start_session_bus()
            self.compositor = self._start()
            socket = poll(self._wayland_socket, START_TIMEOUT)
            if not socket:
                raise CompositorUnavailable(f"{self.name} did not come up: {self._complaint()}")
            self.env["WAYLAND_DISPLAY"] = socket
            display = poll(self._xwayland_display, START_TIMEOUT)
            if not display:
                raise CompositorUnavailable(f"{self.name}'s XWayland did not come up")
            self.env["DISPLAY"] = display
            self._settle()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self._processes.stop_all()
        _end_orphans()
        self._scratch.cleanup()

    def own_copy(self, program):
        """A copy of a program in the session's folder, which the session's user can run
        wherever the build lies (a folder of root's alone, say)."""
        copy = self.home / Path(program).name
        if not copy.exists():
            shutil.copy(program, copy)
        return copy

    def spawn(self, name, argv, extra_env=None, pass_fds=()):
        """Starts a process of the session; its output goes to a log."""
        return self._processes.spawn(name, argv, {**self.env, **(extra_env or {})}, pass_fds)

    def log_of(self, name):
        return self._processes.log_of(name)

    def run(self, *argv, binary=False, extra_env=None, stdin=b""):
        output = self._processes.run(argv, {**self.env, **(extra_env or {})}, TOOL_TIMEOUT, stdin)
        return output if binary else output.decode(errors="replace")

    def _complaint(self):
        lines = [line for line in self.log_of(self.name).splitlines() if line.strip()]
        return lines[-1].strip() if lines else "it said nothing"

    def _start_xvfb(self):
        width, height = self.screen
        number = self._processes.spawn_for_line("Xvfb", lambda fd: [
            "Xvfb", "-screen", "0", f"{width}x{height}x24", "-dpi", "96", "-displayfd", str(fd),
            "-nolisten", "tcp", "-noreset"], self.env, START_TIMEOUT)
        if not number.isdigit():
            raise DesktopError("Xvfb did not start")
        self.host_display = ":" + number
        self.host_run("xsetroot", "-solid", "#%02x%02x%02x" % BACKGROUND)

    def host_run(self, *argv, binary=False):
        """A tool on the Xvfb that the compositor is nested on."""
        return self.run(*argv, binary=binary, extra_env={"DISPLAY": self.host_display})

    def _start_session_bus(self):
        address = self._processes.spawn_for_line("dbus-daemon", lambda fd: [
            "dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={fd}"],
            self.env, START_TIMEOUT)
        if not address:
            raise DesktopError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _wayland_socket(self):
        """The socket that the compositor listens on: the only one in its runtime folder."""
        if self.compositor.poll() is not None:
            raise CompositorUnavailable(f"{self.name} ended at once: {self._complaint()}")
        return next((path.name for path in self.runtime_dir.glob("wayland-*")
                     if path.is_socket()), None)

    def _xwayland_display(self):
        """The display of the XWayland that the compositor started, from its command line,
        with the authority file that it asks of its clients, if any."""
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                argv = [arg.decode() for arg in (entry / "cmdline").read_bytes().split(b"\0")]
                parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError, UnicodeDecodeError):
                continue
            if parent != self.compositor.pid or not argv[0].endswith("Xwayland"):
                continue
            if "-auth" in argv:
                self.env["XAUTHORITY"] = argv[argv.index("-auth") + 1]
            return next((arg for arg in argv[1:] if re.fullmatch(r":\d+", arg)), None)
        return None

    def _settle(self):
        """Waits until the compositor takes clients."""

    def globals(self):
        """The interfaces that the compositor offers, as wayland-info lists them."""
        return set(re.findall(r"interface: '(\w+)'", self.run("wayland-info")))

    # -- what the checks use ---------------------------------------------------------------

    def screenshot(self):
        return Screenshot(self.host_run("import", "-window", "root", "-depth", "8", "ppm:-",
                                        binary=True))

    def move_pointer(self, x, y):
        """Moves the compositor's pointer to (x, y) of the desktop, in layout pixels, as a mouse
        moves it: in steps from where it is. A nested mutter passes on no jump of the pointer
        within a window, and takes no long step."""
        now = re.match(r"x:(-?\d+) y:(-?\d+)", self.host_run("xdotool", "getmouselocation"))
        if not now:
            raise DesktopError("xdotool cannot tell where the pointer is")
        dx, dy = x * self.scale - int(now[1]), y * self.scale - int(now[2])
        steps = max(1, (max(abs(dx), abs(dy)) + POINTER_STEP - 1) // POINTER_STEP)
        done_x = done_y = 0
        for step in range(1, steps + 1):
            step_x, step_y = dx * step // steps - done_x, dy * step // steps - done_y
            self.host_run("xdotool", "mousemove_relative", "--", str(step_x), str(step_y))
            done_x, done_y = done_x + step_x, done_y + step_y

    def press(self, button=1):
        self.host_run("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.host_run("xdotool", "mouseup", str(button))

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.press(button)
        self.release(button)

    def xwayland_pixels_per_layout_pixel(self):
        """How many of XWayland's pixels a layout pixel is: the compositor scales X windows
        with the rest (sway, KWin) or leaves them at the screen's own pixels (mutter)."""
        return 1

    def place_window(self, title, geometry):
        """Puts a window of this title where it asked to be (WxH+X+Y), on a compositor that
        tiles; before and once it is open."""

    def listed_windows(self, pid):
        """The windows of this process that a task list shows: those that XWayland's window
        manager lists without a request to leave them out."""
        return [window for window in self.clients_of(pid)
                if "_NET_WM_STATE_SKIP_TASKBAR" not in self.list_property(window, "_NET_WM_STATE")]

    def show_desktop(self, shown):
        """Shows the desktop, or the windows again, as XWayland's window manager is asked."""
        self.run("wmctrl", "-k", "on" if shown else "off")

    def switch_workspace(self):
        """Shows the second workspace, through XWayland's window manager; whether it shows."""
        self.run("wmctrl", "-s", "1")
        return bool(poll(lambda: any(line.split()[1] == "*" for line in
                                     self.run("wmctrl", "-d").splitlines()[1:2]), 5))


class Sway(Compositor):
    """Headless sway has no input device, and so no pointer."""
    name = "sway"
    tools = ("sway", "swaymsg", "grim", "xprop")
    backend = "headless"
    has_pointer = False
    has_show_desktop = False

    def _start(self):
        width, height = self.screen
        config = self.home / "sway.conf"
        # No bar: the card's margins count from the output's edges, with nothing between.
        config.write_text(
            f"output * mode {width}x{height} scale {self.scale} bg "
            "#%02x%02x%02x solid_color\n" % BACKGROUND +
            "xwayland force\n"
            "default_border none\n"
            "default_floating_border none\n"
            f"exec printf '%s %s' \"$SWAYSOCK\" \"$DISPLAY\" > {self.home}/session\n")
        env = {"WLR_BACKENDS": self.backend, "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman", "WAYLAND_DISPLAY": ""}
        if self.nested:
            env["DISPLAY"] = self.host_display
        return self.spawn(self.name, ["sway", "-c", str(config)], env)

    def _told(self):
        """The IPC socket and the XWayland display, as sway tells its own programs."""
        told = self.home / "session"
        return told.read_text().split() if told.exists() else []

    # wlroots starts XWayland apart from sway, as no child of it.
    def _xwayland_display(self):
        told = self._told()
        return told[1] if len(told) == 2 else None

    def _settle(self):
        self.env["SWAYSOCK"] = self._told()[0]

    def swaymsg(self, *arguments):
        return self.run("swaymsg", *arguments)

    def place_window(self, title, geometry):
        width, height, x, y = (int(part) for part in geometry.replace("+", "x").split("x"))
        self.swaymsg(f'for_window [title="{title}"] floating enable, resize set {width} {height}')
        self.swaymsg(f'[title="{title}"] move absolute position {x} {y}')

    def start_bar(self):
        """swaybar along the top, with its notification area (a host of StatusNotifierItems on
        the session bus)."""
        self.swaymsg("bar", "morvane", "position", "top")
        if not poll(lambda: self.screenshot().pixel(SCREEN[0] // 2, 2) != BACKGROUND,
                    START_TIMEOUT):
            raise DesktopError("swaybar did not come up")

    def listed_windows(self, pid):
        """sway's window tree is its task list, for native and XWayland windows alike."""
        def nodes(node):
            yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from nodes(child)

        tree = json.loads(self.swaymsg("-t", "get_tree", "-r") or "{}")
        return [node.get("name") for node in nodes(tree) if node.get("pid") == pid]

    def switch_workspace(self):
        self.swaymsg("workspace", "2")
        workspaces = json.loads(self.swaymsg("-t", "get_workspaces", "-r") or "[]")
        return any(space.get("focused") and space.get("name") == "2" for space in workspaces)

    def screenshot(self):
        return Screenshot(self.run("grim", "-t", "ppm", "-", binary=True))

    def move_pointer(self, x, y):
        self.swaymsg("seat", "-", "cursor", "set", str(x), str(y))

    def press(self, button=1):
        self.swaymsg("seat", "-", "cursor", "press", f"button{button}")

    def release(self, button=1):
        self.swaymsg("seat", "-", "cursor", "release", f"button{button}")


class SwayOnXvfb(Sway):
    """sway's X11 backend: one window on the Xvfb, whose pointer is sway's."""
    name = "sway_on_xvfb"
    tools = ("sway", "swaymsg", "Xvfb", "xdotool", "import", "xsetroot", "xprop")
    backend = "x11"
    nested = True
    has_pointer = True

    screenshot = Compositor.screenshot
    move_pointer = Compositor.move_pointer
    press = Compositor.press
    release = Compositor.release


class KWin(Compositor):
    """KWin's own Wayland session nested on the Xvfb. The installed binary carries a file
    capability, which stops its exec where root's capabilities are bounded (as in a container):
    a copy carries none."""
    name = "kwin"
    tools = ("kwin_wayland", "Xvfb", "xdotool", "import", "xsetroot", "xprop", "wmctrl")
    nested = True

    def _start(self):
        # Two workspaces, where KWin's own default is one.
        (self.config_home / "kwinrc").write_text("[Desktops]\nNumber=2\nRows=1\n")
        os.chown(self.config_home / "kwinrc", self.uid, self.gid)
        binary = self.home / "kwin_wayland"
        shutil.copy(shutil.which("kwin_wayland"), binary)
        width, height = self.screen
        return self.spawn(self.name, [
            str(binary), "--x11-display", self.host_display, "--xwayland",
            "--socket", "wayland-morvane", "--width", str(width // self.scale),
            "--height", str(height // self.scale), "--scale", str(self.scale)],
            {"DISPLAY": self.host_display})


class Mutter(Compositor):
    """GNOME's compositor nested on the Xvfb, its one monitor the size of the Xvfb's."""
    name = "mutter"
    has_layer_shell = False
    tools = ("mutter", "Xvfb", "xdotool", "import", "xsetroot", "xprop", "wmctrl", "xrdb")
    nested = True

    def _start(self):
        width, height = self.screen
        return self.spawn(self.name, [
            "mutter", "--nested", "--wayland-display", "wayland-morvane"],
            {"DISPLAY": self.host_display,
             "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{width}x{height}",
             "MUTTER_DEBUG_DUMMY_MONITOR_SCALES": str(self.scale)})

    def xwayland_pixels_per_layout_pixel(self):
        return self.scale

    # mutter lays out X windows in the monitor's own pixels and scales none of them: at 200 %
    # GNOME's settings daemon tells X programs the resolution through Xft.dpi, as here.
    def _settle(self):
        if self.scale != 1:
            self.run("xrdb", "-merge", stdin=f"Xft.dpi: {96 * self.scale}\n".encode())


COMPOSITORS = {kind.name: kind for kind in (Sway, SwayOnXvfb, KWin, Mutter)}


def why_not(kind):
    """Why this compositor cannot start here, or None when it starts."""
    try:
        with kind():
            return None
    except (CompositorUnavailable, DesktopError) as reason:
        return str(reason)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", action="store_true", required=True)
    parser.parse_args()
    said = []
    for name, kind in COMPOSITORS.items():
        reason = why_not(kind)
        said.append(f"{name}: " + ("ran" if reason is None else f"not run, since {reason}"))
    print("Wayland under " + "; ".join(said))


if __name__ == "__main__":
    sys.exit(main())
