#!/usr/bin/python3
"""What svgelements, an SVG reader of its own, makes of a file: the page and every drawn shape as points.

Writes JSON to the file named second: {"width": w, "height": h, "paths": [[[x, y], ...], ...], "unread": n} in CSS pixels with y pointing
down, as the file's root places them (uses, transforms, viewports and units resolved). Each sub-path is sampled
along its segments, so that curves are compared by their points, not by how they are written. A shape whose
lengths the reader cannot resolve (a unit it does not know) is counted in "unread" and left out.
"""
import json
import sys

from svgelements import SVG, Close, Move, Path, Shape

# Points along each curved segment; straight ones need only their ends.
SAMPLES = 24


def sub_paths(shape):
    path = abs(Path(shape))
    paths = []
    points = []
    for segment in path:
        if isinstance(segment, Move):
            if len(points) > 1:
                paths.append(points)
            points = [[segment.end.x, segment.end.y]]
            continue
        if segment.start is None or segment.end is None:
            continue
        if not points:
            points = [[segment.start.x, segment.start.y]]
        steps = 1 if type(segment).__name__ in ("Line", "Close") else SAMPLES
        for i in range(1, steps + 1):
            p = segment.point(i / steps)
            points.append([p.x, p.y])
        if isinstance(segment, Close) and len(points) > 1:
            paths.append(points)
            points = [[segment.end.x, segment.end.y]]
    if len(points) > 1:
        paths.append(points)
    return paths


def main():
    svg = SVG.parse(sys.argv[1], reify=True, ppi=96.0)
    paths = []
    unread = 0
    for element in svg.elements():
        if isinstance(element, Shape):
            try:
                paths.extend(sub_paths(element))
            except (ValueError, TypeError):
                unread += 1
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        json.dump({"width": float(svg.width), "height": float(svg.height), "paths": paths, "unread": unread}, out)


if __name__ == "__main__":
    main()
