// The placing tools through the facade's handler: a picture fitted into a size on the pair's image layer, a
// clip-art drawing and a line of text, each in the middle of the work area in view, selected, reported and one undo
// step.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "lc_drawingsnapshot.h"
#include "pool_gate.h"
#include "rs_actiondrawclipart.h"
#include "rs_actiondrawimage.h"
#include "rs_actiondrawtext.h"
#include "lc_filefilters.h"
#include "rs_fileio.h"
#include "rs_image.h"
#include "rs_polybezier.h"
#include "rs_text.h"
#include "test_wait.h"

namespace {

const std::string PlaceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Stands in for the SVG import, which turns y upwards: "art.svg" is one path 30 wide and 10 high with a notch
// in its top edge; every other file yields nothing.
bool placeFakeSvg(RS_EntityContainer* container, const std::string& path, std::string*, std::string*)
{
    if (path != "art.svg") {
        return false;
    }
    auto* outline = new RS_Polybezier(container);
    outline->moveTo(RS_Vector(0, 10));
    outline->lineTo(RS_Vector(5, 8)); // the notch
    outline->lineTo(RS_Vector(30, 10));
    outline->lineTo(RS_Vector(30, 0));
    outline->lineTo(RS_Vector(0, 0));
    outline->closePath();
    container->addEntity(outline);
    return true;
}

class PlaceTools : public FacadeToolTest {
protected:
    void SetUp() override
    {
        FacadeToolTest::SetUp();
        view->setPageRect(RS_RectF{0.0, 0.0, 200.0, 150.0});
        RS_FileIO::setSvgLoader(&placeFakeSvg);
    }
    void TearDown() override
    {
        RS_FileIO::setSvgLoader(nullptr);
        FacadeToolTest::TearDown();
    }
    // A picture of that many pixels in the test's output folder.
    static std::string picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        const QString path = viewOutputPath(QString("place_%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }
    RS_Image* placeImage(const std::string& file, double w, double h)
    {
        auto* tool = start<RS_ActionDrawImage>(RS2::ActionDrawImage);
        if (tool == nullptr) {
            return nullptr;
        }
        tool->requestImageOpen(file, file, w, h);
        tool->trigger();
        const std::vector<RS_Entity*> all = visible();
        return all.empty() || all.back()->rtti() != RS2::EntityImage ? nullptr : static_cast<RS_Image*>(all.back());
    }
    static void expectBox(const RS_Entity* e, const RS_Vector& min, const RS_Vector& max, double tolerance)
    {
        EXPECT_NEAR(e->getMin().x, min.x, tolerance);
        EXPECT_NEAR(e->getMin().y, min.y, tolerance);
        EXPECT_NEAR(e->getMax().x, max.x, tolerance);
        EXPECT_NEAR(e->getMax().y, max.y, tolerance);
    }
};

} // namespace

TEST_F(PlaceTools, APictureIsFittedIntoItsSizeInTheMiddleOfThePageOnThePairsImageLayer)
{
    const unsigned layersBefore = graphic->getEngraveLayerList()->count();
    RS_Image* image = placeImage(picture(100, 50), 40, 40);
    ASSERT_NE(image, nullptr);
    // Scaled by 0.4 to 40 x 20, centred on the 200 x 150 page.
    expectBox(image, RS_Vector(80, 65), RS_Vector(120, 85), 1e-9);
    EXPECT_EQ(image->getInsertionPoint(), RS_Vector(80, 65));

    RS_EngraveConfig* imageLayer = graphic->getEngraveLayerList()->getLayerParam(3);
    ASSERT_NE(imageLayer, nullptr);
    EXPECT_EQ(imageLayer->name, "C01");
    EXPECT_EQ(imageLayer->mode, RS2::EngraveImage);
    EXPECT_EQ(graphic->getEngraveLayerList()->getActive(), imageLayer);
    EXPECT_EQ(image->getEngraveConfig(false), imageLayer);
    EXPECT_EQ(graphic->getEngraveLayerList()->count(), layersBefore + 1);

    EXPECT_EQ(selected(), std::vector<RS_Entity*>{image});
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(80, 65));
    ASSERT_EQ(mainWindow.params.size(), 1u);
    EXPECT_EQ(mainWindow.params[0].isImage, 1);
    EXPECT_DOUBLE_EQ(mainWindow.params[0].w, 40);
    EXPECT_DOUBLE_EQ(mainWindow.params[0].h, 20);

    // A second picture reuses the image layer.
    RS_Image* second = placeImage(picture(100, 50), 20, 20);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getEngraveConfig(false), imageLayer);
    EXPECT_EQ(graphic->getEngraveLayerList()->count(), layersBefore + 1);

    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
}

TEST_F(PlaceTools, APictureRequestWithoutAReadableFileAddsNothing)
{
    // No file yet: the tool waits.
    auto* tool = start<RS_ActionDrawImage>(RS2::ActionDrawImage);
    ASSERT_NE(tool, nullptr);
    tool->trigger();
    EXPECT_EQ(handler().getCurrentAction(), tool);
    view->killAllActions();

    EXPECT_EQ(placeImage(viewOutputPath("no_such_picture.png").toStdString(), 40, 40), nullptr);
    EXPECT_TRUE(visible().empty());
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(graphic->getEngraveLayerList()->getLayerParam(3), nullptr);
    EXPECT_FALSE(graphic->undo());
}

