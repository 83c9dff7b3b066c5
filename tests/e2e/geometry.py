"""Rectangles on the screen, in the pixels that X counts."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def as_tuple(self):
        return self.x, self.y, self.width, self.height


def intersection(a, b):
    x0, y0 = max(a.x, b.x), max(a.y, b.y)
    x1, y1 = min(a.x + a.width, b.x + b.width), min(a.y + a.height, b.y + b.height)
    return Rect(x0, y0, x1 - x0, y1 - y0) if x1 > x0 and y1 > y0 else None


def visible_rect(rect, screen):
    x0, y0 = max(rect.x, 0), max(rect.y, 0)
    x1, y1 = min(rect.x + rect.width, screen[0]), min(rect.y + rect.height, screen[1])
    return Rect(x0, y0, max(x1 - x0, 0), max(y1 - y0, 0))
