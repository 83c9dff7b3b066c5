#!/usr/bin/env python3
"""End-to-end checks of the real morvane.exe under Wine, each on an X desktop (Xvfb, or Xorg's
dummy driver where the display changes; openbox, tint2) and a Wine of its own.

    wine_checks.py --program morvane.exe --helper tray_helper.exe [--artifacts DIR] CHECK
    wine_checks.py --list

The program runs from a folder of its own, as unpacked from the zip, with set.ini beside it.
Each step prints "ok" or "FAIL"; the exit code is 0 when all passed, 1 when one failed or the
desktop could not be set up (the screen is then saved as DIR/CHECK.png) and 77 when the check
cannot be made here. Every check also saves the screen once the card is painted, as
DIR/CHECK-card.png, to be looked at.
"""

import sys

from card_look import LARGER_SCREEN
from driver import driver_main, run
from geometry import Rect
from wine_card import WineCard
from wine_card_checks import (SCREEN_AT_TWICE, TWICE, check_card,
                              check_card_at_twice_the_resolution, check_display_change,
                              check_drag, check_exit_request, check_shell_restart)
from wine_desktop_card import CardInAWineDesktop
from wine_month_checks import check_month_window, check_month_window_past_the_menu
from wine_settings_checks import check_held_set_ini, check_read_only_set_ini, check_settings_save
from wine_stacking_checks import check_stacking_in_a_wine_desktop

# Each check with its desktop (the screen's size, its monitors on an X server whose display can
# change, a panel that keeps its room) and its card (the screen's resolution for Wine, and the
# card's kind when it is not a plain WineCard).
CHECKS = {
    "card": (check_card, {}, {}),
    "settings_save": (check_settings_save, {}, {}),
    "shell_restart": (check_shell_restart, {}, {}),
    "read_only_set_ini": (check_read_only_set_ini, {}, {}),
    "held_set_ini": (check_held_set_ini, {}, {}),
    "exit_request": (check_exit_request, {}, {}),
    "drag": (check_drag, {}, {}),
    "month_window": (check_month_window, {}, {}),
    # A panel that keeps its room, as Windows' task bar does, so that the month window beside
    # the card leaves the icon uncovered.
    "month_window_past_the_menu": (check_month_window_past_the_menu, {"top_panel": True}, {}),
    "card_at_192_dpi": (check_card_at_twice_the_resolution, {"screen": SCREEN_AT_TWICE},
                        {"dpi": TWICE}),
    "display_change": (check_display_change,
                       {"screen": LARGER_SCREEN, "monitors": [Rect(0, 0, *LARGER_SCREEN)]}, {}),
    "stacking_in_a_wine_desktop": (check_stacking_in_a_wine_desktop, {},
                                   {"kind": CardInAWineDesktop}),
}


def run_check(name, program, helper, artifacts):
    check, desktop_options, card_options = CHECKS[name]
    kind = card_options.get("kind", WineCard)

    def on_desktop(desktop, steps):
        card = kind(desktop, steps, program, helper, artifacts, name, card_options.get("dpi"))
        check(card, desktop, steps)

    return run(name, desktop_options, on_desktop, artifacts)


def main():
    return driver_main(__doc__, CHECKS, run_check,
                       {"program": "morvane.exe", "helper": "tray_helper.exe"},
                       "morvane-wine-e2e-artifacts")


if __name__ == "__main__":
    sys.exit(main())
