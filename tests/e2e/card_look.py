"""What the card looks like on the screen, on either platform: its place, its colours, where
its texts are, and how a check waits until it shows them."""

import os

from geometry import Rect, visible_rect
from pixels import near
from polling import WAIT, poll, until_clear

BLACK, WHITE, RED = (0, 0, 0), (255, 255, 255), (255, 0, 0)
GREEN, BLUE, YELLOW = (0, 255, 0), (0, 0, 255), (255, 255, 0)
DARK_RED = (128, 0, 0)  # the strips' colour before their first repaint, never to be seen

# The card's outer rectangle, 15 pixels from the top and right edges of the primary monitor's
# work area, on the screens that the checks start with or change to.
SMALLER_SCREEN, LARGER_SCREEN = (1024, 768), (1280, 800)
CARD_RECT = Rect(751, 15, 258, 308)  # on the smaller one
CARD_ON_LARGER = Rect(1007, 15, 258, 308)
SETTINGS_TITLE = "设置"
SETTINGS_RECT = Rect(301, 245, 421, 278)  # outer, centred on the smaller screen

# Places on the card, relative to its top-left corner.
FRAME_POINTS = [(0, 0), (2, 150), (128, 1), (257, 307), (255, 200), (128, 306)]
CALENDAR_PANEL = Rect(4, 4, 250, 300)
CALENDAR_POINT = (130, 150)  # on the calendar surface, clear of the frame

# set.ini for the colour check: four colours changed from their defaults.
COLOUR_FIXTURE = {"边框颜色": 255, "公历年月背景": 65280, "农历年月背景": 16711680,
                  "日星期时间背景": 65535}
# Background points of the painted card: what, place, default colour, colour with the fixture.
COLOUR_PROBES = [
    ("frame, top left", (1, 1), BLACK, RED),
    ("frame, bottom right", (256, 306), BLACK, RED),
    ("year and month strip", (6, 8), BLACK, GREEN),
    ("lunar strip", (6, 48), BLACK, BLUE),
    ("day area", (6, 104), WHITE, YELLOW),
]
# Where the default colours put text: what, card area, text colour, fewest pixels of it.
TEXT_AREAS = [
    ("year and month", Rect(14, 4, 236, 40), WHITE, 100),
    ("lunar date", Rect(19, 44, 230, 24), WHITE, 50),
    ("day of the month", Rect(24, 68, 150, 160), BLACK, 1000),
    ("weekday column", Rect(184, 100, 66, 120), BLACK, 200),
    ("clock", Rect(24, 238, 226, 62), RED, 300),
]

TICK = 1.0  # the card's repaint interval
PRE_TICK = 0.9  # a screenshot finished this soon after start cannot show the first repaint


def on_card(card_rect, point):
    return card_rect.x + point[0], card_rect.y + point[1]


def on_card_at_scale(card_rect, area, scale):
    """A card area of layout pixels on the screen, for the card at card_rect."""
    return Rect(card_rect.x + area.x * scale, card_rect.y + area.y * scale, area.width * scale,
                area.height * scale)


def colour_problems(shot, card_rect, column):
    """Probes of COLOUR_PROBES whose pixel is not the colour of the given column (2 default,
    3 fixture)."""
    problems = []
    for probe in COLOUR_PROBES:
        x, y = on_card(card_rect, probe[1])
        if not near(probe[column])(shot.pixel(x, y)):
            problems.append(f"{probe[0]} at ({x}, {y}) is {shot.pixel(x, y)}, "
                            f"not {probe[column]}")
    return problems


def text_problems(shot, card_rect):
    problems = []
    for what, area, colour, fewest in TEXT_AREAS:
        found = shot.count(Rect(card_rect.x + area.x, card_rect.y + area.y, area.width,
                                area.height), near(colour, 80))
        if found < fewest:
            problems.append(f"{what}: {found} pixels of {colour}, fewer than {fewest}")
    return problems


def painted_problems(shot, card_rect):
    """What keeps the screen from showing the card painted in its default colours."""
    return colour_problems(shot, card_rect, 2) + text_problems(shot, card_rect)


def blank_problems(shot, card_rect):
    """What keeps the screen from showing the card before its first repaint: a white panel
    in a black frame."""
    problems = [f"frame at {point} is {shot.pixel(*on_card(card_rect, point))}"
                for point in FRAME_POINTS
                if not near(BLACK, 8)(shot.pixel(*on_card(card_rect, point)))]
    panel = on_card_at_scale(card_rect, CALENDAR_PANEL, 1)
    not_white = panel.width * panel.height - shot.count(panel, near(WHITE, 8))
    if not_white:
        problems.append(f"{not_white} pixels of the panel are not white")
        if shot.count(panel, near(DARK_RED, 8)):
            problems.append("a hidden strip shows")
    return problems


def write_set_ini(path, colours):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = "[颜色配置]\r\n" + "".join(f"{key}={value}\r\n" for key, value in colours.items())
    partial = path.with_suffix(".partial")
    partial.write_bytes(text.encode("gbk"))
    os.replace(partial, path)  # the card never reads a half-written file


class ShownCard:
    """What a check waits for on the card of a running program, whichever platform's: needs
    self.desktop, self.rect() (the card on the screen) and self.view() (a screenshot and the
    card's rectangle in it, both in the layout's pixels)."""

    PAINTED = "the card is painted in its default colours"

    def wait_painted(self, steps, step=PAINTED):
        problems = until_clear(lambda: painted_problems(*self.view()))
        steps.require(not problems, step, "; ".join(problems))

    def clock_area(self):
        """The part of the card's clock that lies on the screen."""
        rect, clock = self.rect(), TEXT_AREAS[-1][1]
        return visible_rect(Rect(rect.x + clock.x, rect.y + clock.y, clock.width,
                                 clock.height), self.desktop.screen)

    def wait_for_tick(self, area):
        """Waits until the card has repainted a visible area (the clock's seconds change)."""
        before = self.desktop.screenshot()

        def changed():
            return list(self.desktop.screenshot().rows(area)) != list(before.rows(area))

        return poll(changed, 3 * TICK)

    def wait_for_settings(self, steps):
        window = poll(lambda: self.desktop.window_named(SETTINGS_TITLE), WAIT)
        steps.require(bool(window) and bool(poll(lambda: self.desktop.is_viewable(window), WAIT)),
                      f'a window titled "{SETTINGS_TITLE}" is shown')
        return window
