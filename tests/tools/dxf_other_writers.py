#!/usr/bin/python3
# Writes small DXF files the way CAD programs store things (mirrored and tilted planes, weighted splines, splines
# over every kind of knots, paper-space sheets, drawings held only on sheets, units, switched-off layers, entities a
# laser job does not take) in every version ezdxf writes, and prints as JSON what ezdxf itself reads from each file
# again, in world coordinates, for the import tests to compare with.
#
#   dxf_other_writers.py FOLDER
import json
import math
import os
import sys

import ezdxf
from ezdxf import bbox
from ezdxf.math import rational_bspline_from_arc
import ezdxf.path

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]
# Flattening distance of ezdxf's own curves: well under the tolerance the tests compare with.
FLATTEN = 0.001


def modern(version):
    return version != "R12"


def new_drawing(version, **kwargs):
    """A drawing in millimetres, as a CAD user drawing for a laser sets it up."""
    doc = ezdxf.new(version, **kwargs)
    if modern(version):
        doc.units = ezdxf.units.MM
    return doc


def points_of(entity):
    """The world points ezdxf's own path of an entity passes, finely flattened."""
    path = ezdxf.path.make_path(entity)
    return [[v.x, v.y] for v in path.flattening(FLATTEN)]


def record(entity):
    rec = {"type": entity.dxftype(), "points": points_of(entity)}
    box = bbox.extents([entity], flatten=FLATTEN)
    rec["min"] = [box.extmin.x, box.extmin.y]
    rec["max"] = [box.extmax.x, box.extmax.y]
    if entity.dxftype() in ("CIRCLE", "ARC"):
        ocs = entity.ocs()
        rec["center"] = list(ocs.to_wcs(entity.dxf.center))[:2]
        rec["radius"] = entity.dxf.radius
    return rec


def insert_record(insert):
    """An insert as the world points of what it places, piece by piece."""
    pieces = [points_of(e) for e in insert.virtual_entities()]
    flat = [p for piece in pieces for p in piece]
    return {
        "type": "INSERT",
        "pieces": pieces,
        "min": [min(p[0] for p in flat), min(p[1] for p in flat)],
        "max": [max(p[0] for p in flat), max(p[1] for p in flat)],
    }


