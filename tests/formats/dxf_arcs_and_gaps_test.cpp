// DXF files ezdxf writes, against ezdxf's own reading: bolt-hole arcs come in as the curves they are and are cut
// within the splines' tolerance, files that hold nothing to draw say so, a binary DXF is told as one, a spline too
// long for its points says how coarse it came in, and a layer switched off stays hidden through a saved project.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "bounded_run.h"
#include "clipperd.h"
#include "dxf_test_support.h"
#include "lc_clipperpaths.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_spline.h"

using namespace dxffixture;

namespace {

// How far ezdxf's finely flattened curves may lie from ours, which are exact: the tenth-of-a-degree tracing of
// ours the distances are measured to strays a few micrometres on these radii.
constexpr double ArcsGapsSameCurve = 1e-4;

// The pieces a job cuts of a shape: its curves flattened the way jobs, fills and offsets flatten them.
Clip::PathsD arcsGapsCutPaths(const RS_Entity* e)
{
    switch (e->rtti()) {
    case RS2::EntityEllipse:
        return LC_ClipperPaths::breakEllipse(static_cast<const RS_Ellipse*>(e));
    case RS2::EntityPolyline:
        return LC_ClipperPaths::breakPolyline(static_cast<const RS_Polyline*>(e));
    case RS2::EntityInsert:
        return LC_ClipperPaths::breakInsert(static_cast<const RS_EntityContainer*>(e));
    default:
        return {};
    }
}

double arcsGapsDistanceToPaths(const Clip::PathsD& paths, const RS_Vector& p)
{
    double nearest = RS_Const::NoDistance;
    for (const Clip::PathD& path : paths) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            const RS_Vector a(path[k].x, path[k].y);
            const RS_Vector d = RS_Vector(path[k + 1].x, path[k + 1].y) - a;
            const double t = d.squared() > 0.0 ? std::clamp((p - a).dotP(d) / d.squared(), 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, p.distanceTo(a + d * t));
        }
    }
    return nearest;
}

