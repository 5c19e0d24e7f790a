// Clip-art loaded through the registered SVG loader (a fake here): single load, transforms, copies and painting.
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "rs_clipart.h"
#include "rs_constants.h"
#include "rs_fileio.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "text_fakes.h"

namespace {

// Names passed to the fake loader, in call order. It lives at namespace scope because the loader
// is registered as a plain function and has no object to keep state in.
std::vector<std::string> loadedFiles;

// Stands in for the SVG import: "shapes.svg" gives a closed square path and an open one-cubic path,
// "broken.svg" fails without adding anything.
bool fakeSvgImport(RS_EntityContainer* container, const std::string& path, std::string*, std::string*)
{
    // Recorded before the name is checked, so failed loads are counted as well.
    loadedFiles.push_back(path);
    if (path != "shapes.svg") {
        return false;
    }
    // Three lines are drawn and closePath adds the fourth side, which the painting test later
    // finds as element 4.
    auto* square = new RS_Polybezier(container);
    square->moveTo(RS_Vector(0, 0));
    square->lineTo(RS_Vector(10, 0));
    square->lineTo(RS_Vector(10, 10));
    square->lineTo(RS_Vector(0, 10));
    square->closePath();
    container->addEntity(square);
    auto* wave = new RS_Polybezier(container);
    wave->moveTo(RS_Vector(20, 0));
    // The x values 20, 25, 30 and 35 rise evenly, so the curve never passes x = 35, and that is
    // the right border the load test expects.
    wave->cubicTo(RS_Vector(25, 10), RS_Vector(30, -10), RS_Vector(35, 0));
    container->addEntity(wave);
    return true;
}

// The registered loader is shared by the whole process, so it is installed before each test and
// removed after it; otherwise the fake would stay active for tests elsewhere. Clearing the list
// lets each test count its loads from zero.
class ClipartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadedFiles.clear();
        RS_FileIO::setSvgLoader(&fakeSvgImport);
    }
    void TearDown() override { RS_FileIO::setSvgLoader(nullptr); }
};

} // namespace

TEST_F(ClipartTest, LoadsOnceAndKeepsShapesWhenTheFileChanges)
{
    RS_Clipart art(nullptr, RS_ClipartData("shapes.svg", RS_Vector(1, 2)));
    EXPECT_EQ(art.rtti(), RS2::EntityClipart);
    // Construction only stores the data; the file is read by the first update.
    EXPECT_EQ(art.count(), 0u);
    art.update();
    ASSERT_EQ(art.count(), 2u);
    EXPECT_EQ(art.entityAt(0)->rtti(), RS2::EntityPolybezier);
    EXPECT_EQ(art.entityAt(0)->getParent(), &art);
    // The paths were flattened by the update, so the borders cover them.
    EXPECT_NEAR(art.getMin().x, 0.0, 1e-9);
    EXPECT_NEAR(art.getMax().x, 35.0, 1e-9);
    art.update();
    EXPECT_EQ(loadedFiles.size(), 1u);
    EXPECT_EQ(art.count(), 2u);

    // Changing the name does not drop the shapes, and an update that finds shapes does not load,
    // so the list still has one entry.
    art.setFile("other.svg");
    art.update();
    EXPECT_EQ(art.getFile(), "other.svg");
    EXPECT_EQ(art.count(), 2u);
    EXPECT_EQ(loadedFiles.size(), 1u);
    // Reloading is clear() then update().
    art.clear();
    art.update();
    // The fake rejects "other.svg", so the clip-art stays empty. That is why the next update loads
    // again without another clear().
    EXPECT_EQ(art.count(), 0u);
    EXPECT_EQ(loadedFiles.back(), "other.svg");
    art.setFile("shapes.svg");
    art.update();
    EXPECT_EQ(art.count(), 2u);
}

TEST_F(ClipartTest, UnreadableFileOrNoLoaderGivesAnEmptyClipart)
{
    RS_Clipart broken(nullptr, RS_ClipartData("broken.svg", RS_Vector(0, 0)));
    broken.update();
    EXPECT_EQ(broken.count(), 0u);
    // This case needs the loader gone before the update; TearDown setting it to null again does no
    // harm.
    RS_FileIO::setSvgLoader(nullptr);
    RS_Clipart unloaded(nullptr, RS_ClipartData("shapes.svg", RS_Vector(0, 0)));
    unloaded.update();
    EXPECT_EQ(unloaded.count(), 0u);
    textfakes::FixedView view;
    textfakes::RecordingPainter painter;
    double offset = 0.0;
    unloaded.draw(&painter, &view, offset);
    // An empty clip-art still hands the painter one path, with no elements in it.
    ASSERT_EQ(painter.paths.size(), 1u);
    EXPECT_TRUE(painter.paths[0].path.isEmpty());
}

