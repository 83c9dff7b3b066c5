"""The program's icon in the notification area and the menu it opens, on either platform."""

MENU_OFFSET = (3, 3)  # of the pop-up menu's top-left corner from the cursor
MENU_ITEMS = ("设置", "关于", "退出")


def icon_band(rgb):
    """The red-orange band at the top of the program's icon."""
    return rgb[0] > 160 and rgb[1] < 140 and rgb[2] < 110


def drawn_tray_icons(desktop, wm_class):
    """The icons of programs of this class in the notification area that are drawn there. An
    icon is docked before it is drawn, and a click that comes in between can be lost."""
    icons = desktop.tray_icons(wm_class)
    shot = desktop.screenshot() if icons else None
    return [icon for icon in icons if shot.count(icon.rect, icon_band) > 0]
