#!/usr/bin/python3
# Writes a DXF of arcs, circles, ellipse arcs and bulged polylines with ezdxf, or reads one back, and prints as JSON
# what ezdxf finds in its model space (each entity's kind, extent, angles or parameters, bulges), the extent of the
# whole model space and its audit, for the DXF export tests.
#
#   dxf_round_trip.py write FILE | read FILE
import json
import sys

import ezdxf
import ezdxf.bbox
from ezdxf.math import ellipse_param_span

# Points along an ellipse for its extent: for a major radius up to 80 mm, within a millionth of a millimetre of it.
ELLIPSE_SAMPLES = 20000


def write(path):
    doc = ezdxf.new("R2018")
    doc.units = ezdxf.units.MM
    msp = doc.modelspace()
    # Arcs: a small one, a wide one and one through 0 degrees.
    msp.add_arc((10, 10), 4, 10, 250)
    msp.add_arc((100, 60), 50, 200, 340)
    msp.add_arc((30, 80), 6, 300, 45)
    msp.add_circle((60, 20), 7)
    # Ellipse arcs (one through the zero parameter) and a whole ellipse.
    msp.add_ellipse((150, 20), major_axis=(12, 5, 0), ratio=0.3, start_param=0.4, end_param=4.0)
    msp.add_ellipse((150, 60), major_axis=(0, 10, 0), ratio=0.5, start_param=5.0, end_param=1.0)
    msp.add_ellipse((200, 20), major_axis=(8, 3, 0), ratio=0.6)
    # A slot of two half circles, and an open run with a bulge either way.
    msp.add_lwpolyline([(200, 50, 0, 0, 1), (210, 50, 0, 0, 0), (210, 58, 0, 0, 1), (200, 58)], format="xyseb",
                       close=True)
    msp.add_lwpolyline([(0, 120, 0, 0, 0.4), (20, 120, 0, 0, -0.7), (40, 125, 0, 0, 0), (50, 140)], format="xyseb")
    doc.saveas(path)


def corners(box):
    return [box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y] if box.has_data else []


def curve_box(e):
    """The extent of the curve itself, from ezdxf's own construction of it (its bbox follows Bezier outlines of
    arcs and ellipses, a little off the curve)."""
    d = e.dxf
    if e.dxftype() == "CIRCLE":
        return [d.center.x - d.radius, d.center.y - d.radius, d.center.x + d.radius, d.center.y + d.radius]
    if e.dxftype() == "ARC":
        box = e.construction_tool().bounding_box
        return [box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y]
    tool = e.construction_tool()
    span = ellipse_param_span(tool.start_param, tool.end_param)
    points = list(tool.vertices(tool.start_param + span * i / ELLIPSE_SAMPLES for i in range(ELLIPSE_SAMPLES + 1)))
    return [min(p.x for p in points), min(p.y for p in points), max(p.x for p in points), max(p.y for p in points)]


def record(e):
    rec = {"type": e.dxftype(), "box": corners(ezdxf.bbox.extents([e]))}
    d = e.dxf
    if rec["type"] == "ARC":
        rec["angles"] = [d.start_angle, d.end_angle]
        rec["radius"] = d.radius
    elif rec["type"] == "CIRCLE":
        rec["radius"] = d.radius
    elif rec["type"] == "ELLIPSE":
        rec["angles"] = [d.start_param, d.end_param]
        rec["ratio"] = d.ratio
    if rec["type"] in ("ARC", "CIRCLE", "ELLIPSE"):
        rec["curve_box"] = curve_box(e)
    elif rec["type"] == "LWPOLYLINE":
        rec["bulges"] = [p[4] for p in e.get_points("xyseb")]
        rec["closed"] = bool(e.closed)
    return rec


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    return {
        "file": path,
        "audit_errors": [f"{err.code} {err.message}" for err in auditor.errors],
        "entities": [record(e) for e in doc.modelspace()],
        "extents": corners(ezdxf.bbox.extents(doc.modelspace())),
    }


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "write":
        write(path)
    print(json.dumps(read(path)))


if __name__ == "__main__":
    main()