TEST_F(PlaceTools, APictureStillDecodingShowsAPlaceholderAndKeepsItsPictureThroughUndoAJobAndASave)
{
    LC_FileFilters::registerAll();
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = viewOutputPath("place_decoding.png");
    ASSERT_TRUE(red.save(file));
    const RS_Vector middle(100, 75);
    auto colourAt = [&](const QImage& canvas, const RS_Vector& p) {
        const RS_Vector s = pixel(p);
        return canvas.pixelColor(int(s.x), int(s.y));
    };

    auto gate = std::make_unique<tktest::PoolGate>(RS_Image::decodingPool());
    RS_Image* image = placeImage(file.toStdString(), 40, 40);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isDecoding());
    // Sized from the header: placed and fitted as a decoded picture would be.
    expectBox(image, RS_Vector(80, 65), RS_Vector(120, 85), 1e-9);
    // Something stands in the picture's place, but not the picture yet.
    const QImage waiting = grabCanvas("place_decoding_placeholder");
    EXPECT_TRUE(drawnAt(waiting, middle, RS_Vector(43, 23)));
    EXPECT_NE(colourAt(waiting, middle), QColor(Qt::red));

    // Undone and redone meanwhile, then a job's copy and a save taken before the picture is there.
    ASSERT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());
    ASSERT_TRUE(graphic->redo());
    ASSERT_EQ(visible(), std::vector<RS_Entity*>{image});
    LC_DrawingSnapshot job(*graphic);
    const std::string saved = viewOutputPath("place_decoding.kep").toStdString();
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(*job.graphic(), saved, RS2::FormatKEP));

    // Painted again before the picture arrives: still the placeholder, and nothing asks for a repaint yet.
    EXPECT_NE(colourAt(grabCanvas("place_decoding_redone"), middle), QColor(Qt::red));
    EXPECT_EQ(view->getRedrawFlags() & RS2::RedrawDrawing, 0);
    // The picture arrives: the canvas is asked to paint the drawing again and shows it.
    gate->open();
    EXPECT_TRUE(tktest::eventually([&] {
        QCoreApplication::processEvents();
        return (view->getRedrawFlags() & RS2::RedrawDrawing) != 0;
    }));
    EXPECT_FALSE(image->isDecoding());
    EXPECT_EQ(colourAt(grabCanvas("place_decoding_arrived"), middle), QColor(Qt::red));
    gate.reset();

    // The job's copy and the saved project hold the picture, not an empty one.
    const RS_Image* copy = nullptr;
    for (RS_Entity* e : *job.graphic()) {
        if (e->rtti() == RS2::EntityImage) {
            copy = static_cast<const RS_Image*>(e);
        }
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getOriginalImage(), nullptr);
    EXPECT_EQ(copy->getOriginalImage()->pixelColor(50, 25), QColor(Qt::red));
    RS_Graphic reopened;
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(reopened, saved, RS2::FormatKEP));
    const RS_Image* back = nullptr;
    for (RS_Entity* e : reopened) {
        if (e->rtti() == RS2::EntityImage) {
            back = static_cast<const RS_Image*>(e);
        }
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->getOriginalImage(), nullptr);
    EXPECT_EQ(back->getOriginalImage()->size(), QSize(100, 50));
    EXPECT_EQ(back->getOriginalImage()->pixelColor(50, 25), QColor(Qt::red));
}

TEST_F(PlaceTools, ClipArtGoesOnTheActiveLayersInTheMiddleOfThePage)
{
    auto* tool = start<RS_ActionDrawClipart>(RS2::ActionDrawClipart);
    ASSERT_NE(tool, nullptr);
    tool->requestClipartOpen("art.svg");
    tool->trigger();

    const std::vector<RS_Entity*> all = visible();
    ASSERT_EQ(all.size(), 1u);
    RS_Entity* art = all.front();
    ASSERT_EQ(art->rtti(), RS2::EntityClipart);
    expectBox(art, RS_Vector(85, 70), RS_Vector(115, 80), 1e-9);
    const RS_Vector notch(90, 78);
    EXPECT_NEAR(static_cast<RS_EntityContainer*>(art)->first()->getNearestEndpoint(notch, nullptr).distanceTo(notch),
                0.0, 1e-9);
    EXPECT_EQ(art->getEngraveConfig(false), cut);
    EXPECT_EQ(static_cast<RS_EntityContainer*>(art)->first()->getEngraveConfig(false), cut);
    EXPECT_EQ(selected(), all);
    EXPECT_EQ(view->getRelativeZero(), RS_Vector(85, 70));
    ASSERT_EQ(mainWindow.params.size(), 1u);
    EXPECT_TRUE(graphic->undo());
    EXPECT_TRUE(visible().empty());

    // A file that yields nothing adds nothing.
    tool = start<RS_ActionDrawClipart>(RS2::ActionDrawClipart);
    ASSERT_NE(tool, nullptr);
    tool->requestClipartOpen("missing.svg");
    tool->trigger();
    EXPECT_TRUE(visible().empty());
    EXPECT_TRUE(onlyDefaultToolLeft());
}

