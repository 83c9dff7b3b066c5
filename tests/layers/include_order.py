"""Fails on an #include that runs upward against the folders' order.

The card program's folders lie in layers, each including only the layers below it:

    app → card → month, settings → config → runtime → calendar

product/ (the version, the address and the icon) lies below them all. tools/, the almanac
program, stands beside the card program on config, the runtime and the calendar, and none of
the card program's folders includes it. tests/ and bench/ may include anything.
"""

import argparse
import pathlib
import re
import sys

LAYERS = [["app"], ["card"], ["month", "settings"], ["config"], ["runtime"], ["calendar"],
          ["product"]]
BESIDE = {"tools": {"config", "runtime", "calendar", "product"}}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"/]+)/', re.MULTILINE)
SOURCES = ("*.h", "*.cpp", "*.h.in")


def allowed_below():
    """Each folder's own and the folders it may include."""
    allowed = {}
    for depth, layer in enumerate(LAYERS):
        below = {folder for lower in LAYERS[depth + 1:] for folder in lower}
        for folder in layer:
            allowed[folder] = below | {folder}
    for folder, below in BESIDE.items():
        allowed[folder] = below | {folder}
    return allowed


def upward_includes(root):
    """(file, line, included folder) for every include against the order."""
    allowed = allowed_below()
    known = set(allowed)
    found = []
    for folder in sorted(allowed):
        for pattern in SOURCES:
            for path in sorted((root / folder).rglob(pattern)):
                text = path.read_text(encoding="utf-8")
                for match in INCLUDE.finditer(text):
                    included = match.group(1)
                    if included in known and included not in allowed[folder]:
                        line = text.count("\n", 0, match.start()) + 1
                        found.append((path.relative_to(root), line, included))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path, help="the source tree")
    root = parser.parse_args().root
    found = upward_includes(root)
    for path, line, included in found:
        print(f"{path}:{line}: includes {included}/, which lies above it or beside it")
    if found:
        return 1
    print("every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
