#!/usr/bin/python3
# Checks generated outlines with Shapely. Reads lines from stdin:
#   ring NAME x0 y0 x1 y1 ...        a part outline: closed, simple, counter-clockwise, with area
#   covered NAME RING x0 y0 x1 y1    a segment lying on or inside the ring's area
#   apart NAME1 NAME2                two rings whose areas do not touch
# and prints "NAME ok" or "NAME <what is wrong>" for each line.
import sys

from shapely.geometry import LineString, LinearRing, Polygon

TOLERANCE = 1e-9
rings = {}


def check_ring(name, values):
    points = list(zip(values[0::2], values[1::2]))
    if len(points) < 4:
        return "too few points"
    (x0, y0), (x1, y1) = points[0], points[-1]
    if abs(x0 - x1) > TOLERANCE or abs(y0 - y1) > TOLERANCE:
        return "open: ends at (%g, %g), starts at (%g, %g)" % (x1, y1, x0, y0)
    # Closed within the tolerance: end exactly on the start, so that rounding does not read as a spike.
    points[-1] = points[0]
    ring = LinearRing(points)
    if not ring.is_simple:
        return "crosses itself"
    polygon = Polygon(ring)
    if not polygon.is_valid or polygon.area <= 0:
        return "no valid area"
    if not ring.is_ccw:
        return "runs clockwise"
    rings[name] = polygon
    return "ok"


def check_covered(ring_name, values):
    if ring_name not in rings:
        return "unknown ring " + ring_name
    segment = LineString([(values[0], values[1]), (values[2], values[3])])
    if not rings[ring_name].buffer(TOLERANCE).covers(segment):
        return "leaves " + ring_name
    return "ok"


def check_apart(first, second):
    if first not in rings or second not in rings:
        return "unknown ring"
    return "ok" if rings[first].distance(rings[second]) > TOLERANCE else "touches"


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    kind, name = words[0], words[1]
    if kind == "ring":
        result = check_ring(name, [float(v) for v in words[2:]])
    elif kind == "covered":
        result = check_covered(words[2], [float(v) for v in words[3:]])
    elif kind == "apart":
        result = check_apart(name, words[2])
        name = name + "/" + words[2]
    else:
        result = "unknown check " + kind
    print(name, result)
