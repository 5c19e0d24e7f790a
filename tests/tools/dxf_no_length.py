#!/usr/bin/python3
# Writes a window detail as an architect's CAD program leaves it, two lines of no length among its shapes (a trim
# that met itself), in a few versions ezdxf writes, and prints as JSON what ezdxf itself reads from each file: how
# many entities model space holds and how many of its lines have no length. Beside them ("nothing"), files whose
# model space holds only lines of no length: what is left of a drawing whose every trim met itself.
#
#   dxf_no_length.py FOLDER
import json
import os
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2018"]


def detail(version, folder):
    doc = ezdxf.new(version)
    if version != "R12":
        doc.units = ezdxf.units.MM
    msp = doc.modelspace()
    # The wall's faces, the frame and the sill.
    for y in (0, 240):
        msp.add_line((0, y), (1200, y))
    for x in (300, 900):
        msp.add_line((x, 0), (x, 240))
    msp.add_line((300, 60), (900, 60))
    msp.add_line((300, 180), (900, 180))
    msp.add_line((280, -30), (920, -30))
    msp.add_line((280, -30), (280, 0))
    msp.add_line((920, -30), (920, 0))
    # Where a trim met itself: lines of no length on the frame's corners.
    msp.add_line((300, 60), (300, 60))
    msp.add_line((900, 180, 0), (900, 180, 0))
    # The casement's swing and a fixing.
    msp.add_arc((300, 240), 600, 0, 90)
    msp.add_circle((600, 120), 6)
    if version != "R12":
        msp.add_lwpolyline([(320, 80), (880, 80), (880, 160), (320, 160)], close=True)
    else:
        msp.add_polyline2d([(320, 80), (880, 80), (880, 160), (320, 160)], close=True)
    path = os.path.join(folder, f"window-detail-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    model = list(read.modelspace())
    no_length = [e for e in model if e.dxftype() == "LINE" and e.dxf.start.isclose(e.dxf.end)]
    return {"file": path, "version": version, "model": len(model), "noLength": len(no_length)}


def nothing(version, folder):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for x, y in ((300, 60), (900, 180), (600, 120)):
        msp.add_line((x, y), (x, y))
    path = os.path.join(folder, f"trims-only-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    model = list(read.modelspace())
    no_length = [e for e in model if e.dxftype() == "LINE" and e.dxf.start.isclose(e.dxf.end)]
    return {"file": path, "version": version, "model": len(model), "noLength": len(no_length)}


def main():
    folder = sys.argv[1]
    print(json.dumps({"files": [detail(version, folder) for version in VERSIONS],
                      "nothing": [nothing(version, folder) for version in VERSIONS]}))


if __name__ == "__main__":
    main()
