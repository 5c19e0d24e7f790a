// Flex box: panels with tabs on rounded corners, and a wall strip whose bends carry living-hinge cut columns.
#include "lc_flexbox.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "lc_boxedge.h"
#include "rs_constants.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_polybezier.h"

namespace {
// More tabs than this on one side means a groove far too small for the box.
constexpr double kFlexBoxMaxTabs = 10000.0;
// More hinge cuts than this means separations far too small for the bends.
constexpr double kFlexBoxMaxCuts = 200000.0;

// Tabs standing out by the thickness, widened by the kerf; a side too short for any is one straight run.
LC_BoxEdge flexBoxTabbed(double span, int n, double s, double k, double t, double tab)
{
    LC_BoxEdge edge;
    if (n == 0) {
        edge.run(span);
        return edge;
    }
    edge.teeth(n, k + s, s, t, tab);
    return edge;
}

// The side where the wall's two ends meet: half the tabs on each side of the gap the seam runs through.
LC_BoxEdge flexBoxSeam(int h, double sS, double gap, double k, double t, double tab)
{
    LC_BoxEdge edge;
    edge.run(k + sS);
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < h / 2; ++i) {
            if (i > 0) {
                edge.run(sS);
            }
            edge.tooth(t, tab);
        }
        edge.run(half == 0 ? gap : k + sS);
    }
    return edge;
}

// The quarter turn of a panel corner after travelling in direction d.
void flexBoxCorner(RS_Polybezier& path, const RS_Vector& d, double r)
{
    const RS_Vector left(-d.y, d.x);
    path.quadToR(d * r, d * r + left * r);
}

} // namespace

// The flex box's groove is a tab's width.
LC_FlexBox::LC_FlexBox(RS_EntityContainer& container, RS_GraphicView& view) : LC_BoxGenerator(container, view, 3.0) {}

