"""A private X desktop for driving the real card: an X server (Xvfb, or Xorg with its dummy
driver where monitors must be set up), a session (openbox, or XFCE's window manager, desktop
and settings daemon) and optionally a notification area (tint2, or XFCE's panel), looked at
with the X tools of x_tools.

Everything started here is stopped when the Desktop closes, and also when this process dies
by a signal it cannot catch: each child is told to end with its parent.
"""

import os
import shutil
import socket
import subprocess
import tempfile
import time
from pathlib import Path

from geometry import Rect
from polling import poll
from processes import Processes
from sessions import SESSIONS
from x_tools import TOOL_TIMEOUT, DesktopError, XTools, descendants

HERE = Path(__file__).resolve().parent
TINT2_CONFIG = HERE / "tint2rc"
# A colour that nothing on the card or on tint2 uses, so that a pixel of the bare desktop is
# never mistaken for one of theirs.
DESKTOP_COLOUR = (0x3A, 0x6E, 0xA5)
TOOLS = ("xsetroot", "xprop", "xwininfo", "xdotool", "import", "wmctrl", "xmessage", "xrandr")
# Xvfb's one monitor has a fixed size and place. Xorg's dummy driver lets xrandr change the
# screen's size and set up monitors, as on a real machine.
XORG_DUMMY_CONFIG = HERE / "xorg-dummy.conf"
# The server itself: Debian's /usr/bin/Xorg goes through Xorg.wrap where xserver-xorg-legacy is
# installed, which lets only a user at the console start it, or else starts it with root's
# rights, and with those it takes no configuration file of ours. The dummy driver needs none.
XORG = "/usr/lib/xorg/Xorg" if os.access("/usr/lib/xorg/Xorg", os.X_OK) else "Xorg"
DUMMY_OUTPUT = "DUMMY0"
PANEL_HEIGHT = 30  # tint2rc's
START_TIMEOUT = 10  # seconds for a server, window manager, panel or window to come up



