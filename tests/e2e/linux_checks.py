#!/usr/bin/env python3
"""End-to-end checks of the real morvane program, each on an X desktop of its own.

    linux_checks.py --program PATH [--artifacts DIR] CHECK
    linux_checks.py --list

Each step prints "ok" or "FAIL" with its name. The exit code is 0 when every step passed,
1 when one failed or the desktop could not be set up (the screen is then saved as
DIR/CHECK.png and the program's output printed) and 77 when the check could not be made on
this machine.
"""

import sys

from card_look import LARGER_SCREEN
from driver import driver_main, run
from geometry import Rect
from linux_menu_checks import (RIGHT_CLICKS, SETTINGS_PLACES, check_exit_from_menu,
                               check_right_click_on_card, check_settings_place,
                               check_settings_title_bar, check_settings_window, check_tray_menu)
from linux_mouse_checks import check_drag, check_month_window, check_month_window_at_twice
from linux_screen_checks import (HIGH_DPI_SCREEN, HIGH_DPI_WAYS, MIXED_MONITORS,
                                 check_high_dpi, check_moved_to_a_finer_monitor,
                                 check_screen_change)
from linux_stacking_checks import check_show_desktop, check_stacking, check_under_a_maximised_window
from linux_window_checks import (CARD_PLACES, check_colours, check_first_second,
                                 check_place_and_size, check_second_start, check_session_restart,
                                 check_window_state)

# The sessions that the checks of input on the card and of its place among the desktop's own
# windows run under; the others run under the first.
SESSIONS = ("openbox", "xfce")

# name: (check, the desktop's options, case)
CHECKS = {
    **{f"place_and_size.{case}": (check_place_and_size, desktop, case)
       for case, (desktop, _) in CARD_PLACES.items()},
    "window_state": (check_window_state, {}, None),
    "first_second": (check_first_second, {}, None),
    "colours": (check_colours, {}, None),
    "stacking": (check_stacking, {}, None),
    **{f"under_a_maximised_window.{session}": (check_under_a_maximised_window,
                                               {"session": session}, None)
       for session in SESSIONS},
    **{f"show_desktop.{session}": (check_show_desktop, {"session": session}, None)
       for session in SESSIONS},
    "tray_menu": (check_tray_menu, {}, None),
    "settings_window": (check_settings_window, {}, None),
    "exit_from_menu": (check_exit_from_menu, {}, None),
    "settings_title_bar.xfce": (check_settings_title_bar, {"session": "xfce"}, None),
    **{f"settings_place.{case}": (check_settings_place, desktop, case)
       for case, (desktop, _) in SETTINGS_PLACES.items()},
    "screen_change": (check_screen_change,
                      {"screen": LARGER_SCREEN, "monitors": [Rect(0, 0, *LARGER_SCREEN)]}, None),
    "second_start": (check_second_start, {}, None),
    **{f"high_dpi.{way}": (check_high_dpi, {"screen": HIGH_DPI_SCREEN}, way)
       for way in HIGH_DPI_WAYS},
    "high_dpi.moved_to_a_finer_monitor": (check_moved_to_a_finer_monitor, MIXED_MONITORS, None),
    "session_restart": (check_session_restart, {"session": "xfce", "session_manager": True,
                                                "tray_host": False}, None),
    **{f"drag.{session}": (check_drag, {"session": session}, None) for session in SESSIONS},
    **{f"month_window.{session}": (check_month_window, {"session": session}, None)
       for session in SESSIONS},
    "high_dpi.month_window": (check_month_window_at_twice, {"screen": HIGH_DPI_SCREEN}, None),
    **{f"right_click_on_card.{case}.{session}":
       (check_right_click_on_card, {"tray_host": with_tray, "session": session}, case)
       for case, (with_tray, _) in RIGHT_CLICKS.items() for session in SESSIONS},
}


def run_check(name, program, artifacts):
    check, desktop_options, case = CHECKS[name]
    return run(name, desktop_options,
               lambda desktop, steps: check(desktop, steps, program, *([case] if case else [])),
               artifacts)


def main():
    return driver_main(__doc__, CHECKS, run_check, {"program": "the morvane executable"},
                       "morvane-e2e-artifacts")


if __name__ == "__main__":
    sys.exit(main())
