#!/usr/bin/env python3
"""Draws the material browser's pictures: one tile per material (its colour and grain) and one per processing
kind, rendered with rsvg-convert into the folder given."""
import os
import subprocess
import sys

# name: (base colour, pattern colour, pattern)
MATERIALS = {
    "A4纸": ("#FAFAFA", "#D8D8D8", "lines"), "ABS塑料板": ("#ECECEC", "#BDBDBD", "plain"),
    "白铜": ("#D9D4C7", "#A8A290", "brushed"), "不锈钢板": ("#C9CDD2", "#8F959C", "brushed"),
    "不织布": ("#8FB9E0", "#6B98C2", "dots"), "椴木板": ("#E8CFA0", "#C9A66B", "grain"),
    "黑色亚克力": ("#202020", "#4A4A4A", "shine"), "画笔": ("#C98F4E", "#7A4E22", "grain"),
    "黄铜": ("#D4AF37", "#A8861E", "brushed"), "激光色纸": ("#E5484D", "#B02E33", "lines"),
    "卡纸": ("#F2E6CF", "#D2C1A0", "plain"), "铝板": ("#BFC4C9", "#8C939A", "brushed"),
    "密度板": ("#B98A5A", "#94693D", "dots"), "牛皮纸": ("#C79A63", "#A67A45", "lines"),
    "皮革": ("#8B5A2B", "#6A4120", "dots"), "皮质笔记本": ("#5C3A21", "#3E2614", "lines"),
    "平安叶": ("#6FA85A", "#4C7F3B", "grain"), "漆面保温杯": ("#3A6EA5", "#27507B", "shine"),
    "热转印膜": ("#F5F5F5", "#C0C0C0", "shine"), "软木垫": ("#C8A27A", "#9C7550", "dots"),
    "实木杯垫": ("#B07A45", "#8A5A2E", "grain"), "实木挂牌": ("#C48B52", "#93642F", "grain"),
    "手机壳": ("#2E2E38", "#55556A", "shine"), "檀木戒指": ("#7A3E22", "#5A2A14", "grain"),
    "瓦楞纸板": ("#C9A06A", "#A27A45", "lines"), "岩石杯垫": ("#6E6E6E", "#4A4A4A", "dots"),
    "羊皮纸": ("#EFE0C0", "#CDB98F", "plain"), "氧化铝片": ("#3C7DD9", "#2A5CA6", "brushed"),
    "竹筒": ("#C8B25A", "#9E8A3A", "lines"), "装饰塑料球": ("#F08CC0", "#C5659A", "shine"),
    "紫铜": ("#B87333", "#8C5420", "brushed"),
}


def pattern(kind, colour):
    if kind == "lines":
        return "".join(f'<path d="M8 {y} L72 {y}" stroke="{colour}" stroke-width="2"/>' for y in range(20, 70, 12))
    if kind == "grain":
        return "".join(f'<path d="M4 {y} Q40 {y - 8} 76 {y}" fill="none" stroke="{colour}" stroke-width="2"/>'
                       for y in range(16, 76, 10))
    if kind == "brushed":
        return "".join(f'<path d="M4 {y} L76 {y}" stroke="{colour}" stroke-width="1" opacity="0.6"/>'
                       for y in range(8, 76, 4))
    if kind == "dots":
        return "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{colour}"/>'
                       for x in range(14, 72, 13) for y in range(14, 72, 13))
    if kind == "shine":
        return f'<path d="M10 60 L60 10 L70 10 L20 60 Z" fill="#FFFFFF" opacity="0.35"/>'
    return ""


def material_svg(base, grain, kind):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">'
            f'<rect x="2" y="2" width="76" height="76" rx="10" fill="{base}" stroke="{grain}" stroke-width="2"/>'
            f'{pattern(kind, grain)}</svg>')


# The processing kinds: a laser head over a line, a cut, a filled square or a picture.
PROCESSES = {
    "线条雕刻": '<path d="M14 58 C30 30 50 70 66 30" fill="none" stroke="#34AEFF" stroke-width="5" stroke-linecap="round"/>',
    "线条切割": '<rect x="16" y="16" width="48" height="48" rx="4" fill="none" stroke="#FA5151" stroke-width="4" '
                'stroke-dasharray="8 5"/>',
    "填充雕刻": "".join(f'<path d="M16 {y} L64 {y}" stroke="#5B8FF9" stroke-width="3"/>' for y in range(18, 64, 6)),
    "图片雕刻": '<rect x="14" y="18" width="52" height="44" rx="4" fill="#E8E8E8"/>'
                '<circle cx="30" cy="32" r="6" fill="#FFB020"/>'
                '<path d="M16 60 L34 42 L46 52 L54 44 L64 60 Z" fill="#5B8FF9"/>',
}


def render(svg, path):
    subprocess.run(["rsvg-convert", "-w", "80", "-h", "80", "-o", path], input=svg.encode(), check=True)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, (base, grain, kind) in MATERIALS.items():
        render(material_svg(base, grain, kind), os.path.join(out, name + ".png"))
    for name, body in PROCESSES.items():
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">'
               '<rect x="2" y="2" width="76" height="76" rx="10" fill="#F7F7F7" stroke="#E8E8E8" stroke-width="2"/>'
               f'{body}</svg>')
        render(svg, os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
