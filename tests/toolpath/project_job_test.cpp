// A mill job written from a project opened again equals the job written before it was saved: the contours and
// pockets, with their tools, depths, directions and tabs, and which shapes share them, come back with the project:
// the contour leaves its holding tabs again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcode_job_support.h"
#include "lc_filefilters.h"
#include "lc_millcut.h"
#include "rs_ellipse.h"
#include "rs_fileio.h"
#include "rs_group.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

using namespace gcodetest;

namespace {

RS_Polyline* savedJobBox(RS_EntityContainer* parent, double x0, double y0, double x1, double y1)
{
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs(
        {{RS_Vector(x0, y0), 0.0}, {RS_Vector(x1, y0), 0.0}, {RS_Vector(x1, y1), 0.0}, {RS_Vector(x0, y1), 0.0}});
    return p;
}

RS_ToolpathConfig* savedJobToolpath(RS_Graphic& g, int type, const std::string& name)
{
    auto* config = new RS_ToolpathConfig();
    config->type = type;
    config->name = name;
    g.getToolpathList()->add(config);
    return config;
}

// The job's lines that move or set the machine: its comments name the file and the time.
std::vector<std::string> savedJobMoves(RS_Graphic& g)
{
    LC_Device::Settings mill;
    mill.processType = RS2::ProcessCNC;
    LC_Stock::Settings stock;
    stock.safeHeight = 5;
    std::vector<std::string> moves;
    for (const std::string& line : generate(g, mill, stock)) {
        if (!line.empty() && line[0] != ';') {
            moves.push_back(line);
        }
    }
    return moves;
}

} // namespace

TEST(ProjectJob, TheJobOfTheReopenedProjectIsTheJobBeforeTheSave)
{
    LC_FileFilters::registerAll();
    // Three end mills of the library, so that the tool a toolpath keeps shows in its rings and feeds.
    const LC_MillCut six{6, 800, 200, 6, "Flat 6"};
    const LC_MillCut one{1, 300, 50, 1, "Flat 1"};
    LC_MillTools::setTools({LC_MillCut{}, six, one});

    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01", RS2::EngraveLine, 600, 80);
    RS_ToolpathConfig* contour = savedJobToolpath(d.graphic, RS_ToolpathConfig::ContourType, "Contour Toolpath1");
    contour->tool = one;
    contour->startDepth = 0.5;
    contour->maxDepth = 3;
    contour->contourDirection = RS2::ContourInside;
    contour->tabsEnabled = true;
    contour->tabsWidth = 4;
    contour->tabsHeight = 1.5;
    contour->tabsCount = 4;
    RS_ToolpathConfig* pocket = savedJobToolpath(d.graphic, RS_ToolpathConfig::PocketType, "Pocket Toolpath2");
    pocket->tool = six;
    pocket->startDepth = 0.25;
    pocket->maxDepth = 2;
    pocket->pocketDirection = RS2::PocketOffsetFill;
    pocket->scanAngle = 30;
    RS_ToolpathConfig* outline = savedJobToolpath(d.graphic, RS_ToolpathConfig::ContourType, "Group outline");
    outline->contourDirection = RS2::ContourOnPath;
    outline->maxDepth = 1.27;

    // A group milled as one shape by its own toolpath, one box inside the other a hole. It comes first: a project
    // gives back each container's groups before its shapes.
    auto* group = new RS_Group(&d.graphic, true);
    for (RS_Polyline* p : {savedJobBox(group, 50, 40, 80, 70), savedJobBox(group, 60, 50, 70, 60)}) {
        p->setEngraveConfig(cut);
        group->addEntity(p);
    }
    d.add(group, cut)->setToolpathConfig(outline);
    d.add(savedJobBox(&d.graphic, 0, 0, 40, 20), cut)->setToolpathConfig(contour);
    // Two boxes that meet share the pocket: the job clears them as one region.
    d.add(savedJobBox(&d.graphic, 50, 0, 70, 20), cut)->setToolpathConfig(pocket);
    d.add(savedJobBox(&d.graphic, 65, 10, 85, 30), cut)->setToolpathConfig(pocket);
    RS_EllipseData e;
    e.center = RS_Vector(20, 50);
    e.majorP = RS_Vector(12, 0);
    e.ratio = 0.5;
    d.add(new RS_Ellipse(&d.graphic, e), cut)->setToolpathConfig(pocket);

    const std::vector<std::string> before = savedJobMoves(d.graphic);
    int plunges = 0;
    for (const std::string& line : before) {
        const auto w = words(line);
        plunges += has(w, 'Z') && w.at('Z') < 0 && !has(w, 'X') ? 1 : 0;
    }
    ASSERT_GE(plunges, 8) << "the job mills in passes";
    // The contour rises onto its four tabs on both of its passes, which lie below the tabs' top.
    int rises = 0;
    double z = 0.0;
    bool relative = false;
    for (const std::string& line : before) {
        relative = line.find("G91") != std::string::npos || (relative && line.find("G90") == std::string::npos);
        const auto w = words(line);
        if (has(w, 'Z')) {
            const double to = relative ? z + w.at('Z') : w.at('Z');
            rises += !has(w, 'X') && has(w, 'F') && to > z ? 1 : 0;
            z = to;
        }
    }
    ASSERT_EQ(rises, 8) << "the contour leaves its tabs";

    const std::string project = outputPath("project_job.kep");
    const LC_FileResult saved = RS_FileIO::instance()->fileExport(d.graphic, project, RS2::FormatKEP);
    ASSERT_TRUE(saved) << saved.error;
    // Opened where the library holds the default end mill alone, as at a start without the user's tools: the
    // project cuts with the tools it keeps.
    LC_MillTools::setTools({LC_MillCut{}});
    RS_Graphic reopened;
    reopened.newDoc();
    const LC_FileResult opened = reopened.open(project, RS2::FormatKEP);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_EQ(reopened.getToolpathList()->count(), 3u);
    EXPECT_EQ(savedJobMoves(reopened), before);
    LC_MillTools::setTools({LC_MillCut{}});
}
