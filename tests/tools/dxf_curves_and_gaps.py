#!/usr/bin/python3
# Writes small DXF files with ezdxf for the import tests: bolt-hole arcs of common radii (on their own, in a scaled
# and mirrored block insert, as ellipse arcs and as bulged polylines), files that hold nothing to draw in model
# space, a binary DXF, a spline too long for the points a curve may take, and a layer switched off; prints as JSON
# what ezdxf itself reads from each file again, in world coordinates.
#
#   dxf_curves_and_gaps.py FOLDER arcs|empty|binary|longSpline|offLayer
import json
import math
import os
import sys

import ezdxf

RADII = [3.0, 4.0, 6.35, 10.0]
# Flattening distance of ezdxf's own curves: far below the tolerance the tests compare with.
FLATTEN = 0.0005


def points_of(entity):
    """World points on an entity's exact curve, finely flattened (ezdxf's paths hold arcs as Bezier pieces, a few
    micrometres off): polylines and inserts through the lines, arcs and ellipses they are made of."""
    kind = entity.dxftype()
    if kind == "LINE":
        return [[entity.dxf.start.x, entity.dxf.start.y], [entity.dxf.end.x, entity.dxf.end.y]]
    if kind in ("ARC", "CIRCLE", "ELLIPSE"):
        return [[v.x, v.y] for v in entity.flattening(FLATTEN)]
    return [p for part in entity.virtual_entities() for p in points_of(part)]


def arcs(version, folder):
    """A row of arcs of each radius, the same arcs in a block placed scaled by 2.5 and mirrored in x, and (where
    the version has them) an ellipse arc and a slot of bulged segments."""
    doc = ezdxf.new(version)
    if version != "R12":
        doc.units = ezdxf.units.MM
    msp = doc.modelspace()
    block = doc.blocks.new("holes")
    for k, r in enumerate(RADII):
        msp.add_arc((30 * k, 0), r, 10, 300)
        msp.add_circle((30 * k, 40), r)
        block.add_arc((12 * k, 0), r, 200, 120)
    msp.add_blockref("holes", (0, 100), dxfattribs={"xscale": -2.5, "yscale": 2.5, "rotation": 15})
    if version != "R12":
        msp.add_ellipse((200, 0), major_axis=(12, 5, 0), ratio=0.3, start_param=0.4, end_param=4.0)
        msp.add_lwpolyline([(200, 50, 0, 0, 1), (210, 50, 0, 0, 0), (210, 58, 0, 0, 1), (200, 58)],
                           format="xyseb", close=True)
    path = os.path.join(folder, f"arcs-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    out = []
    for e in read.modelspace():
        if e.dxftype() == "INSERT":
            out.append({"type": "INSERT", "pieces": [points_of(v) for v in e.virtual_entities()]})
        else:
            rec = {"type": e.dxftype(), "points": points_of(e)}
            if e.dxftype() in ("ARC", "CIRCLE"):
                rec["radius"] = e.dxf.radius
            out.append(rec)
    return {"file": path, "version": version, "entities": out}


def blocks_only(folder):
    """An R12 file of block definitions that nothing places."""
    doc = ezdxf.new("R12")
    for name in ("bolt", "nut"):
        block = doc.blocks.new(name)
        block.add_circle((0, 0), 4)
        block.add_line((-5, 0), (5, 0))
    path = os.path.join(folder, "blocks-only-R12.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return {"file": path, "model": len(read.modelspace()),
            "blocks": len([b for b in read.blocks if not b.name.lower().startswith(("*model", "*paper", "$"))])}


def header_and_tables(version, folder):
    """A file of header and tables: no entity anywhere."""
    doc = ezdxf.new(version)
    doc.layers.add("cut")
    path = os.path.join(folder, f"header-tables-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return {"file": path, "model": len(read.modelspace())}


def binary(version, folder):
    """A drawing with a line and a circle, saved as binary DXF."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((5, 5), 3)
    path = os.path.join(folder, f"binary-{version}.dxf")
    doc.saveas(path, fmt="bin")
    read = ezdxf.readfile(path)
    with open(path, "rb") as f:
        head = f.read(22)
    return {"file": path, "model": len(read.modelspace()), "binary": head.startswith(b"AutoCAD Binary DXF")}


def long_spline(folder):
    """A zigzag of 40000 control points a millimetre apart, 4 high: its curve needs more than 100000 points to
    stay within 0.01 mm, and a plain arc beside it."""
    doc = ezdxf.new("R2018")
    doc.units = ezdxf.units.MM
    msp = doc.modelspace()
    msp.add_open_spline([(k, 4 * (k % 2), 0) for k in range(40000)], degree=3)
    msp.add_arc((0, -20), 10, 0, 180)
    path = os.path.join(folder, "long-spline-R2018.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    tool = read.modelspace()[0].construction_tool()
    return {"file": path, "count": len(tool.control_points), "curve": [[p.x, p.y] for p in tool.approximate(20000)]}


def off_layer(version, folder):
    """Shapes on a shown layer and on one switched off: a line, an arc and a bulged outline on each, and a block
    placed on the switched-off layer."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    doc.layers.add("cut")
    doc.layers.add("notes")
    doc.layers.get("notes").off()
    block = doc.blocks.new("mark")
    block.add_line((0, 0), (5, 5))
    for layer, y in (("cut", 0), ("notes", 40)):
        attribs = {"layer": layer}
        msp.add_line((0, y), (50, y), dxfattribs=attribs)
        msp.add_arc((70, y), 6, 0, 270, dxfattribs=attribs)
        if version != "R12":
            msp.add_lwpolyline([(90, y, 0, 0, 1), (100, y, 0, 0, 0), (100, y + 8, 0, 0, 1), (90, y + 8)],
                               format="xyseb", close=True, dxfattribs=attribs)
    msp.add_blockref("mark", (120, 40), dxfattribs={"layer": "notes"})
    path = os.path.join(folder, f"off-layer-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    by_layer = {}
    for e in read.modelspace():
        by_layer[e.dxf.layer] = by_layer.get(e.dxf.layer, 0) + 1
    return {"file": path, "version": version, "byLayer": by_layer, "off": read.layers.get("notes").is_off()}


def main():
    folder, group = sys.argv[1], sys.argv[2]
    makers = {
        "arcs": lambda: {"arcs": [arcs(v, folder) for v in ("R12", "R2000", "R2018")]},
        "empty": lambda: {"blocksOnly": [blocks_only(folder)],
                          "headerAndTables": [header_and_tables(v, folder) for v in ("R12", "R2018")]},
        "binary": lambda: {"binary": [binary(v, folder) for v in ("R12", "R2018")]},
        "longSpline": lambda: {"longSpline": [long_spline(folder)]},
        "offLayer": lambda: {"offLayer": [off_layer(v, folder) for v in ("R12", "R2018")]},
    }
    print(json.dumps(makers[group]()))


if __name__ == "__main__":
    main()