def mirrored(version, folder):
    """The shapes of a mirrored half of a drawing, each with the plane turned over, and a circle in a tilted plane."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    msp.add_arc((650.05, 347.59), 25, 20, 110, dxfattribs=down)
    msp.add_circle((100, 50), 10, dxfattribs=down)
    if modern(version):
        msp.add_lwpolyline([(10, 10, 0, 0, 0.5), (40, 10, 0, 0, 0), (40, 30, 0, 0, -1), (10, 30)], format="xyseb",
                           dxfattribs=down)
        msp.add_ellipse((200, -40), major_axis=(30, 10, 0), ratio=0.4, start_param=0.3, end_param=2.6,
                        dxfattribs=down)
    else:
        polyline = msp.add_polyline2d([(10, 10), (40, 10), (40, 30), (10, 30)], dxfattribs=down)
        polyline.vertices[0].dxf.bulge = 0.5
        polyline.vertices[2].dxf.bulge = -1
    # An uneven block: a line and an arc on one side of its base point.
    block = doc.blocks.new("flag")
    block.add_line((0, 0), (20, 0))
    block.add_line((20, 0), (20, 8))
    block.add_arc((10, 0), 25, 0, 40)
    msp.add_blockref("flag", (-300, 120), dxfattribs={"extrusion": (0, 0, -1), "rotation": 30, "xscale": 1.5})
    # A circle in a plane turned about y: an ellipse from above.
    msp.add_circle((5, 5, 2), 12, dxfattribs={"extrusion": (0.6, 0, 0.8)})
    path = os.path.join(folder, f"mirrored-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return {"file": path, "version": version,
            "entities": [insert_record(e) if e.dxftype() == "INSERT" else record(e) for e in read.modelspace()]}


def weighted(version, folder):
    """Exact circles written as weighted splines, one flagged closed, and a weighted arc."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    circles = [((10, 20), 32.3, False), ((-40, 5), 7.35, True)]
    for center, radius, closed in circles:
        spline = msp.add_spline()
        spline.apply_construction_tool(rational_bspline_from_arc(center, radius, 0, 360))
        spline.closed = closed
    spline = msp.add_spline()
    spline.apply_construction_tool(rational_bspline_from_arc((100, 0), 15, 30, 200))
    path = os.path.join(folder, f"weighted-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    out = []
    for e in read.modelspace():
        tool = e.construction_tool()
        out.append({"type": "SPLINE", "weights": list(tool.weights()),
                    "curve": [[p.x, p.y] for p in tool.approximate(720)]})
    for rec, (center, radius, _) in zip(out, circles + [((100, 0), 15, False)]):
        rec["center"] = list(center)
        rec["radius"] = radius
    return {"file": path, "version": version, "entities": out}


def ring(count, radius, center=(0, 0), wobble=0.0):
    """Points round a circle, wobbling in and out."""
    return [(center[0] + (radius + wobble * math.sin(5 * k * 2 * math.pi / count)) * math.cos(k * 2 * math.pi / count),
             center[1] + (radius + wobble * math.sin(5 * k * 2 * math.pi / count)) * math.sin(k * 2 * math.pi / count),
             0) for k in range(count)]


def heart_of_bezier_pieces():
    """A closed outline of cubic Bezier pieces as a drawing program exports one: each piece's ends on the outline,
    the knots at the pieces' chord lengths, each inner knot three times; one shoulder bulges far beside a short
    chord."""
    ends = [(0, -60), (45, -15), (60, 25), (57, 32), (40, 55), (12, 50), (0, 32), (-12, 50), (-40, 55),
            (-60, 25), (-45, -15)]
    points = [ends[0]]
    knots = [0.0] * 4
    at = 0.0
    for i, a in enumerate(ends):
        b = ends[(i + 1) % len(ends)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        # Control points a third along the chord, pushed out to the right of it; the shoulder far out.
        push = 3.0 if i == 2 else 0.35
        points.append((a[0] + dx / 3 + dy * push, a[1] + dy / 3 - dx * push))
        points.append((a[0] + 2 * dx / 3 + dy * push, a[1] + 2 * dy / 3 - dx * push))
        points.append(b)
        at += math.hypot(dx, dy)
        knots += [at] * (3 if i + 1 < len(ends) else 4)
    return points, knots


def splines(version, folder):
    """Splines as CAD programs store them, each of knot kinds x closed or open x rational, the curve through fit
    points with and without end tangents, a closed outline of Bezier pieces and a spline five metres long."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    wave = [(10 * k, 25 * math.sin(k * 1.3) + 8 * math.cos(k * 0.7)) for k in range(9)]
    made = []

    def add(what, degree, points, knots, weights, closed):
        spline = msp.add_spline(degree=degree)
        spline.control_points = [(p[0], p[1], 0) for p in points]
        spline.knots = knots
        flags = 8 | (3 if closed else 0)
        if weights:
            spline.weights = weights
            flags |= 4
        spline.dxf.flags = flags
        made.append(what)

    for degree in (2, 3):
        n = len(wave)
        uniform = [float(k) for k in range(n + degree + 1)]
        clamped = [0.0] * (degree + 1) + [float(k) for k in range(1, n - degree)] + [float(n - degree)] * (degree + 1)
        uneven = [0.0] * (degree + 1) + [0.3 * k * k + k for k in range(1, n - degree)]
        uneven += [uneven[-1] + 2.5] * (degree + 1)
        double = list(clamped)
        double[degree + 2] = double[degree + 1]
        double = [k + 1000 for k in double]
        kinds = {"clamped uniform": clamped, "clamped uneven": uneven, "unclamped uniform": uniform,
                 "a double knot far from zero": double}
        for kind, knots in kinds.items():
            for closed in (False, True):
                points = list(wave)
                if closed:
                    # A closed curve over clamped knots ends on its first control point; over unclamped ones its
                    # first control points come again at the end.
                    points = ring(n, 40, (0, 100), 8) if "unclamped" not in kind else \
                        ring(n - degree, 40, (0, 100), 8) + ring(n - degree, 40, (0, 100), 8)[:degree]
                    if "unclamped" not in kind:
                        points[-1] = points[0]
                for rational in (False, True):
                    weights = [1.0 + 0.6 * math.sin(k) ** 2 for k in range(n)] if rational else None
                    if rational and closed and "unclamped" in kind:
                        weights[-degree:] = weights[:degree]
                    add(f"degree {degree}, {kind}, {'closed' if closed else 'open'}"
                        f"{', rational' if rational else ''}", degree, points, knots, weights, closed)
    # What ezdxf's own makers write: periodic closed curves, plain and weighted.
    msp.add_spline().set_closed(ring(7, 30, (150, 0), 6))
    made.append("ezdxf's closed spline")
    msp.add_spline().set_closed_rational(ring(7, 30, (150, 100), 6), [1, 2, 0.5, 1, 3, 1, 0.7])
    made.append("ezdxf's closed rational spline")
    # Fit points only, the curve the CAD program makes through them.
    fit = [(200, 0), (215, 30), (240, 35), (260, 5), (290, -10), (300, 20)]
    msp.add_spline(fit)
    made.append("fit points")
    tangent = msp.add_spline([(x, y + 60) for x, y in fit])
    tangent.dxf.start_tangent = (0, 1, 0)
    tangent.dxf.end_tangent = (-1, 0.5, 0)
    made.append("fit points with end tangents")
    # The outline drawing programs export: cubic Bezier pieces, closed, flags 15.
    points, knots = heart_of_bezier_pieces()
    heart = msp.add_spline(degree=3)
    heart.control_points = [(x + 400, y, 0) for x, y in points]
    heart.knots = knots
    heart.weights = [1.0] * len(points)
    heart.dxf.flags = 15
    made.append("closed outline of Bezier pieces")
    # Five metres of broad waves over a dozen control points.
    msp.add_open_spline([(5000 * k / 11, -300 + 400 * math.sin(k * 1.9), 0) for k in range(12)], degree=3)
    made.append("five metres long")

    path = os.path.join(folder, f"splines-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    out = []
    for what, e in zip(made, read.modelspace()):
        tool = e.construction_tool()
        curve = [[p.x, p.y] for p in tool.flattening(0.005)]
        out.append({"what": what, "curve": curve,
                    "closes": math.hypot(curve[0][0] - curve[-1][0], curve[0][1] - curve[-1][1]) < 1e-6})
    return {"file": path, "version": version, "entities": out}


def paper(version, folder):
    """A model with a title sheet in paper space: its frame, texts, a viewport and a block placed on the sheet."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (120, 0), (120, 60), (0, 60)], close=True) if modern(version) else \
        msp.add_polyline2d([(0, 0), (120, 0), (120, 60), (0, 60)], close=True)
    msp.add_circle((60, 30), 20)
    block = doc.blocks.new("stamp")
    block.add_circle((0, 0), 15)
    sheet = doc.layout("Layout1")
    sheet.add_line((0, 0), (420, 0))
    sheet.add_line((420, 0), (420, 297))
    sheet.add_line((420, 297), (0, 297))
    sheet.add_line((0, 297), (0, 0))
    sheet.add_circle((380, 30), 12)
    sheet.add_text("SHEET 1", dxfattribs={"height": 5}).set_placement((300, 20))
    sheet.add_blockref("stamp", (350, 260))
    if modern(version):
        sheet.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(60, 30), view_height=80)
    path = os.path.join(folder, f"paper-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    model = bbox.extents(read.modelspace(), flatten=FLATTEN)
    sheet_box = bbox.extents(read.layout("Layout1"), flatten=FLATTEN)
    return dict(paper_counts(read), file=path, version=version, min=[model.extmin.x, model.extmin.y],
                max=[model.extmax.x, model.extmax.y], sheetMax=[sheet_box.extmax.x, sheet_box.extmax.y])


def paper_counts(doc):
    """The entities of each paper-space layout that holds any, viewports aside (they are windows on the model)."""
    counts = []
    for name in doc.layout_names_in_taborder():
        if name == "Model":
            continue
        count = len([e for e in doc.layout(name) if e.dxftype() != "VIEWPORT"])
        if count:
            counts.append(count)
    return {"paperEntities": sum(counts), "paperLayouts": len(counts)}


def sheets(version, folder):
    """Nothing in the model: three layouts of ten block inserts each (R12 has one paper space), and a block."""
    doc = new_drawing(version)
    block = doc.blocks.new("part")
    block.add_circle((0, 0), 8)
    block.add_line((-8, 0), (8, 0))
    names = ["Layout1"] + ([] if version == "R12" else ["Sheet 2", "Sheet 3"])
    for name in names:
        layout = doc.layout(name) if name in doc.layout_names() else doc.layouts.new(name)
        for i in range(10):
            layout.add_blockref("part", (20 * i, 30))
    path = os.path.join(folder, f"sheets-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return dict(paper_counts(read), file=path, version=version, entities=[], model=len(read.modelspace()))


def units(version, folder, unit):
    """A part 5 by 21 centimetres drawn in metres (or inches): ezdxf writes R12 without a unit, so the variable
    goes into its header as programs that write one into R12 put it."""
    doc = ezdxf.new(version)
    if modern(version):
        doc.units = unit
    msp = doc.modelspace()
    msp.add_line((0, 0), (0.05, 0.21))
    path = os.path.join(folder, f"units-{unit}-{version}.dxf")
    doc.saveas(path)
    if not modern(version):
        with open(path) as f:
            text = f.read()
        marker = "  9\n$ACADVER\n  1\nAC1009\n"
        assert marker in text
        text = text.replace(marker, marker + f"  9\n$INSUNITS\n 70\n{unit}\n", 1)
        with open(path, "w") as f:
            f.write(text)
    read = ezdxf.readfile(path)
    line = read.modelspace()[0]
    factor = ezdxf.units.conversion_factor(read.units, ezdxf.units.MM)
    return {"file": path, "version": version, "units": read.units,
            "end": [line.dxf.end.x * factor, line.dxf.end.y * factor]}


def layers(version, folder):
    """A line on each of a shown, a switched-off and a frozen layer."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    for name, y in (("shown", 0), ("switched off", 10), ("frozen", 20)):
        doc.layers.add(name)
        msp.add_line((0, y), (50, y), dxfattribs={"layer": name})
    doc.layers.get("switched off").off()
    doc.layers.get("frozen").freeze()
    path = os.path.join(folder, f"layers-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return {"file": path, "version": version,
            "layers": {layer.dxf.name: {"off": layer.is_off(), "frozen": layer.is_frozen()}
                       for layer in read.layers}}


def left_out(version, folder):
    """What a laser job does not take: dimensions, hatches, leaders, texts, points; some inside a placed block,
    some inside a block nothing places, and one of each on the sheet."""
    doc = new_drawing(version, setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    for x in (0, 40, 80):
        dim = msp.add_linear_dim(base=(x, 20), p1=(x, 0), p2=(x + 30, 0))
        dim.render()
    msp.add_text("NOTE", dxfattribs={"height": 2.5})
    msp.add_point((5, 5))
    if modern(version):
        square = [(0, 0), (10, 0), (10, 10), (0, 10)]
        for dx in (0, 20):
            hatch = msp.add_hatch(color=2)
            hatch.paths.add_polyline_path([(x + dx, y) for x, y in square], is_closed=True)
        msp.add_leader([(0, 50), (10, 60), (30, 60)])
        msp.add_mtext("FIRST\\PLINE", dxfattribs={"char_height": 2.5})
    placed = doc.blocks.new("detail")
    placed.add_line((0, 0), (5, 5))
    placed.add_text("A", dxfattribs={"height": 2})
    msp.add_blockref("detail", (200, 0))
    msp.add_blockref("detail", (220, 0))
    unplaced = doc.blocks.new("spare")
    unplaced.add_text("B", dxfattribs={"height": 2})
    doc.layout("Layout1").add_text("SHEET", dxfattribs={"height": 2})
    path = os.path.join(folder, f"leftout-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    counts = {}
    for e in read.modelspace():
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    # Each placed block's content once, however often it is placed.
    for e in read.blocks.get("detail"):
        counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    return {"file": path, "version": version, "counts": counts}


def multileaders(version, folder):
    """A file whose only content is multileaders."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    for y in (0, 30):
        builder = msp.add_multileader_mtext("Standard")
        builder.set_content("NOTE")
        builder.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(-20, y - 10)])
        builder.build(insert=ezdxf.math.Vec2(0, y))
    path = os.path.join(folder, f"multileaders-{version}.dxf")
    doc.saveas(path)
    read = ezdxf.readfile(path)
    return {"file": path, "version": version, "count": len(read.modelspace().query("MULTILEADER"))}


def main():
    folder = sys.argv[1]
    out = {"mirrored": [], "weighted": [], "splines": [], "paper": [], "sheets": [], "units": [], "layers": [],
           "leftout": [], "multileaders": []}
    for version in VERSIONS:
        out["mirrored"].append(mirrored(version, folder))
        out["paper"].append(paper(version, folder))
        out["sheets"].append(sheets(version, folder))
        out["units"].append(units(version, folder, ezdxf.units.M))
        if version in ("R12", "R2010"):
            out["units"].append(units(version, folder, ezdxf.units.IN))
        out["layers"].append(layers(version, folder))
        out["leftout"].append(left_out(version, folder))
        if modern(version):
            out["weighted"].append(weighted(version, folder))
            if version in ("R2000", "R2018"):
                out["splines"].append(splines(version, folder))
            out["multileaders"].append(multileaders(version, folder))
    print(json.dumps(out))


if __name__ == "__main__":
    main()
