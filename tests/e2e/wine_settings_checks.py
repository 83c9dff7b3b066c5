"""Checks of morvane.exe's settings window under Wine and of set.ini beside the program: a
save, a read-only file and a file that another program holds."""

import time

from card_look import COLOUR_FIXTURE, SETTINGS_RECT, TICK, colour_problems, on_card, write_set_ini
from pixels import near
from polling import WAIT, poll, until_clear

SAVE_BUTTON_TABS = 9  # from the first picker, where the focus starts, to 保存设置
SAVE_FAILED_TITLE = "保存设置"
MAROON = (128, 0, 0)  # the colour after black in a picker's list

# set.ini as a save writes it, from no file, with the frame colour changed to maroon.
SAVED_AFTER_PICKING = ("[颜色配置]\r\n边框颜色=128\r\n公历年月背景=0\r\n公历年月字体颜色=16777215\r\n"
                       "农历年月背景=0\r\n农历年月字体颜色=16777215\r\n日星期时间背景=16777215\r\n"
                       "日字体颜色=0\r\n星期字体颜色=0\r\n时间字体颜色=255\r\n")


def press_save(desktop):
    """保存设置 through the keyboard, along the window's tab order."""
    desktop.xdotool("key", *(["Tab"] * SAVE_BUTTON_TABS), "space")


def check_settings_save(card, desktop, steps):
    card.wait_painted(steps)
    card.expect_menu_offset(steps, *card.open_menu(steps))
    card.press_in_menu("Escape")
    steps.require(bool(poll(lambda: not card.menu(), WAIT)), "Escape closes the menu")
    settings = card.settings_for_keys(steps)
    outer = desktop.outer_rect(settings)
    steps.expect(outer == SETTINGS_RECT, f"its outer rectangle is {SETTINGS_RECT.as_tuple()}",
                 f"it is {outer.as_tuple()}")
    # Down steps the first picker's colour from black to the next one.
    desktop.xdotool("key", "Down")
    press_save(desktop)
    steps.expect(bool(poll(lambda: card.set_ini().exists() and
                           card.set_ini().read_bytes().decode("gbk") == SAVED_AFTER_PICKING,
                           WAIT)),
                 "保存设置 writes all nine colours to set.ini, in GBK and in order",
                 card.set_ini().read_bytes().decode("gbk", "replace")
                 if card.set_ini().exists() else "no set.ini")
    frame = on_card(card.rect(), (1, 1))
    steps.expect(bool(poll(lambda: near(MAROON, 8)(desktop.screenshot().pixel(*frame)), 2.0)),
                 "the card shows the saved frame colour within a second or so")
    card.end(steps)


def check_read_only_set_ini(card, desktop, steps):
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    before = card.set_ini().read_bytes()
    card.set_ini().chmod(0o444)
    card.settings_for_keys(steps)
    press_save(desktop)
    box = poll(lambda: desktop.window_named(SAVE_FAILED_TITLE), WAIT)
    steps.expect(bool(box), f'保存设置 shows a message box titled "{SAVE_FAILED_TITLE}"')
    steps.expect(card.set_ini().read_bytes() == before, "set.ini stays as it was")
    if box:
        desktop.xdotool("windowactivate", "--sync", box)
        desktop.xdotool("key", "Return")
        steps.expect(bool(poll(lambda: not desktop.window_named(SAVE_FAILED_TITLE), WAIT)),
                     "OK closes it")
    card.end(steps)


def windows_path(path):
    """A path of this machine as Wine's programs name it, through the drive of the root."""
    return "Z:" + str(path).replace("/", "\\")


def check_held_set_ini(card, desktop, steps):
    """Another program holds set.ini shared with nobody: the card keeps the colours it last
    read, tick after tick, and shows the defaults once the file is gone."""
    write_set_ini(card.set_ini(), COLOUR_FIXTURE)
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.require(not problems, "the colours of set.ini show", "; ".join(problems))
    marker = card.set_ini().with_name("held")
    holder = desktop.spawn("holder", card.wine.command(
        [card.helper, "hold", windows_path(card.set_ini()), windows_path(marker)]), card.wine.env)
    steps.require(bool(poll(marker.exists, WAIT * 4)), "another program holds set.ini",
                  f"exit code {holder.poll()}")
    seen = set()
    watched_until = time.monotonic() + 3 * TICK
    while time.monotonic() < watched_until:
        seen.update(colour_problems(desktop.screenshot(), card.rect(), 3))
    steps.expect(not seen, "while it is held, the card keeps showing them for three ticks",
                 "; ".join(sorted(seen)))
    marker.unlink()
    steps.require(holder.wait(timeout=WAIT * 4) == 0, "the other program lets it go")
    card.set_ini().unlink()
    problems = until_clear(lambda: colour_problems(desktop.screenshot(), card.rect(), 2))
    steps.expect(not problems, "once set.ini is gone, the card shows the defaults",
                 "; ".join(problems))
    card.end(steps)
