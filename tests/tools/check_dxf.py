#!/usr/bin/python3
# Reads a DXF file with ezdxf, audits it and prints what it holds as JSON, for the DXF export tests.
import json
import sys

import ezdxf


def entity_record(e):
    t = e.dxftype()
    d = e.dxf
    rec = {
        "type": t,
        "layer": d.get("layer", "0"),
        "color": d.get("color", 256),
        "true_color": d.get("true_color", None),
        "lineweight": d.get("lineweight", None),
        "linetype": d.get("linetype", None),
    }
    if t == "LINE":
        rec["points"] = [list(d.start)[:2], list(d.end)[:2]]
    elif t in ("CIRCLE", "ARC"):
        rec["points"] = [list(d.center)[:2]]
        rec["radius"] = d.radius
        if t == "ARC":
            rec["angles"] = [d.start_angle, d.end_angle]
    elif t == "ELLIPSE":
        rec["points"] = [list(d.center)[:2], list(d.major_axis)[:2]]
        rec["ratio"] = d.ratio
        rec["angles"] = [d.start_param, d.end_param]
    elif t == "POINT":
        rec["points"] = [list(d.location)[:2]]
    elif t == "LWPOLYLINE":
        rec["points"] = [[p[0], p[1]] for p in e.get_points("xy")]
        rec["bulges"] = [p[4] for p in e.get_points("xyseb")]
        rec["closed"] = bool(e.closed)
    elif t == "POLYLINE":
        rec["points"] = [list(v.dxf.location)[:2] for v in e.vertices]
        rec["bulges"] = [v.dxf.get("bulge", 0.0) for v in e.vertices]
        rec["closed"] = bool(e.is_closed)
    elif t == "SPLINE":
        rec["points"] = [list(p)[:2] for p in e.control_points]
        rec["degree"] = d.degree
        rec["closed"] = bool(e.closed)
        # Points along the curve, for comparing shapes written in different ways.
        rec["curve"] = [list(p)[:2] for p in e.construction_tool().approximate(64)]
    elif t == "INSERT":
        rec["points"] = [list(d.insert)[:2]]
        rec["name"] = d.name
        rec["rotation"] = d.get("rotation", 0.0)
        rec["scale"] = [d.get("xscale", 1.0), d.get("yscale", 1.0)]
    elif t == "TEXT":
        rec["points"] = [list(d.insert)[:2]]
        rec["text"] = d.text
        rec["height"] = d.height
    elif t == "MTEXT":
        rec["points"] = [list(d.insert)[:2]]
        rec["text"] = e.text
    elif t == "SOLID":
        rec["points"] = [list(d.get(v))[:2] for v in ("vtx0", "vtx1", "vtx2", "vtx3")]
    elif t == "XLINE":
        rec["points"] = [list(d.start)[:2], list(d.unit_vector)[:2]]
    return rec


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    out = {
        "version": doc.dxfversion,
        "audit_errors": [f"{err.code} {err.message}" for err in auditor.errors],
        "header": {},
        "layers": [],
        "entities": [entity_record(e) for e in doc.modelspace()],
        "blocks": {},
        "styles": [s.dxf.name for s in doc.styles],
    }
    for key in ("$DWGCODEPAGE", "$INSUNITS", "$CLAYER", "$GRIDUNIT"):
        if key in doc.header:
            value = doc.header[key]
            out["header"][key] = list(value) if isinstance(value, tuple) or hasattr(value, "x") else value
    for layer in doc.layers:
        construction = False
        if layer.has_xdata("Quillmer"):
            construction = any(code == 1070 and value == 1 for code, value in layer.get_xdata("Quillmer"))
        out["layers"].append({
            "name": layer.dxf.name,
            "color": layer.dxf.color,
            "true_color": layer.dxf.get("true_color", None),
            "lineweight": layer.dxf.get("lineweight", None),
            "linetype": layer.dxf.get("linetype", None),
            "plot": layer.dxf.get("plot", 1),
            "construction": construction,
        })
    for block in doc.blocks:
        if block.name.lower().startswith(("*model_space", "*paper_space")):
            continue
        out["blocks"][block.name] = [entity_record(e) for e in block]
    standard = doc.dimstyles.get("Standard")
    if standard:
        out["dimstyle"] = {key: value for key, value in standard.dxfattribs().items()
                           if key.startswith("dim") and not key.endswith("_handle")}
        out["dimstyle"]["dimtxsty"] = standard.dxf.get("dimtxsty", None)
    out["plot_settings"] = [{
        "name": p.dxf.get("plot_view_name", ""),
        "margins": [p.dxf.get(side, 0.0) for side in ("left_margin", "top_margin", "right_margin", "bottom_margin")],
    } for p in doc.objects.query("PLOTSETTINGS")]
    vport = doc.viewports.get("*Active")
    if vport:
        out["grid"] = list(vport[0].dxf.grid_spacing)[:2]
    print(json.dumps(out))


if __name__ == "__main__":
    main()
