// Shared pieces of the SVG import tests: a scratch folder, an SVG document builder and a look at the paths read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "lc_filefilters.h"
#include "rs_bezier.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_polybezier.h"

namespace svgfixture {

// An SVG document in the SVG namespace; body goes inside the root, rootAttributes into its start tag.
inline std::string svgDocument(const std::string& body, const std::string& rootAttributes = std::string())
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        + (rootAttributes.empty() ? std::string() : " " + rootAttributes) + ">" + body + "</svg>";
}

inline std::vector<RS_Polybezier*> pathsOf(const RS_EntityContainer& container)
{
    std::vector<RS_Polybezier*> paths;
    for (RS_Entity* e : container) {
        if (e != nullptr && e->rtti() == RS2::EntityPolybezier) {
            paths.push_back(static_cast<RS_Polybezier*>(e));
        }
    }
    return paths;
}

// The Bézier pieces of a path, in order.
inline std::vector<const RS_Bezier*> piecesOf(const RS_Polybezier& path)
{
    std::vector<const RS_Bezier*> pieces;
    for (const RS_Entity* e : path) {
        if (e != nullptr && e->rtti() == RS2::EntityBezier) {
            pieces.push_back(static_cast<const RS_Bezier*>(e));
        }
    }
    return pieces;
}

// Where each piece of a path ends.
inline std::vector<RS_Vector> pieceEnds(const RS_Polybezier& path)
{
    std::vector<RS_Vector> ends;
    for (const RS_Bezier* piece : piecesOf(path)) {
        ends.push_back(piece->getControlPoints().back());
    }
    return ends;
}

inline void expectNear(const RS_Vector& actual, const RS_Vector& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

// Each test writes its files into a folder of its own and reads them into a fresh drawing.
class SvgImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LC_FileFilters::registerAll();
        drawing.newDoc();
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    std::string writeFile(const std::string& name, const std::string& text)
    {
        const std::string file = path(name);
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file;
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file;
    }

    // Reads text through the filter into the drawing; the reason of a failure lands in error.
    bool importText(const std::string& text)
    {
        RS_FilterSVG filter;
        const bool ok = filter.fileImport(drawing, writeFile("drawing.svg", text), RS2::FormatSVG);
        error = filter.lastError();
        return ok;
    }

    std::vector<RS_Polybezier*> paths() const { return pathsOf(drawing); }

    QTemporaryDir dir;
    RS_Graphic drawing;
    std::string error;
};

} // namespace svgfixture