LC_GeneratorResult LC_FlexBox::layOut(double L, double W, double H, double g, double t, double k)
{
    const double r = round;
    const double G = partGap;
    const double hs = horizontalSeparation;
    const double vs = verticalSeparation;
    const int c = verticalCount;
    for (double v : {r, hs, vs}) {
        if (!std::isfinite(v)) {
            return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "Every box parameter must be a number."));
        }
    }
    if (r <= 0.0) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "The corner radius must be greater than zero."));
    }
    if (hs <= 0.0 || vs <= 0.0) {
        return target.refuse(
            QT_TRANSLATE_NOOP("LC_GeneratorResult", "The hinge separations must be greater than zero."));
    }
    if (c < 1) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult", "The vertical count must be at least 1."));
    }
    const double seg = (H - vs * (c + 1)) / c;
    if (!(seg > 0.0)) {
        return target.refuse(QT_TRANSLATE_NOOP(
            "LC_GeneratorResult", "The hinge cuts do not fit the height: lower the vertical separation or count."));
    }

    const double tab = g + 2.0 * k;
    const double slot = g - 2.0 * k;
    const double aW = W - 2.0 * t - 2.0 * r;
    const double aL = L - 2.0 * t - 2.0 * r;
    if (aW <= 0.0 || aL <= 0.0) {
        return target.refuse(QT_TRANSLATE_NOOP(
            "LC_GeneratorResult", "Length and width must exceed twice the thickness plus twice the corner radius."));
    }
    const double bend = RS_Const::Pi * r / 2.0;
    const double K = std::floor(bend / (2.0 * hs));
    const double countW = std::trunc((aW - slot) / (2.0 * g));
    const double countL = std::trunc((aL - slot) / (2.0 * g));
    if (std::max(countW, countL) > kFlexBoxMaxTabs) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult",
                                               "The groove is too small for the box: it would make too many tabs."));
    }
    if (4.0 * (2.0 * K + 1.0) * (c + 1.0) > kFlexBoxMaxCuts) {
        return target.refuse(QT_TRANSLATE_NOOP("LC_GeneratorResult",
                                               "The hinge separations are too small: they would make too many cuts."));
    }
    const int nW = static_cast<int>(countW);
    const int nL = static_cast<int>(countL);
    const double sW = (aW - 2.0 * k - nW * tab) / (nW + 1);
    const double sL = (aL - 2.0 * k - nL * tab) / (nL + 1);

    // The seam side keeps an even number of tabs and a gap wide enough for the wall's two ends.
    int h = nW < 2 ? 2 : nW / 2 * 2;
    double gap = aW - 2.0 * k - h * (tab + sL);
    if (gap < 2.0 * (g - k)) {
        if (nW < 4) {
            gap = 2.0 * (g - k);
            h = 2;
        } else {
            h -= 2;
            gap = aW - 2.0 * k - h * (tab + sL);
        }
    }
    const double sS = (aW - 2.0 * k - gap - h * tab) / h;

    const LC_BoxEdge across = flexBoxTabbed(aW, nW, sW, k, t, tab);
    const LC_BoxEdge up = flexBoxTabbed(aL, nL, sL, k, t, tab);
    const LC_BoxEdge seam = flexBoxSeam(h, sS, gap, k, t, tab);

    // The wall's bottom edge runs once round the panel: seam half, side, front, side, seam half.
    LC_BoxEdge wall;
    double x = G;
    std::vector<double> bendStarts;
    auto wallRun = [&](double len) {
        wall.run(len);
        x += len;
    };
    auto wallNotches = [&](int count, double between) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                wallRun(between);
            }
            wall.tooth(-t, g);
            x += g;
        }
    };
    // A side without notches gives each neighbouring bend half of its one spacing, so that it stays its length.
    auto spacing = [&](int count, double s) { return count > 0 ? s + 2.0 * k : 0.5 * (s + 2.0 * k); };
    auto wallBend = [&](double before, double after) {
        bendStarts.push_back(x + before);
        wallRun(before + bend + after);
    };
    wallRun(k + gap / 2.0);
    wallNotches(h / 2, sS + 2.0 * k);
    wallBend(spacing(h, sS), spacing(nL, sL));
    wallNotches(nL, sL + 2.0 * k);
    wallBend(spacing(nL, sL), spacing(nW, sW));
    wallNotches(nW, sW + 2.0 * k);
    wallBend(spacing(nW, sW), spacing(nL, sL));
    wallNotches(nL, sL + 2.0 * k);
    wallBend(spacing(nL, sL), spacing(h, sS));
    wallNotches(h / 2, sS + 2.0 * k);
    wallRun(k + gap / 2.0);

    if ((nW > 0 && !(sW > 0.0)) || (nL > 0 && !(sL > 0.0)) || !across.isUsable() || !up.isUsable() || !seam.isUsable()
        || !wall.isUsable()) {
        return target.refuse(QT_TRANSLATE_NOOP(
            "LC_GeneratorResult", "The tabs do not fit the sides: use a smaller groove or corner radius."));
    }

    RS_EntityContainer& container = target.getContainer();
    for (const RS_Vector& start :
         {RS_Vector(t + G + r, t + 2.0 * G + H), RS_Vector(W + 2.0 * G + t + r, t + 2.0 * G + H)}) {
        auto panel = std::make_unique<RS_Polybezier>(&container);
        panel->moveTo(start);
        across.appendTo(*panel, RS_Vector(1.0, 0.0));
        flexBoxCorner(*panel, RS_Vector(1.0, 0.0), r);
        up.appendTo(*panel, RS_Vector(0.0, 1.0));
        flexBoxCorner(*panel, RS_Vector(0.0, 1.0), r);
        seam.appendTo(*panel, RS_Vector(-1.0, 0.0));
        flexBoxCorner(*panel, RS_Vector(-1.0, 0.0), r);
        up.appendTo(*panel, RS_Vector(0.0, -1.0));
        flexBoxCorner(*panel, RS_Vector(0.0, -1.0), r);
        panel->closePath();
        panel->update();
        target.add(panel.release());
    }

    auto strip = std::make_unique<RS_Polybezier>(&container);
    strip->moveTo(RS_Vector(G, G));
    wall.appendTo(*strip, RS_Vector(1.0, 0.0));
    strip->lineToR(RS_Vector(0.0, H));
    wall.appendTo(*strip, RS_Vector(-1.0, 0.0));
    strip->lineToR(RS_Vector(0.0, -H));
    strip->closePath();
    strip->update();
    target.add(strip.release());

    // Columns of cuts across each bend, staggered so that the strip bends but stays in one piece.
    const int columns = 2 * static_cast<int>(K) + 1;
    const double margin = (bend - 2.0 * K * hs) / 2.0;
    auto cut = [&](double x0, double y0, double y1) {
        target.add(new RS_Line(&container, RS_LineData(RS_Vector(x0, y0), RS_Vector(x0, y1), GeneralLine)));
    };
    for (double x0 : bendStarts) {
        for (int j = 0; j < columns; ++j) {
            const double cx = x0 + margin + j * hs;
            if (j % 2 == 0) {
                for (int i = 1; i <= c; ++i) {
                    cut(cx, G + i * vs + (i - 1) * seg, G + i * vs + i * seg);
                }
                continue;
            }
            cut(cx, G, G + (vs + seg) / 2.0);
            for (int i = 1; i <= c; ++i) {
                const double y0 = G + i * vs + (i - 1) * seg + (seg + vs) / 2.0;
                const double y1 = i == c ? G + H : G + (i + 1) * vs + i * seg + (seg - vs) / 2.0;
                cut(cx, y0, y1);
            }
        }
    }
    return target.created();
}
