#!/usr/bin/python3
"""Cuts the installed Debian fonts that the card draws with down to the characters it can
show, under names of our own, and puts the fonts' licences beside them.

    make_card_faces.py --characters LISTING --output-dir DIR
                       --face WINDOWS_FACE FONT_FILE FAMILY CELL_ASCENT NEW_FAMILY OUTPUT_NAME ...

LISTING (what card_characters prints) has one line per Windows face: its name, a tab and its
characters. Each --face takes the bold style of FAMILY from FONT_FILE (a collection is
searched for it), keeps the characters of WINDOWS_FACE with their outlines, hinting and
layout tables (and, in a TrueType font, the few letters that its hinting is measured by),
renames the family NEW_FAMILY and writes DIR/OUTPUT_NAME. Its cell, by which
GDI places text, rises CELL_ASCENT ems (a fraction, as 0.88 or 1854/2048) above the baseline,
as the Windows face's does, so that text lands where that face puts it. DIR/LICENSES.txt
then tells which font each came from, followed by the copyright file of the Debian package
that installed it.
"""

import argparse
import subprocess
import sys
from fractions import Fraction
from pathlib import Path

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTCollection, TTFont

STYLE = "Bold"  # the card writes every text in bold
# FreeType hints TrueType outlines at the light hinting that desktops set with its
# auto-hinter, which takes a Latin font's heights and stems from these letters: without
# them the card's digits would be hinted otherwise than in the font they come from.
AUTO_HINTER_LATIN_LETTERS = "THEZOCQSLU" "fijkdbh" "uvxzoescnr" "pqgy"
# Name records that carry the family's name; the copyright, trademark and licence stay.
FAMILY_NAME_IDS = (1, 3, 4, 6, 16, 18, 21)


def read_characters(listing):
    faces = {}
    for line in Path(listing).read_text(encoding="utf-8").splitlines():
        face, _, characters = line.partition("\t")
        faces[face] = characters
    return faces


def open_family(font_file, family):
    """The bold member of FAMILY in a font file or a collection."""
    fonts = (TTCollection(font_file, lazy=True).fonts if font_file.endswith((".ttc", ".otc"))
             else [TTFont(font_file, lazy=True)])
    for font in fonts:
        name = font["name"]
        if name.getDebugName(1) == family and name.getDebugName(2) == STYLE:
            return font
    sys.exit(f"{font_file} has no {family} {STYLE}; is its Debian package installed?")


def rename(font, family):
    postscript = family.replace(" ", "") + "-" + STYLE
    names = {1: family, 3: f"{family} {STYLE}", 4: f"{family} {STYLE}", 6: postscript,
             16: family, 18: f"{family} {STYLE}", 21: family}
    table = font["name"]
    for record in table.names:
        if record.nameID in FAMILY_NAME_IDS:
            record.string = names[record.nameID]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        for key, value in (("FamilyName", family), ("FullName", f"{family} {STYLE}")):
            if hasattr(top, key):
                setattr(top, key, value)


def set_cell_ascent(font, ascent, characters, output):
    """GDI puts the top of a text's cell at (x, y) and the cell rises usWinAscent above the
    baseline; Windows also clips what a glyph draws above it, so no kept character may."""
    units = round(ascent * font["head"].unitsPerEm)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    for character in characters:
        pen = BoundsPen(glyphs)
        glyphs[cmap[ord(character)]].draw(pen)
        if pen.bounds and pen.bounds[3] > units:
            sys.exit(f"{output}: {character} rises above its cell ({pen.bounds[3]} > {units})")
    font["OS/2"].usWinAscent = units


def debian_package(font_file):
    found = subprocess.run(["dpkg-query", "-S", str(Path(font_file).resolve())],
                           capture_output=True, text=True)
    if found.returncode != 0:
        sys.exit(f"{font_file} belongs to no Debian package")
    return found.stdout.split(":", 1)[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--characters", required=True)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--face", nargs=6, action="append", required=True,
                        metavar=("WINDOWS_FACE", "FONT_FILE", "FAMILY", "CELL_ASCENT",
                                 "NEW_FAMILY", "OUTPUT"))
    arguments = parser.parse_args()
    output_dir = Path(arguments.output_dir)
    output_dir.mkdir(parents=True, exist_ok=True)
    characters = read_characters(arguments.characters)

    sources = []
    packages = []
    for windows_face, font_file, family, cell_ascent, new_family, output in arguments.face:
        if windows_face not in characters:
            sys.exit(f"the card writes nothing in {windows_face}")
        font = open_family(font_file, family)
        options = subset.Options()
        options.name_IDs = ["*"]  # keep the copyright, trademark and licence records
        options.notdef_outline = True  # a character missing here shows as a box
        options.drop_tables.append("FFTM")  # FontForge's timestamps
        options.legacy_kern = True  # Liberation's digits are kerned in its old kern table
        subsetter = subset.Subsetter(options)
        kept = characters[windows_face]
        if "glyf" in font:
            kept += AUTO_HINTER_LATIN_LETTERS
        subsetter.populate(text=kept)
        subsetter.subset(font)
        set_cell_ascent(font, Fraction(cell_ascent), characters[windows_face], output)
        rename(font, new_family)
        font.recalcTimestamp = False  # the same fonts give the same bytes
        font.save(output_dir / output)
        package = debian_package(font_file)
        sources.append(f"{new_family} {STYLE} ({output}), for {windows_face}: "
                       f"{family} {STYLE} from {font_file}, Debian package {package}")
        if package not in packages:
            packages.append(package)

    notice = ["The card's fonts are these Debian fonts cut down to the characters the card "
              "shows and renamed. They keep the licences of the fonts they come from, which",
              "follow the list.", ""]
    notice += sources
    for package in packages:
        notice += ["", "=" * 79, f"{package}: /usr/share/doc/{package}/copyright", "=" * 79]
        notice.append(Path(f"/usr/share/doc/{package}/copyright").read_text(encoding="utf-8"))
    (output_dir / "LICENSES.txt").write_text("\n".join(notice) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
