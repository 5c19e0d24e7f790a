#!/usr/bin/python3
# Builds the FluAwesome icon font from Debian's Material Icons font and our name map (run with FontForge's Python).
#
#   /usr/bin/python3 velumkit/tools/make_fluawesome.py            # writes velumkit/tools/FluAwesome.ttf
#
# Needs the Debian packages python3-fontforge and fonts-material-design-icons-iconfont. The glyph outlines come
# from Material Icons (Apache License 2.0); the font carries that notice in its copyright field.

import argparse
import os
import sys

# A fixed timestamp keeps the generated file byte-identical between runs.
os.environ.setdefault("SOURCE_DATE_EPOCH", "1767225600")

import fontforge  # noqa: E402
import psMat  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
SOURCE_CODEPOINTS = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"
NAME_MAP = os.path.join(HERE, "fluawesome_map.tsv")
OUTPUT = os.path.join(HERE, "FluAwesome.ttf")

FIRST_CODEPOINT = 0xE900
GLYPH_COUNT = 177  # 0xE900 .. 0xE9B0
EM = 512
# The source icons fill 0..EM above the baseline; we sit them on a 448/64 split so text lines centre them.
ASCENT = 448
DESCENT = 64


def read_source_codepoints(path):
    """Icon name -> code point, from the source package's scss map ("name": hex,)."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line.startswith('"') or ":" not in line:
                continue
            name, _, value = line.partition(":")
            name = name.strip().strip('"')
            value = value.strip().rstrip(",").strip()
            try:
                table[name] = int(value, 16)
            except ValueError:
                continue
    return table


def read_name_map(path):
    """[(icon name, source name, transform or '')] in code-point order."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) not in (2, 3):
                raise SystemExit(f"{path}:{number}: expected 2 or 3 tab-separated columns")
            rows.append((cols[0], cols[1], cols[2] if len(cols) == 3 else ""))
    return rows


def transform_matrix(transform):
    centre = EM / 2.0
    to_origin = psMat.translate(-centre, -centre)
    back = psMat.translate(centre, centre)
    if transform == "":
        return None
    if transform == "mirror":
        m = psMat.scale(-1, 1)
    elif transform == "vflip":
        m = psMat.scale(1, -1)
    elif transform.startswith("rot="):
        import math
        m = psMat.rotate(math.radians(float(transform[4:])))
    else:
        raise SystemExit(f"unknown transform '{transform}'")
    return psMat.compose(psMat.compose(to_origin, m), back)


def build(output):
    codepoints = read_source_codepoints(SOURCE_CODEPOINTS)
    rows = read_name_map(NAME_MAP)
    if len(rows) != GLYPH_COUNT:
        raise SystemExit(f"name map has {len(rows)} names, expected {GLYPH_COUNT}")

    src = fontforge.open(SOURCE_FONT)
    src.encoding = "UnicodeFull"

    dst = fontforge.font()
    dst.encoding = "UnicodeFull"
    dst.em = EM
    dst.ascent = ASCENT
    dst.descent = DESCENT
    dst.layers["Fore"].is_quadratic = True
    dst.familyname = "FluAwesome"
    dst.fontname = "FluAwesome-Regular"
    dst.fullname = "FluAwesome Regular"
    dst.weight = "Regular"
    dst.version = "1.0"
    dst.copyright = ("Glyph outlines from Material Icons, Copyright Google LLC, "
                     "licensed under the Apache License, Version 2.0.")
    dst.appendSFNTName("English (US)", "SubFamily", "Regular")
    dst.appendSFNTName("English (US)", "Family", "FluAwesome")
    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(dst, attr, False)
    dst.os2_winascent = ASCENT
    dst.os2_windescent = DESCENT
    dst.os2_typoascent = ASCENT
    dst.os2_typodescent = -DESCENT
    dst.os2_typolinegap = 0
    dst.hhea_ascent = ASCENT
    dst.hhea_descent = -DESCENT
    dst.hhea_linegap = 0

    space = dst.createChar(0x20, "space")
    space.width = EM // 4

    drop = psMat.translate(0, -DESCENT)
    problems = []
    for index, (name, source, transform) in enumerate(rows):
        code = FIRST_CODEPOINT + index
        if source not in codepoints:
            problems.append(f"{name}: source icon '{source}' is not in the Material Icons map")
            continue
        try:
            src_glyph = src[codepoints[source]]
        except (TypeError, KeyError):
            src_glyph = None
        if src_glyph is None or src_glyph.foreground.isEmpty():
            problems.append(f"{name}: source font has no outline for '{source}'")
            continue
        glyph = dst.createChar(code, name)
        glyph.foreground = src_glyph.foreground
        matrix = transform_matrix(transform)
        if matrix is not None:
            glyph.transform(matrix)
        glyph.transform(drop)
        glyph.width = EM
        glyph.round()
        glyph.correctDirection()
    if problems:
        raise SystemExit("\n".join(problems))

    dst.generate(output)
    print(f"wrote {output} ({len(rows)} glyphs, U+{FIRST_CODEPOINT:04X}..U+{FIRST_CODEPOINT + GLYPH_COUNT - 1:04X})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    build(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