TEST_F(ClipartTest, TransformsCarryTheInsertionPoint)
{
    RS_Clipart art(nullptr, RS_ClipartData("shapes.svg", RS_Vector(1, 2)));
    art.update();
    art.move(RS_Vector(5, 5));
    EXPECT_NEAR(art.getInsertionPoint().x, 6.0, 1e-12);
    EXPECT_NEAR(art.getInsertionPoint().y, 7.0, 1e-12);
    EXPECT_NEAR(art.getMin().x, 5.0, 1e-9);
    double dist = 0.0;
    // Only the insertion point (6, 7) counts, at distance 40 - 6 = 34. The open path's end has
    // moved to (40, 5), just 2 away, and is ignored.
    const RS_Vector nearest = art.getNearestEndpoint(RS_Vector(40, 7), &dist);
    EXPECT_NEAR(nearest.x, 6.0, 1e-12);
    EXPECT_NEAR(dist, 34.0, 1e-12);
    ASSERT_EQ(art.getRefPoints().getNumber(), 1);
    // The window encloses the insertion point and all the paths, yet the answer is false.
    EXPECT_FALSE(art.hasEndpointsWithinWindow(RS_Vector(-100, -100), RS_Vector(100, 100)));

    // A quarter turn about the origin maps (x, y) to (-y, x), so (6, 7) becomes (-7, 6).
    art.rotate(RS_Vector(0, 0), RS_Const::HalfPi);
    EXPECT_NEAR(art.getInsertionPoint().x, -7.0, 1e-9);
    EXPECT_NEAR(art.getInsertionPoint().y, 6.0, 1e-9);
    // Doubling gives (-14, 12); that 12 is the y value the mirror check below starts from.
    art.scale(RS_Vector(0, 0), RS_Vector(2, 2));
    EXPECT_NEAR(art.getInsertionPoint().x, -14.0, 1e-9);
    // The tool turns clip-art upside down about its middle line.
    const double middle = (art.getMin().y + art.getMax().y) / 2.0;
    // Mirroring about the horizontal line y = middle maps y to 2 * middle - y.
    art.mirror(RS_Vector(0, middle), RS_Vector(1, middle));
    EXPECT_NEAR(art.getInsertionPoint().y, 2 * middle - 12.0, 1e-9);
    const RS_Vector lo = art.getMin();
    const RS_Vector hi = art.getMax();
    // The window covers the whole clip-art, but stretching must leave its borders unchanged.
    art.stretch(RS_Vector(-1000, -1000), RS_Vector(1000, 1000), RS_Vector(50, 50));
    EXPECT_NEAR(art.getMin().x, lo.x, 1e-12);
    EXPECT_NEAR(art.getMax().y, hi.y, 1e-12);
}

TEST_F(ClipartTest, CloneOwnsItsOwnPaths)
{
    RS_Clipart art(nullptr, RS_ClipartData("shapes.svg", RS_Vector(1, 2)));
    art.update();
    std::unique_ptr<RS_Entity> copy(art.clone());
    auto* c = static_cast<RS_Clipart*>(copy.get());
    EXPECT_NE(c->getId(), art.getId());
    EXPECT_EQ(c->getFile(), "shapes.svg");
    ASSERT_EQ(c->count(), 2u);
    EXPECT_NE(c->entityAt(0), art.entityAt(0));
    c->move(RS_Vector(100, 0));
    // Moving the copy must not shift the source, whose left border stays at 0.
    EXPECT_NEAR(art.getMin().x, 0.0, 1e-9);
    copy.reset();
    EXPECT_EQ(art.count(), 2u);
    // Cloning copies the paths already loaded and does not call the loader again.
    EXPECT_EQ(loadedFiles.size(), 1u);
}

TEST_F(ClipartTest, PaintsOneOutlineWithClosedAndCubicContours)
{
    RS_Clipart art(nullptr, RS_ClipartData("shapes.svg", RS_Vector(0, 0)));
    art.update();
    // A stray line among the paths is not painted.
    art.addEntity(new RS_Line(&art, RS_Vector(0, 0), RS_Vector(50, 50)));
    art.move(RS_Vector(10, 10));
    textfakes::FixedView view(200, 100);
    // With factor 4 the square's corner, moved to (10, 10), lands at screen x = 40 and y = 100 -
    // 40 = 60.
    view.setFactor(4.0);
    QImage img = textfakes::blankImage(200, 100);
    textfakes::RecordingPainter painter(&img);
    double offset = 3.0;
    art.draw(&painter, &view, offset);
    EXPECT_EQ(offset, 3.0);
    ASSERT_EQ(painter.paths.size(), 1u);
    EXPECT_EQ(painter.paths[0].style, RS2::Outline);
    const QPainterPath& path = painter.paths[0].path;
    // Square: move, three lines, and the close back to its start (a line element in Qt).
    ASSERT_GE(path.elementCount(), 9);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_DOUBLE_EQ(path.elementAt(0).x, 40.0);
    EXPECT_DOUBLE_EQ(path.elementAt(0).y, 60.0);
    EXPECT_TRUE(path.elementAt(4).isLineTo());
    EXPECT_DOUBLE_EQ(path.elementAt(4).x, 40.0);
    EXPECT_DOUBLE_EQ(path.elementAt(4).y, 60.0);
    // Wave: one cubic after its move (a curve element and two control data elements).
    EXPECT_TRUE(path.elementAt(5).isMoveTo());
    EXPECT_EQ(path.elementAt(6).type, QPainterPath::CurveToElement);
    // Five elements for the square and four for the wave make exactly 9, so the stray line added
    // none.
    EXPECT_EQ(path.elementCount(), 9);
    // The wave ends at x = 35 + 10 = 45, which is 180 on screen.
    EXPECT_DOUBLE_EQ(path.elementAt(8).x, 180.0);
    img.save(QString::fromStdString(textfakes::outputPath("clipart.png")));
}
