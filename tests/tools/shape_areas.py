#!/usr/bin/python3
# Areas of polygon booleans and offsets computed with Shapely, to check ours against. Reads lines from stdin:
#   shape NAME x0 y0 x1 y1 ...         a closed outline (the last point may repeat the first)
#   boolean NAME OP A B [C ...]         OP union, intersection, difference or xor of the shapes in order
#   offset NAME DISTANCE JOIN A [B ...] the union of the shapes grown by DISTANCE; JOIN miter, bevel or round
# and prints "NAME AREA HOLES" for each boolean and offset: the area and the number of interior rings.
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union

shapes = {}
JOINS = {"round": 1, "miter": 2, "bevel": 3}


def holes(geometry):
    parts = getattr(geometry, "geoms", [geometry])
    return sum(len(p.interiors) for p in parts if p.geom_type == "Polygon")


def combine(op, names):
    result = shapes[names[0]]
    for name in names[1:]:
        other = shapes[name]
        if op == "union":
            result = result.union(other)
        elif op == "intersection":
            result = result.intersection(other)
        elif op == "difference":
            result = result.difference(other)
        elif op == "xor":
            result = result.symmetric_difference(other)
        else:
            raise ValueError("unknown operation " + op)
    return result


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    kind, name = words[0], words[1]
    if kind == "shape":
        values = [float(v) for v in words[2:]]
        shapes[name] = Polygon(list(zip(values[0::2], values[1::2])))
        continue
    if kind == "boolean":
        result = combine(words[2], words[3:])
    elif kind == "offset":
        united = unary_union([shapes[n] for n in words[4:]])
        result = united.buffer(float(words[2]), join_style=JOINS[words[3]], mitre_limit=2.0)
    else:
        raise ValueError("unknown line " + kind)
    print(name, "%.9f" % result.area, holes(result))