TEST_F(PlaceTools, NewShapesLandInTheMiddleOfTheWorkAreaInView)
{
    // The 400 x 300 pixel view at 2 pixels a millimetre shows 200 x 150 mm from where its offset puts it; the
    // art is 30 x 10 mm.
    struct Case {
        const char* what;
        RS_RectF page;
        int offsetX;
        int offsetY;
        RS_Vector min;
    };
    const Case cases[] = {
        {"the whole page in view", {0, 0, 200, 150}, 0, 0, {85, 70}},
        {"the page's right half in view", {0, 0, 200, 150}, -200, 0, {135, 70}},
        {"the page out of view", {0, 0, 200, 150}, -1000, 0, {85, 70}},
        {"no page: the middle of the view", {0, 0, 0, 0}, -200, -100, {185, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setPageRect(c.page);
        view->setFactor(2.0);
        view->setOffset(c.offsetX, c.offsetY);
        auto* tool = start<RS_ActionDrawClipart>(RS2::ActionDrawClipart);
        ASSERT_NE(tool, nullptr);
        tool->requestClipartOpen("art.svg");
        tool->trigger();
        const std::vector<RS_Entity*> all = visible();
        ASSERT_EQ(all.size(), 1u);
        expectBox(all.front(), c.min, c.min + RS_Vector(30, 10), 1e-9);
        EXPECT_TRUE(graphic->undo());
    }
}

TEST_F(PlaceTools, ClipArtFromAnSvgFileStandsTheWayTheFileShowsIt)
{
    LC_FileFilters::registerAll();
    const QString file = viewOutputPath("place_art.svg");
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="30mm" height="10mm" viewBox="0 0 30 10">)"
              R"(<path d="M0 0 L5 2 L30 0 L30 10 L0 10 Z"/></svg>)");
    svg.close();
    auto* tool = start<RS_ActionDrawClipart>(RS2::ActionDrawClipart);
    ASSERT_NE(tool, nullptr);
    tool->requestClipartOpen(file.toStdString());
    tool->trigger();

    const std::vector<RS_Entity*> all = visible();
    ASSERT_EQ(all.size(), 1u);
    expectBox(all.front(), RS_Vector(85, 70), RS_Vector(115, 80), 1e-6);
    // The notch near the top of the picture is near the top of the drawing.
    const RS_Vector notch(90, 78);
    double nearest = 1e9;
    for (RS_Entity* path : *static_cast<RS_EntityContainer*>(all.front())) {
        nearest = std::min(nearest, path->getNearestEndpoint(notch, nullptr).distanceTo(notch));
    }
    EXPECT_NEAR(nearest, 0.0, 1e-6);
}

TEST_F(PlaceTools, TextTakesItsFontStyleAndSitsInTheMiddleOfThePage)
{
    const struct {
        int style;
        bool bold, italic;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto* tool = start<RS_ActionDrawText>(RS2::ActionDrawText);
        ASSERT_NE(tool, nullptr);
        tool->requestFontFamily(PlaceFont);
        tool->requestTextContent("Hi there");
        tool->requestTextSize(20.0);
        tool->requestTextStyle(c.style);
        tool->trigger();

        const std::vector<RS_Entity*> all = visible();
        ASSERT_EQ(all.size(), 1u);
        auto* text = static_cast<RS_Text*>(all.front());
        ASSERT_EQ(text->rtti(), RS2::EntityText);
        EXPECT_EQ(text->getData().bold, c.bold);
        EXPECT_EQ(text->getData().italic, c.italic);
        EXPECT_DOUBLE_EQ(text->getData().fontSize, 20.0);
        const RS_Vector size = text->getMax() - text->getMin();
        EXPECT_GT(size.x, 0.0);
        EXPECT_NEAR(text->getMin().x, (200.0 - size.x) / 2.0, 1e-9);
        EXPECT_NEAR(text->getMin().y, (150.0 - size.y) / 2.0, 1e-9);
        EXPECT_EQ(text->getEngraveConfig(false), cut);
        EXPECT_EQ(selected(), all);
        EXPECT_TRUE(graphic->undo());
    }
    EXPECT_EQ(mainWindow.params.size(), 4u);

    // Spaces alone, or a font that does not load, give no glyph: nothing is added.
    for (const std::string& font : {PlaceFont, std::string("/no/such/font.ttf")}) {
        auto* tool = start<RS_ActionDrawText>(RS2::ActionDrawText);
        ASSERT_NE(tool, nullptr);
        tool->requestFontFamily(font);
        tool->requestTextContent(font == PlaceFont ? "   " : "Hi");
        tool->trigger();
        EXPECT_TRUE(visible().empty());
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
}