class Desktop(XTools):
    """One X server of its own with a session of SESSIONS and, when tray_host, its
    notification area."""

    def __init__(self, screen=(1024, 768), tray_host=True, session="openbox", top_panel=False,
                 monitors=None, session_manager=False):
        """top_panel: tint2 along the whole top edge, keeping its height from the work area,
        as XFCE's and GNOME's panels do; else a panel in the top left corner that keeps
        nothing. monitors: the primary monitor's rectangle and those of any others, on an X server
        whose screen size and monitors xrandr can change later; else one fixed monitor.
        session_manager: the session's manager starts the window manager, and the programs
        started through program_env() join the session."""
        self.session_name = session
        self.session = SESSIONS[session]
        self._with_session_manager = session_manager
        if session_manager and not self.session.session_manager:
            raise DesktopError(f"{session} has no session manager here")
        self._server = XORG if monitors else "Xvfb"
        self._monitors = monitors
        self._added_monitors = []
        missing = [tool for tool in (*TOOLS, *self.session.tools(), self._server)
                   if not shutil.which(tool)]
        if missing:
            raise DesktopError("missing tools: " + " ".join(missing) +
                               " (scripts/packages.sh lists the packages that bring them)")
        self.screen = screen
        self.tray_host = tray_host
        self.top_panel = top_panel
        self._closers = []
        self._scratch = tempfile.TemporaryDirectory(prefix="morvane-e2e-")
        self.home = Path(self._scratch.name)
        self._processes = Processes(self.home)
        self.config_home = self.home / "config"
        runtime_dir = self.home / "runtime"
        runtime_dir.mkdir(mode=0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.config_home),
            "XDG_RUNTIME_DIR": str(runtime_dir),
            "LANG": "C.UTF-8",
            # No session bus: the tray icon is an XEmbed one, which both notification areas
            # host.
        }
        self._session_env = {}
        self._session_manager_env = {}
        self._session_manager_socket = None

    # -- lifetime --------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start_server()
            if self._monitors:
                self.set_monitors(self.screen, self._monitors[0], self._monitors[1:])
            self.run("xsetroot", "-solid", "#%02x%02x%02x" % DESKTOP_COLOUR)
            self._start_session()
            if self.tray_host:
                self.start_tray_host()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def at_close(self, closer):
        """Has closer() called as the desktop closes, while its X server and session still run:
        what serves programs on its display (a Wine's wineserver) ends with it."""
        self._closers.append(closer)

    def close(self):
        for closer in reversed(self._closers):
            closer()
        self._closers.clear()
        self._processes.stop_all()
        # The session manager leaves its socket behind in the folder that all sessions share.
        if self._session_manager_socket:
            self._session_manager_socket.unlink(missing_ok=True)
        # xfconfd, which the session bus started for xfwm4, writes its settings as it ends.
        for _ in range(50):
            try:
                self._scratch.cleanup()
                return
            except OSError:
                time.sleep(0.1)
        self._scratch.cleanup()

    def _start_server(self):
        width, height = self.screen
        if self._server == XORG:
            # The dummy driver needs no hardware; input comes only from XTEST, as xdotool
            # makes it.
            argv = [XORG, "-config", str(XORG_DUMMY_CONFIG), "-logfile",
                    str(self.home / "Xorg.log"), "-novtswitch", "-sharevts", "-dpi", "96"]
        else:
            argv = ["Xvfb", "-screen", "0", f"{width}x{height}x24", "-dpi", "96"]
        name = Path(self._server).name
        number = self._spawn_for_line(name, lambda fd: argv + [
            "-displayfd", str(fd), "-nolisten", "tcp", "-noreset"])
        if not number.isdigit() and self._server == XORG and os.geteuid() != 0:
            raise DesktopError(
                f"Xorg with its dummy driver, which the checks of monitors need, does not start "
                f"for this user (uid {os.geteuid()}): {self._server_complaint(name)}; run them "
                f"as root, or where Xorg starts for this user")
        if not number.isdigit():
            raise DesktopError(f"{name} did not start")
        self.env["DISPLAY"] = ":" + number

    def _server_complaint(self, name):
        """What the X server said as it ended: the line after Xorg's "Fatal server error", or
        its last line."""
        lines = [line.strip() for line in self.log_of(name).splitlines()]
        lines = [line for line in lines if line and not line.startswith("(EE)")]
        if "Fatal server error:" in lines:
            lines = lines[lines.index("Fatal server error:") + 1:][:1]
        return lines[-1] if lines else "it said nothing"

    def _start_session(self):
        if self.session.session_bus:
            # A session bus for the session's own programs: the program under test has none.
            address = self._spawn_for_line("dbus-daemon", lambda fd: [
                "dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={fd}"])
            if not address:
                raise DesktopError("dbus-daemon did not start")
            self._session_env = {"DBUS_SESSION_BUS_ADDRESS": address, "NO_AT_BRIDGE": "1"}
        if self._with_session_manager:
            self._start_session_manager()
        else:
            manager = self.session.window_manager
            self.spawn(manager[0], list(manager), self._session_env)
        self._wait_until_windows_are_managed()
        for argv in self.session.programs:
            self.spawn(argv[0], list(argv), self._session_env)
        if self.session.programs and not poll(self.desktop_windows, START_TIMEOUT):
            raise DesktopError(f"{self.session_name}'s desktop window did not come up")

    def _start_session_manager(self):
        program, config = self.session.session_manager
        channels = self.config_home / "xfce4" / "xfconf" / "xfce-perchannel-xml"
        channels.mkdir(parents=True)
        shutil.copy(config, channels / config.name)
        # What the machine starts with every session would start here too: hidden, as a user
        # hides an entry, from the session's own autostart folder.
        autostart = self.config_home / "autostart"
        autostart.mkdir()
        for entry in Path("/etc/xdg/autostart").glob("*.desktop"):
            (autostart / entry.name).write_text("[Desktop Entry]\nHidden=true\n")
        manager = self.spawn(program, [program], self._session_env)
        # It listens on a socket named after its process, as libICE names them.
        listening = Path("/tmp/.ICE-unix") / str(manager.pid)
        if not poll(listening.exists, START_TIMEOUT):
            raise DesktopError(f"{program} does not listen on {listening}")
        self._session_manager_socket = listening
        self._session_manager_env = {
            "SESSION_MANAGER": f"unix/{socket.gethostname()}:{listening}"}

    def program_env(self):
        """What a program started on this desktop is given besides the desktop's own
        environment: the session manager's address, when there is one."""
        return dict(self._session_manager_env)

    def session_manager_call(self, method, *arguments):
        """Calls a method of the session manager over the session bus; returns the reply as
        dbus-send prints it."""
        service, path = "org.xfce.SessionManager", "/org/xfce/SessionManager"
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", f"--dest={service}", path,
             f"org.xfce.Session.Manager.{method}", *arguments],
            env={**self.env, **self._session_env}, stdin=subprocess.DEVNULL,
            capture_output=True, timeout=TOOL_TIMEOUT)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else ""

    def desktop_windows(self):
        """The managed windows of the desktop type that are mapped, the card's included."""
        return [window for window in self.list_property("root", "_NET_CLIENT_LIST")
                if "_NET_WM_WINDOW_TYPE_DESKTOP" in
                self.list_property(window, "_NET_WM_WINDOW_TYPE") and self.is_viewable(window)]

    def _spawn_for_line(self, name, argv_for_fd):
        return self._processes.spawn_for_line(name, argv_for_fd, self.env, START_TIMEOUT)

    def _wait_until_windows_are_managed(self):
        """Waits until the window manager manages a window that is mapped. It announces
        itself on the root window before it is ready, and a window mapped in between is never
        shown."""
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            probe = self.spawn("probe", ["xmessage", "-title", "probe", "probe"])
            managed = poll(lambda: self.window_named("probe"), 1.0)
            probe.terminate()
            probe.wait()
            if managed:
                poll(lambda: not self.window_named("probe"), START_TIMEOUT)
                return
        raise DesktopError(f"{self.session.window_manager[0]} did not come up")

    def spawn(self, name, argv, extra_env=None, pass_fds=()):
        """Starts a process that lives as long as the desktop; its output goes to a log."""
        return self._processes.spawn(name, argv, {**self.env, **(extra_env or {})}, pass_fds)

    def log_of(self, name):
        return self._processes.log_of(name)

    def start_tray_host(self):
        program = self.session.tray_host[0]
        if program == "tint2":
            config = TINT2_CONFIG
            if self.top_panel:
                config = self.home / "tint2rc"
                config.write_text(
                    TINT2_CONFIG.read_text()
                    .replace("panel_size = 600 30", f"panel_size = 100% {PANEL_HEIGHT}")
                    .replace("strut_policy = none", "strut_policy = follow_size"))
            self.spawn(program, [program, "-c", str(config)])
        else:
            self.spawn(program, [program], self._session_env)
        if not poll(self.tray_host_windows, START_TIMEOUT):
            raise DesktopError(f"{program} did not come up")
        if self.top_panel and not poll(lambda: self.work_area()[1] == PANEL_HEIGHT,
                                       START_TIMEOUT):
            raise DesktopError(f"the work area does not leave out the panel: {self.work_area()}")

    def work_area(self):
        """The window manager's work area, as (x, y, width, height)."""
        return tuple(self.list_property("root", "_NET_WORKAREA")[:4])

    # -- the notification area -------------------------------------------------------------

    def tray_host_windows(self):
        """The mapped windows of the notification area's program (XFCE's panel has several)."""
        return [window for window in descendants(self.tree())
                if window.wm_class == self.session.tray_host[1] and self.is_viewable(window.id)]

    def tray_icons(self, wm_class):
        """The icons of programs of this class docked in the notification area."""
        return [window for host in self.tray_host_windows()
                for window in descendants(host.children) if window.wm_class == wm_class]

    # -- monitors, on an Xorg desktop ------------------------------------------------------

    def set_screen_size(self, width, height):
        """One monitor that fills a screen of this size."""
        self.set_monitors((width, height), Rect(0, 0, width, height))

    def set_monitors(self, screen, primary, others=()):
        """A screen of this size whose primary monitor is the output's at `primary`, with
        monitors without an output at `others` (as xrandr --setmonitor makes them)."""
        for name in self._added_monitors:
            self.xrandr("--delmonitor", name)
        self._added_monitors = []
        # xrandr grows the screen to hold the output, but shrinks it only when told.
        self.xrandr("--output", DUMMY_OUTPUT, "--primary", "--mode",
                    f"{primary.width}x{primary.height}", "--pos", "0x0")
        self.xrandr("--fb", "%dx%d" % screen)
        # The dummy output stays at the top left; a monitor of its own puts it elsewhere.
        moved = [("*primary", primary, DUMMY_OUTPUT)] if (primary.x, primary.y) != (0, 0) else []
        others = [(f"monitor{number}", rect, "none") for number, rect in enumerate(others)]
        for name, rect, output in moved + others:
            # Sizes in millimetres at 96 dots per inch.
            self.xrandr("--setmonitor", name, f"{rect.width}/{rect.width * 254 // 960}x"
                        f"{rect.height}/{rect.height * 254 // 960}+{rect.x}+{rect.y}", output)
            self._added_monitors.append(name.lstrip("*"))
        self.screen = screen
