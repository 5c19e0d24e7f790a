#!/usr/bin/python3
# Writes the DXF benchmark's drawing with ezdxf: 120,000 entities (lines, circles, arcs, polylines, texts, inserts
# of one block) on ten layers, about 29 MB; a smaller count when given. Usage: make_dxf_fixture.py <path> [count]
import random
import sys

import ezdxf

ENTITY_COUNT = 120000


def main():
    random.seed(7)
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    for i in range(10):
        doc.layers.new(f"layer{i}", dxfattribs={"color": i + 1})
    block = doc.blocks.new("peg")
    block.add_line((0, 0), (1, 1))
    block.add_circle((0.5, 0.5), 0.5)
    msp = doc.modelspace()
    count = int(sys.argv[2]) if len(sys.argv) > 2 else ENTITY_COUNT
    for i in range(count):
        x, y = random.uniform(0, 400), random.uniform(0, 400)
        attribs = {"layer": f"layer{i % 10}"}
        kind = i % 6
        if kind == 0:
            msp.add_line((x, y), (x + random.uniform(-5, 5), y + random.uniform(-5, 5)), dxfattribs=attribs)
        elif kind == 1:
            msp.add_circle((x, y), random.uniform(0.5, 5), dxfattribs=attribs)
        elif kind == 2:
            msp.add_arc((x, y), random.uniform(0.5, 5), random.uniform(0, 180), random.uniform(180, 360),
                        dxfattribs=attribs)
        elif kind == 3:
            points = [(x + random.uniform(-5, 5), y + random.uniform(-5, 5), 0, 0, random.uniform(-0.5, 0.5))
                      for _ in range(8)]
            msp.add_lwpolyline(points, format="xyseb", close=True, dxfattribs=attribs)
        elif kind == 4:
            msp.add_text("Cut here", dxfattribs=dict(attribs, insert=(x, y), height=2.5))
        else:
            msp.add_blockref("peg", (x, y), dxfattribs=attribs)
    doc.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
