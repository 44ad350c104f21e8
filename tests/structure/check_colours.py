"""Fails on a colour written out in src/ anywhere but the skin, where every colour a control or a
form uses is named by its role.

Usage: check_colours.py <src folder>
"""

import os
import re
import sys

from check_layering import run

# The skin: the palette and the controls' looks made of it.
SKIN = {os.path.join("ui", "paint", "skin.h"), os.path.join("ui", "paint", "skin_styles.h")}
# Only the folders that draw hold colours.
DRAWING_FOLDERS = ("ui", "app")

COLOUR = re.compile(
    r"QColor\s*[({]\s*(?:\d|0x|Qt::|\")"  # QColor(12, …), QColor(0xEE, …), QColor(Qt::white)
    r"|QColor::from(?:Rgb|Rgba|Hsv|Hsl|Cmyk)\w*\s*\(\s*(?:\d|0x)"
    r"|\bqRgba?\s*\(\s*(?:\d|0x)"
    r"|\bQt::(?:white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta"
    r"|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1)\b"
    r"|\b0x[0-9A-Fa-f]{8}u?\b"  # ARGB
    r"|\"#[0-9A-Fa-f]{3,8}\""
)


def problems_in(path: str, lines) -> list:
    found = []
    for number, line in enumerate(lines, 1):
        code = line.split("//", 1)[0]
        match = COLOUR.search(code)
        if match:
            found.append(f"{path}:{number}: a colour outside the skin: {match.group(0)}")
    return found


def check(src: str) -> list:
    found = []
    for folder in DRAWING_FOLDERS:
        for directory, _, files in sorted(os.walk(os.path.join(src, folder))):
            for name in sorted(files):
                path = os.path.join(directory, name)
                if not name.endswith((".h", ".cpp")) or os.path.relpath(path, src) in SKIN:
                    continue
                with open(path, encoding="utf-8") as f:
                    found += problems_in(path, f)
    return found


if __name__ == "__main__":
    sys.exit(run(sys.argv, "colours", __doc__, check))
