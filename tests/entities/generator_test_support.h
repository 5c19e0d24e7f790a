// Box and gear generator suites: a counting view and main window, outline points, and the Shapely outline check.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "lc_generatorresult.h"
#include "rs_bezier.h"
#include "rs_entitycontainer.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "test_app_services.h"
#include "test_shapely.h"
#include "test_view.h"

#include <gtest/gtest.h>

namespace generatortest {

class CountingView : public TestView {
public:
    void redrawFlag(RS2::RedrawMethod method) override { flags.push_back(method); }
    std::vector<RS2::RedrawMethod> flags;
};

// Counts the preview repaints the generators ask the main window for; registered while it lives.
class CreationRedrawSpy : public TestApplicationServices {
public:
    void requestAppWinCreationRedraw() override { ++creationRedraws; }
    int creationRedraws = 0;
};

// A generator bound to a container and a counting view of its own.
template <class Generator> struct GeneratorRun {
    RS_EntityContainer container;
    CountingView view;
    Generator gen{container, view};

    template <class T> std::vector<T*> all(RS2::EntityType type)
    {
        std::vector<T*> out;
        for (RS_Entity* e : container)
            if (e->rtti() == type)
                out.push_back(static_cast<T*>(e));
        return out;
    }
};

template <class Generator> struct RefusalCase {
    const char* name;
    std::function<void(Generator&)> set;
};

// Each change, made after a good run, must be refused: a reason, nothing left in the container and the preview
// repainted empty.
template <class Generator>
void expectRefusals(const std::vector<RefusalCase<Generator>>& cases,
                    const std::function<LC_GeneratorResult(Generator&)>& create)
{
    for (const RefusalCase<Generator>& c : cases) {
        CreationRedrawSpy spy;
        GeneratorRun<Generator> run;
        ASSERT_TRUE(create(run.gen).created) << c.name;
        c.set(run.gen);
        const LC_GeneratorResult result = create(run.gen);
        EXPECT_FALSE(result.created) << c.name;
        EXPECT_FALSE(result.reason.empty()) << c.name;
        EXPECT_EQ(run.container.count(), 0u) << c.name;
        EXPECT_EQ(spy.creationRedraws, 2) << c.name;
    }
}

// The steps between the ends of the path's pieces, in order (for straight outlines).
inline std::vector<RS_Vector> pathSteps(const RS_Polybezier& path)
{
    std::vector<RS_Vector> steps;
    for (const RS_Entity* e : path) {
        if (e->rtti() == RS2::EntityBezier)
            steps.push_back(e->getEndpoint() - e->getStartpoint());
    }
    return steps;
}

// The outline as points: straight pieces by their ends, curved ones sampled from their control points.
inline std::vector<RS_Vector> pathPoints(const RS_Polybezier& path, int perCurve = 16)
{
    std::vector<RS_Vector> pts;
    for (const RS_Entity* e : path) {
        if (e->rtti() != RS2::EntityBezier)
            continue;
        const std::vector<RS_Vector>& c = static_cast<const RS_Bezier*>(e)->getData().controlPoints;
        if (pts.empty())
            pts.push_back(c.front());
        const int steps = c.size() <= 2 ? 1 : perCurve;
        for (int i = 1; i <= steps; ++i) {
            // de Casteljau on a copy of the control points.
            std::vector<RS_Vector> q = c;
            const double t = static_cast<double>(i) / steps;
            for (std::size_t level = q.size() - 1; level > 0; --level)
                for (std::size_t j = 0; j < level; ++j)
                    q[j] = q[j] * (1 - t) + q[j + 1] * t;
            pts.push_back(q[0]);
        }
    }
    return pts;
}

// The polyline's vertices in order, without repeating the first at the end of a closed one.
inline std::vector<RS_Vector> polylineVertices(const RS_Polyline& p)
{
    std::vector<RS_Vector> v{p.getStartpoint()};
    for (const RS_Entity* e : p) {
        if (e != p.getClosingEntity())
            v.push_back(e->getEndpoint());
    }
    return v;
}

// Runs the Shapely outline check over the lines (see tests/tools/check_outlines.py).
inline std::map<std::string, std::string> shapelyCheck(const std::string& lines, bool* skip)
{
    return shapelyRun("check_outlines.py", lines, skip);
}

inline std::string ringLine(const std::string& name, const std::vector<RS_Vector>& pts)
{
    std::ostringstream s;
    s.precision(17);
    s << "ring " << name;
    for (const RS_Vector& p : pts)
        s << ' ' << p.x << ' ' << p.y;
    s << '\n';
    return s.str();
}

// Paints what the generator made through the entities' own draw paths, saves it under the test output folder
// and answers how many pixels it inked.
inline int savePreview(RS_EntityContainer& container, const QString& file, int width, int height, double factor)
{
    TestView view(width, height);
    view.setFactor(factor);
    view.setOffset(10, 10);
    QPainterPath path;
    double patternOffset = 0.0;
    for (RS_Entity* e : container)
        e->createDrawPath(path, &view, patternOffset);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::black, 1.0));
        p.drawPath(path);
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    image.save(QString(TK_TEST_OUTPUT_DIR) + "/" + file);
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return inked;
}

// Check lines for separate parts: each outline a ring "base/i", and every two of them apart.
inline std::string partsLines(const std::string& base, const std::vector<RS_Polybezier*>& parts, int perCurve = 16)
{
    std::string lines;
    for (std::size_t i = 0; i < parts.size(); ++i)
        lines += ringLine(base + "/" + std::to_string(i), pathPoints(*parts[i], perCurve));
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            lines += "apart " + base + "/" + std::to_string(i) + " " + base + "/" + std::to_string(j) + "\n";
    return lines;
}

} // namespace generatortest
