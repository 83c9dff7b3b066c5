"""The include-order check on small trees: it must refuse what runs upward or sideways."""

import pathlib
import tempfile
import unittest

from include_order import upward_includes

# (folder of the file, folder it includes, refused)
CASES = [
    ("month", "card", True),
    ("month", "settings", True),
    ("settings", "month", True),
    ("calendar", "runtime", True),
    ("runtime", "config", True),
    ("product", "calendar", True),
    ("card", "tools", True),
    ("app", "tools", True),
    ("tools", "month", True),
    ("app", "card", False),
    ("card", "month", False),
    ("card", "product", False),
    ("settings", "config", False),
    ("config", "calendar", False),
    ("runtime", "runtime", False),
    ("tools", "config", False),
]


class IncludeOrder(unittest.TestCase):
    def check(self, folder, included, text):
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            (root / folder / "qt").mkdir(parents=True)
            (root / folder / "qt" / "file.cpp").write_text(text, encoding="utf-8")
            return upward_includes(root)

    def test_each_pair_of_folders(self):
        for folder, included, refused in CASES:
            with self.subTest(folder=folder, included=included):
                found = self.check(folder, included, f'#include "{included}/thing.h"\n')
                self.assertEqual(bool(found), refused)

    def test_the_line_of_the_include_is_named(self):
        found = self.check("month", "card", '#include <vector>\n\n  #  include "card/a.h"\n')
        self.assertEqual(found, [(pathlib.Path("month/qt/file.cpp"), 3, "card")])

    def test_system_headers_and_other_paths_pass(self):
        text = '#include <card/a.h>\n#include "gtest/gtest.h"\n#include "local.h"\n'
        self.assertEqual(self.check("calendar", "card", text), [])


if __name__ == "__main__":
    unittest.main()