// The farthest of the points (in order along a chain running the same way) from the chain: each point's nearest
// piece is looked for a little behind and ahead of the last one's.
double arcsGapsFarthestFromChain(const QJsonArray& points, const std::vector<RS_Vector>& chain)
{
    constexpr std::size_t Behind = 4;
    constexpr std::size_t Ahead = 400;
    double worst = 0.0;
    std::size_t piece = 0;
    for (const QJsonValue& v : points) {
        const RS_Vector p = vectorOf(v);
        double nearest = RS_Const::NoDistance;
        const std::size_t from = piece > Behind ? piece - Behind : 0;
        for (std::size_t j = from; j + 1 < chain.size() && j < piece + Ahead; ++j) {
            const RS_Vector d = chain[j + 1] - chain[j];
            const double t = d.squared() > 0.0 ? std::clamp((p - chain[j]).dotP(d) / d.squared(), 0.0, 1.0) : 0.0;
            const double distance = p.distanceTo(chain[j] + d * t);
            if (distance < nearest) {
                nearest = distance;
                piece = j;
            }
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

} // namespace

class DxfArcsAndGaps : public DxfTest {
protected:
    // The files of one group of tests/tools/dxf_curves_and_gaps.py and what ezdxf read from them; skipped without
    // Debian's python3-ezdxf.
    QJsonObject ezdxfFiles(const char* group)
    {
        const BoundedRun written = runBounded(
            kEzdxfPython, {QString(TK_SOURCE_DIR) + "/tests/tools/dxf_curves_and_gaps.py", dir.path(), group}, 300000);
        EXPECT_TRUE(written.succeeded()) << "writing the " << group << " files with ezdxf: " << written.report();
        const QJsonObject read = QJsonDocument::fromJson(written.output.toUtf8()).object();
        EXPECT_FALSE(read.isEmpty()) << "ezdxf's record is no JSON object: " << written.report();
        return read;
    }

    // Checks each file of a kind of ezdxf's record (there must be that many), traced by its name.
    static void eachFile(const QJsonObject& read, const char* kind, int files,
                         const std::function<void(const QJsonObject&)>& check)
    {
        const QJsonArray fixtures = read[kind].toArray();
        ASSERT_EQ(fixtures.size(), files) << kind;
        for (const QJsonValue& v : fixtures) {
            SCOPED_TRACE(v.toObject()["file"].toString().toStdString());
            check(v.toObject());
        }
    }

    LC_FileResult importFile(const QJsonObject& fixture)
    {
        graphic.newDoc();
        return RS_FileIO::instance()->fileImport(graphic, fixture["file"].toString().toStdString(), RS2::FormatDXF);
    }
};

TEST_F(DxfArcsAndGaps, BoltHoleArcsComeInAsTheCurvesEzdxfReadsAndAreCutWithinTheTolerance)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    eachFile(ezdxfFiles("arcs"), "arcs", 3, [this](const QJsonObject& fixture) {
        const LC_FileResult opened = importFile(fixture);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened.notes, "");
        const std::vector<RS_Entity*> entities = topLevel(graphic);
        const QJsonArray theirs = fixture["entities"].toArray();
        ASSERT_EQ(entities.size(), static_cast<std::size_t>(theirs.size()));
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const QJsonObject their = theirs[static_cast<int>(i)].toObject();
            const std::string type = their["type"].toString().toStdString();
            SCOPED_TRACE(type + " " + std::to_string(i));
            QJsonArray points = their["points"].toArray();
            for (const QJsonValue& piece : their["pieces"].toArray()) {
                for (const QJsonValue& p : piece.toArray()) {
                    points.append(p);
                }
            }
            ASSERT_FALSE(points.isEmpty());
            if (type == "ARC" || type == "CIRCLE") {
                ASSERT_EQ(entities[i]->rtti(), RS2::EntityEllipse);
                EXPECT_NEAR(static_cast<RS_Ellipse*>(entities[i])->getMajorRadius(), their["radius"].toDouble(), 1e-9);
                EXPECT_NEAR(static_cast<RS_Ellipse*>(entities[i])->getRatio(), 1.0, 1e-12);
            }
            if (type == "ARC") {
                EXPECT_LT(entities[i]->getStartpoint().distanceTo(vectorOf(points.first())), 1e-6);
                EXPECT_LT(entities[i]->getEndpoint().distanceTo(vectorOf(points.last())), 1e-6);
            }
            // Our shape is ezdxf's curve, and every point of ezdxf's curve lies within 0.01 mm of what is cut.
            std::vector<std::vector<RS_Vector>> runs;
            tracedRuns(entities[i], runs);
            const Clip::PathsD cut = arcsGapsCutPaths(entities[i]);
            ASSERT_FALSE(cut.empty());
            double onShape = 0.0;
            double offCut = 0.0;
            for (const QJsonValue& p : points) {
                onShape = std::max(onShape, distanceTo(runs, vectorOf(p)));
                offCut = std::max(offCut, arcsGapsDistanceToPaths(cut, vectorOf(p)));
            }
            EXPECT_LT(onShape, ArcsGapsSameCurve);
            EXPECT_LE(offCut, RS_Spline::ChordTolerance + ArcsGapsSameCurve);
        }
    });
}

TEST_F(DxfArcsAndGaps, FilesThatHoldNothingInModelSpaceAreRefusedSayingSo)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    const QJsonObject read = ezdxfFiles("empty");
    const auto blank = [this](const QJsonObject& fixture) {
        EXPECT_EQ(fixture["model"].toInt(), 0) << "ezdxf finds nothing in model space either";
        // Refused: opened, it would put a blank canvas in place of the drawing.
        const LC_FileResult opened = importFile(fixture);
        EXPECT_EQ(opened.failure, LC_FileFailure::NothingToRead);
        EXPECT_EQ(opened.error, "the file holds nothing to draw in model space");
        EXPECT_EQ(opened.notes, "");
        EXPECT_TRUE(topLevel(graphic).empty());
        if (fixture.contains("blocks")) {
            // The blocks are read, only placed nowhere.
            EXPECT_EQ(fixture["blocks"].toInt(), 2);
            EXPECT_NE(graphic.findBlock("bolt"), nullptr);
            EXPECT_NE(graphic.findBlock("nut"), nullptr);
        }
    };
    eachFile(read, "blocksOnly", 1, blank);
    eachFile(read, "headerAndTables", 2, blank);
}

TEST_F(DxfArcsAndGaps, ABinaryDxfIsToldAsBinary)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    eachFile(ezdxfFiles("binary"), "binary", 2, [this](const QJsonObject& fixture) {
        ASSERT_TRUE(fixture["binary"].toBool());
        EXPECT_EQ(fixture["model"].toInt(), 2) << "ezdxf reads the file: it is a drawing";
        graphic.newDoc();
        graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
        const LC_FileResult failed = graphic.open(fixture["file"].toString().toStdString(), RS2::FormatDXF);
        EXPECT_FALSE(failed);
        EXPECT_EQ(graphic.count(), 1u) << "the drawing open before stays as it was";
        const std::string reason = failed.error;
        EXPECT_NE(reason.find("binary DXF"), std::string::npos) << reason;
        EXPECT_EQ(reason.find("not a DXF"), std::string::npos) << reason;
    });
}

