"""The sessions that the checks' desktops run: the window manager and what comes with it."""

from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent


@dataclass(frozen=True)
class Session:
    """What makes a desktop besides the X server: the window manager, the programs started
    once it manages windows, the notification area's program and window class, and the
    session manager that can start the window manager instead (with its configuration)."""
    window_manager: tuple
    programs: tuple = ()
    tray_host: tuple = ("tint2", "Tint2")
    session_bus: bool = False
    session_manager: tuple = ()

    def tools(self):
        return (self.window_manager[0], *(argv[0] for argv in self.programs), self.tray_host[0],
                *(("dbus-daemon",) if self.session_bus else ()), *self.session_manager[:1])


SESSIONS = {
    "openbox": Session(("openbox", "--sm-disable")),
    # XFCE as a new user gets it: xfwm4 with its compositor, the settings daemon, xfdesktop's
    # own full-screen desktop window over the root (which wants the clicks on the desktop),
    # and the panel with its default plugins, the notification area among them. They read
    # their settings from xfconf over a session bus, and xfwm4 ends at once without one.
    "xfce": Session(("xfwm4",), (("xfsettingsd",), ("xfdesktop",)),
                    tray_host=("xfce4-panel", "Xfce4-panel"), session_bus=True,
                    session_manager=("xfce4-session", HERE / "xfce4-session.xml")),
}
