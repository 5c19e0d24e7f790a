// Finger-joint box: slotted, notched and fingered edges that interlock, kerf-compensated where they receive.
#include "lc_basedbox.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lc_boxedge.h"
#include "rs_applicationservices.h"
#include "rs_entitycontainer.h"
#include "rs_polybezier.h"
#include "rs_text.h"

namespace {
// More fingers than this on one edge means a groove far too small for the box.
constexpr double kBasedBoxMaxFingers = 10000.0;
// Label glyph size in drawing units.
constexpr double kBasedBoxLabelSize = 16.0;

// Fingers, slots or notches that fit a span: one per two grooves, leaving a groove's worth at the ends.
double basedBoxCount(double span, double groove) { return std::trunc((span - groove) / (2.0 * groove)); }

// Slots cut in by the thickness, widened by the kerf; the span is shortened by the thickness at each end
// unless the end runs take it.
LC_BoxEdge basedBoxSlotted(double span, double g, double t, double k, bool endsTakeThickness)
{
    LC_BoxEdge edge;
    const int n = static_cast<int>(basedBoxCount(span, g));
    if (n == 0) {
        edge.run(endsTakeThickness ? span : span - 2.0 * t);
        return edge;
    }
    const double s = k + (span - n * g - 2.0 * t) / (n + 1);
    if (!(s > 0.0)) {
        edge.refuse();
    }
    edge.teeth(n, endsTakeThickness ? t + s : s, s + k, -t, g - 2.0 * k);
    return edge;
}

// Notches cut in from the edge by the thickness, widened by the kerf; the whole span long.
LC_BoxEdge basedBoxNotched(double span, double g, double t, double k)
{
    LC_BoxEdge edge;
    const int n = static_cast<int>(basedBoxCount(span, g));
    if (n == 0) {
        edge.run(span);
        return edge;
    }
    const double o = k + (span - n * g) / (n + 1);
    edge.teeth(n, o, o + k, -t, g - 2.0 * k);
    return edge;
}

// Fingers standing out by depth, a groove wide; with margins the span is shortened by the thickness at each end.
LC_BoxEdge basedBoxFingers(double span, double g, double t, double depth, bool margins)
{
    LC_BoxEdge edge;
    const int n = static_cast<int>(basedBoxCount(span, g));
    const double usable = margins ? span - 2.0 * t : span;
    if (n == 0) {
        edge.run(usable);
        return edge;
    }
    const double l = (usable - n * g) / (n + 1);
    edge.teeth(n, l, l, depth, g);
    return edge;
}

struct BasedBoxPart {
    RS_Vector start;
    LC_BoxEdge across; // bottom and top
    LC_BoxEdge up;     // right and left
    const char* label;
    const char* chineseLabel;
};

} // namespace

// The finger box's groove is a finger's width.
LC_BasedBox::LC_BasedBox(RS_EntityContainer& container, RS_GraphicView& view) : LC_BoxGenerator(container, view, 12.5)
{}

LC_GeneratorResult LC_BasedBox::layOut(double L, double W, double H, double g, double t, double k)
{
    const double G = partGap;
    const double A = fingerAllowance;
    if (L <= 2.0 * t || W <= 2.0 * t || H <= 2.0 * t) {
        return target.refuse(
            QT_TRANSLATE_NOOP("LC_GeneratorResult", "Length, width and height must be more than twice the thickness."));
    }
    if (std::max({basedBoxCount(L, g), basedBoxCount(W, g), basedBoxCount(H, g)}) > kBasedBoxMaxFingers) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult",
                                               "The groove is too small for the box: it would make too many fingers."));
    }

    const double M = std::max(W, H);
    const double depth = t + A;
    std::vector<BasedBoxPart> parts;
    parts.push_back({RS_Vector(A + t + G, 2.0 * G + M), basedBoxSlotted(L, g, t, k, false),
                     basedBoxFingers(H, g, t, depth, false), "F", "前"});
    parts.push_back({RS_Vector(L + 2.0 * G + 2.0 * A, 2.0 * G + M), basedBoxSlotted(W, g, t, k, true),
                     basedBoxNotched(H, g, t, k), "L", "左"});
    // The top and bottom panels take no kerf: their fingers go into the kerf-compensated slots.
    parts.push_back({RS_Vector(L + 3.0 * G + W + 3.0 * A + t, M + 2.0 * G + A + t),
                     basedBoxFingers(L, g, t, depth, true), basedBoxFingers(W, g, t, depth, true), "U", "上"});
    parts.push_back({RS_Vector(A + t + G, G), parts[0].across, parts[0].up, "B", "后"});
    parts.push_back({RS_Vector(L + 2.0 * G + 2.0 * A, G), parts[1].across, parts[1].up, "R", "右"});
    parts.push_back({RS_Vector(L + 3.0 * G + W + 3.0 * A + t, G + A + t), parts[2].across, parts[2].up, "D", "下"});
    for (const BasedBoxPart& part : parts) {
        if (!part.across.isUsable() || !part.up.isUsable()) {
            return target.refuse(QT_TRANSLATE_NOOP(
                "LC_GeneratorResult", "The grooves do not fit the sides: use a smaller groove or thickness."));
        }
    }

    const RS_ApplicationServices* app = RS_ApplicationServices::current();
    const bool chinese = app->getUseChinese();
    const std::string font = app->getDefaultFontPath();
    RS_EntityContainer& container = target.getContainer();
    for (const BasedBoxPart& part : parts) {
        auto outline = std::make_unique<RS_Polybezier>(&container);
        outline->moveTo(part.start);
        part.across.appendTo(*outline, RS_Vector(1.0, 0.0));
        part.up.appendTo(*outline, RS_Vector(0.0, 1.0));
        part.across.appendTo(*outline, RS_Vector(-1.0, 0.0));
        part.up.appendTo(*outline, RS_Vector(0.0, -1.0));
        outline->closePath();
        outline->update();
        outline->calculateBorders();

        const RS_TextData labelData(RS_Vector(0.0, 0.0), RS_Vector(0.0, 0.0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                                    RS_TextData::HAlignLeft, RS_TextData::None,
                                    chinese ? part.chineseLabel : part.label, font, 0.0, kBasedBoxLabelSize, false,
                                    false, RS2::NoUpdate);
        auto label = std::make_unique<RS_Text>(&container, labelData);
        label->update();
        label->calculateBorders();
        // Centred on the part by its glyphs' box; a label without glyphs (no font) sits at the part's centre.
        const RS_Vector partMin = outline->getMin();
        const RS_Vector partSize = outline->getMax() - partMin;
        RS_Vector labelMin = label->getMin();
        RS_Vector labelSize = label->getMax() - labelMin;
        if (!(labelSize.x >= 0.0 && labelSize.y >= 0.0)) {
            labelMin = RS_Vector(0.0, 0.0);
            labelSize = RS_Vector(0.0, 0.0);
        }
        label->move(partMin + (partSize - labelSize) * 0.5 - labelMin);

        target.add(outline.release());
        target.add(label.release());
    }
    return target.created();
}