TEST_F(DxfArcsAndGaps, ASplineTooLongForItsPointsSaysHowCoarseItCameIn)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    const QJsonObject fixture = ezdxfFiles("longSpline")["longSpline"].toArray().first().toObject();
    ASSERT_EQ(fixture["count"].toInt(), 40000);
    const LC_FileResult opened = importFile(fixture);
    ASSERT_TRUE(opened);
    const std::vector<RS_Entity*> entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 2u) << "the spline and the arc beside it";
    const std::vector<RS_Vector> chain = verticesOf(entities[0]);
    ASSERT_GT(chain.size(), 10000u);
    EXPECT_LE(chain.size(), RS_Spline::MaxCurvePoints);

    // The note says one curve came in coarser, and how far from the file's curve its pieces may lie: no farther
    // than that, as ezdxf's curve shows.
    const std::string notes = opened.notes;
    const std::string told = "1 curve drawn coarser than 0.01 mm to stay within 100000 points a curve: up to ";
    ASSERT_EQ(notes.rfind(told, 0), 0u) << notes;
    const double bound = std::strtod(notes.c_str() + told.size(), nullptr);
    EXPECT_GT(bound, RS_Spline::ChordTolerance);
    EXPECT_LT(bound, 2.0) << "coarser, not a straight line through the zigzag";
    EXPECT_EQ(notes.substr(notes.find(" mm off")), " mm off the file's curve");
    // The figure told is rounded up: the curve keeps within it.
    EXPECT_LE(arcsGapsFarthestFromChain(fixture["curve"].toArray(), chain), bound + 1e-9);
}

TEST_F(DxfArcsAndGaps, ASwitchedOffLayerStaysHiddenThroughASavedProject)
{
    if (!ezdxfInstalled()) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    eachFile(ezdxfFiles("offLayer"), "offLayer", 2, [this](const QJsonObject& fixture) {
        ASSERT_TRUE(fixture["off"].toBool());
        ASSERT_TRUE(importFile(fixture));
        const QJsonObject byLayer = fixture["byLayer"].toObject();
        const std::size_t shown = static_cast<std::size_t>(byLayer["cut"].toInt());
        const std::size_t hidden = static_cast<std::size_t>(byLayer["notes"].toInt());
        ASSERT_EQ(graphic.count(), shown + hidden);
        ASSERT_EQ(graphic.countVisible(), shown);

        const std::string project = path("off-layer-" + fixture["version"].toString().toStdString() + ".kep");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, project, RS2::FormatKEP));
        RS_Graphic reopened;
        reopened.newDoc();
        ASSERT_TRUE(reopened.open(project, RS2::FormatKEP));
        // Everything the drawing was given is there; what was hidden is hidden, on a hidden layer of its name.
        ASSERT_EQ(reopened.count(), shown + hidden);
        EXPECT_EQ(reopened.countVisible(), shown);
        const RS_Layer* notes = reopened.findLayer("notes");
        ASSERT_NE(notes, nullptr);
        EXPECT_TRUE(notes->isFrozen());
        std::size_t arcs = 0;
        for (RS_Entity* e : reopened) {
            EXPECT_EQ(e->isVisible(), e->getLayer(true) != notes);
            if (e->rtti() == RS2::EntityInsert || e->rtti() == RS2::EntityGroup) {
                for (RS_Entity* part : *static_cast<RS_EntityContainer*>(e)) {
                    EXPECT_FALSE(part->isVisible()) << "the block placed on the hidden layer is hidden whole";
                }
            }
            if (e->rtti() == RS2::EntityPolyline) {
                for (RS_Entity* segment : *static_cast<RS_EntityContainer*>(e)) {
                    arcs += segment->rtti() == RS2::EntityArc ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(arcs, fixture["version"].toString() == "R12" ? 0u : 4u)
            << "the bulged outlines keep their round ends";

        // Exports of the reopened project still leave the hidden shapes out: ezdxf finds only the shown layer's.
        const std::string dxf = path("off-layer-again-" + fixture["version"].toString().toStdString() + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(reopened, dxf, RS2::FormatDXF));
        bool skip = false;
        const QJsonObject exported = ezdxfRead(dxf, &skip);
        ASSERT_EQ(exported["entities"].toArray().size(), static_cast<int>(shown));
        for (const QJsonValue& e : exported["entities"].toArray()) {
            EXPECT_NE(e.toObject()["layer"].toString(), "notes");
        }
    });
}
