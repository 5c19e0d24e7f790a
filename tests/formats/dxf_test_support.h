// Shared pieces of the DXF tests: files built from group pairs, imports into fresh drawings, and ezdxf's reading.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QJsonValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "ezdxf_read.h"
#include "lc_filefilters.h"
#include "rs_arc.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_fileio.h"
#include "rs_filterdxfrw.h"
#include "rs_graphic.h"

namespace dxffixture {

using Pairs = std::vector<std::pair<int, std::string>>;

// A DXF text of the group pairs, each code on its own line before its value.
inline std::string dxfText(const Pairs& pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs) {
        text += std::to_string(code) + "\n" + value + "\n";
    }
    return text;
}

// A whole file: the header variables, the LAYER records, then the entities, and the end marker.
inline std::string dxfFile(const Pairs& header, const Pairs& layers, const Pairs& entities, const Pairs& blocks = {})
{
    Pairs all;
    if (!header.empty()) {
        all.insert(all.end(), {{0, "SECTION"}, {2, "HEADER"}});
        all.insert(all.end(), header.begin(), header.end());
        all.push_back({0, "ENDSEC"});
    }
    if (!layers.empty()) {
        all.insert(all.end(), {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}});
        all.insert(all.end(), layers.begin(), layers.end());
        all.insert(all.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}});
    }
    if (!blocks.empty()) {
        all.insert(all.end(), {{0, "SECTION"}, {2, "BLOCKS"}});
        all.insert(all.end(), blocks.begin(), blocks.end());
        all.push_back({0, "ENDSEC"});
    }
    all.insert(all.end(), {{0, "SECTION"}, {2, "ENTITIES"}});
    all.insert(all.end(), entities.begin(), entities.end());
    all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return dxfText(all);
}

// A LAYER record of the name and colour (a negative colour: switched off), with more groups after.
inline Pairs layerRecord(const std::string& name, int color = 7, const Pairs& extra = {})
{
    Pairs p = {{0, "LAYER"}, {2, name}, {70, "0"}, {62, std::to_string(color)}, {6, "CONTINUOUS"}};
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
}

// A LINE from (0, 0) to (10, 5) on the layer, with more groups before its points.
inline Pairs lineOn(const std::string& layer, const Pairs& extra = {})
{
    Pairs p = {{0, "LINE"}, {8, layer}};
    p.insert(p.end(), extra.begin(), extra.end());
    p.insert(p.end(), {{10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}});
    return p;
}

// The records one after the other.
inline Pairs joined(std::initializer_list<Pairs> parts)
{
    Pairs all;
    for (const Pairs& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The drawing's own entities, in order.
inline std::vector<RS_Entity*> topLevel(RS_Graphic& g) { return std::vector<RS_Entity*>(g.begin(), g.end()); }

// Every digit of the value, as CAD programs write them (a weight of 1 / sqrt(2) cut to six places bends a circle).
inline std::string num(double v)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << v;
    return out.str();
}

// The vertices of a polyline: its start, then the end of each piece.
inline std::vector<RS_Vector> verticesOf(const RS_Entity* e)
{
    std::vector<RS_Vector> points;
    if (e == nullptr || e->rtti() != RS2::EntityPolyline) {
        return points;
    }
    points.push_back(e->getStartpoint());
    for (const RS_Entity* piece : *static_cast<const RS_EntityContainer*>(e)) {
        points.push_back(piece->getEndpoint());
    }
    return points;
}

// Our shape as runs of points a tenth of a degree apart along its curves: the distances below are measured to
// these, not through the entities' own nearest-point searches.
inline void tracedRuns(const RS_Entity* e, std::vector<std::vector<RS_Vector>>& runs)
{
    constexpr int Steps = 3600;
    if (e->rtti() == RS2::EntityLine) {
        runs.push_back({e->getStartpoint(), e->getEndpoint()});
        return;
    }
    if (e->rtti() == RS2::EntityArc || e->rtti() == RS2::EntityEllipse) {
        RS_Vector center;
        RS_Vector major;
        double ratio = 1.0;
        double a1 = 0.0;
        double a2 = 0.0;
        bool reversed = false;
        if (e->rtti() == RS2::EntityArc) {
            const RS_ArcData d = static_cast<const RS_Arc*>(e)->getData();
            center = d.center;
            major = RS_Vector(d.radius, 0.0);
            a1 = d.angle1;
            a2 = d.angle2;
            reversed = d.reversed;
        } else {
            const RS_EllipseData d = static_cast<const RS_Ellipse*>(e)->getData();
            center = d.center;
            major = d.majorP;
            ratio = d.ratio;
            a1 = d.angle1;
            a2 = d.angle2;
            reversed = d.reversed;
        }
        if (reversed) {
            std::swap(a1, a2);
        }
        while (a2 <= a1 + 1e-12) {
            a2 += RS_Const::TwoPi;
        }
        const RS_Vector minor = RS_Vector(-major.y, major.x) * ratio;
        std::vector<RS_Vector> run;
        const int steps = static_cast<int>(Steps * (a2 - a1) / RS_Const::TwoPi) + 2;
        for (int k = 0; k <= steps; ++k) {
            const double t = a1 + (a2 - a1) * k / steps;
            run.push_back(center + major * std::cos(t) + minor * std::sin(t));
        }
        runs.push_back(run);
        return;
    }
    if (e->isContainer()) {
        for (const RS_Entity* child : *static_cast<const RS_EntityContainer*>(e)) {
            tracedRuns(child, runs);
        }
    }
}

inline double distanceTo(const std::vector<std::vector<RS_Vector>>& runs, const RS_Vector& p)
{
    double nearest = RS_Const::NoDistance;
    for (const auto& run : runs) {
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
            const RS_Vector d = run[k + 1] - run[k];
            const double length = d.squared();
            const double t = length > 0.0 ? std::clamp((p - run[k]).dotP(d) / length, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, p.distanceTo(run[k] + d * t));
        }
    }
    return nearest;
}

inline double distanceTo(const RS_Entity* e, const RS_Vector& p)
{
    std::vector<std::vector<RS_Vector>> runs;
    tracedRuns(e, runs);
    return distanceTo(runs, p);
}

inline RS_Vector vectorOf(const QJsonValue& v)
{
    return RS_Vector(v.toArray()[0].toDouble(), v.toArray()[1].toDouble());
}

// Every test has its own folder; the registry holds the program's filters.
class DxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LC_FileFilters::registerAll();
        graphic.newDoc();
    }

    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string file = path(name);
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file;
    }

    // Imports the text into the test's drawing through the registry.
    LC_FileResult import(const std::string& text)
    {
        return RS_FileIO::instance()->fileImport(graphic, write("in.dxf", text), RS2::FormatDXF);
    }

    // What ezdxf reads from the file, or an empty object (and skip set) without Debian's Python and ezdxf.
    static QJsonObject ezdxfRead(const std::string& file, bool* skip) { return ezdxfReadFile(file, skip); }

    QTemporaryDir dir;
    RS_Graphic graphic;
};

} // namespace dxffixture
