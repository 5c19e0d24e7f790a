// Drawing a document: passes per engrave layer in list order, by ascending order, filled layers, a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDir>
#include <QImage>

#include "doc_test_support.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_layer.h"

using docfixture::Box;
using docfixture::FacadeRecorder;
using docfixture::LoggingPainter;
using docfixture::View;
using Strings = std::vector<std::string>;

namespace {

// A group as the drawing sees it: a container whose type is group.
class DrawGroup : public RS_EntityContainer {
public:
    explicit DrawGroup(RS_EntityContainer* parent) : RS_EntityContainer(parent, true) {}
    RS2::EntityType rtti() const override { return RS2::EntityGroup; }
};

class DocumentDraw : public ::testing::Test {
protected:
    // The list order after this is 0, 2, 4, which is also the order of the drawing passes unless a
    // test moves a layer.
    DocumentDraw()
    {
        g.newDoc(); // config 0
        layers()->add(new RS_EngraveConfig(2));
        layers()->add(new RS_EngraveConfig(4));
    }

    RS_EngraveLayerList* layers() { return g.getEngraveLayerList(); }
    // Looks a layer up by its id, not by its place in the list.
    RS_EngraveConfig* config(int id) { return layers()->getLayerParam(id); }

    // A negative configId leaves the box without an engrave layer. The box is returned so that a
    // test can change its state or CAD layer afterwards.
    Box* add(RS_EntityContainer* parent, const std::string& tag, int configId, unsigned order,
             RS_Vector a = RS_Vector(0, 0), RS_Vector b = RS_Vector(10, 10))
    {
        auto* box = new Box(parent, tag, a, b);
        box->setEngraveConfig(configId >= 0 ? config(configId) : nullptr);
        box->setOrder(order);
        parent->addEntity(box);
        return box;
    }

    // The painter's log is not cleared here, so a test that draws twice has to empty it in
    // between.
    Strings draw()
    {
        double patternOffset = 0.0;
        g.draw(&painter, &view, patternOffset);
        return painter.log;
    }

    RS_Graphic g;
    View view{100, 100};
    LoggingPainter painter;
    FacadeRecorder facade;
};

} // namespace

TEST_F(DocumentDraw, LayersInListOrderEntitiesByAscendingOrder)
{
    // The list says: 0, then 4, then 2 (moved to the end); entities are added in another order.
    layers()->modifyLayerIndex(2, 2, true);
    add(&g, "zero-late", 0, 5);
    add(&g, "two", 2, 3);
    add(&g, "zero-early", 0, 1);
    add(&g, "four", 4, 0);
    add(&g, "none", -1, 0);
    for (RS_EngraveConfig* c : *layers()) {
        c->valid = true;
    }
    config(4)->valid = true;
    EXPECT_EQ(draw(), (Strings{"box:zero-early", "box:zero-late", "box:four", "box:two"}));
    // The request to refresh the layer list goes out once per drawing, not once per layer.
    EXPECT_EQ(facade.calls(), Strings{"layers"});
}

TEST_F(DocumentDraw, ValidMarksTheLayersInUseHiddenOnesIncluded)
{
    add(&g, "shown", 0, 0);
    add(&g, "hidden", 2, 0);
    config(2)->visible = false;
    for (RS_EngraveConfig* c : *layers()) {
        // Set beforehand, so that a false afterwards proves that drawing clears the mark on layers
        // without shapes.
        c->valid = true;
    }
    EXPECT_EQ(draw(), Strings{"box:shown"});
    // Visibility decides what is painted, while the mark follows use. Tying the two together would
    // fail for layer 2, which is hidden but has a shape.
    EXPECT_TRUE(config(0)->valid);
    EXPECT_TRUE(config(2)->valid) << "a hidden layer in use is still marked";
    EXPECT_FALSE(config(4)->valid) << "a layer nothing uses is not";
}

TEST_F(DocumentDraw, ShapesOnAHiddenCadLayerDrawNothingAndKeepNoEngraveLayerInUse)
{
    auto* off = new RS_Layer("off");
    off->freeze(true);
    g.addLayer(off);
    add(&g, "shown", 0, 0);
    add(&g, "hidden", 2, 0)->setLayer(off);
    auto* group = new DrawGroup(&g);
    g.addEntity(group);
    // Puts the hidden CAD layer on the shape inside the group, so the check has to reach nested
    // shapes too.
    add(group, "hidden in a group", 4, 0)->setLayer(off);
    EXPECT_EQ(draw(), Strings{"box:shown"});
    EXPECT_TRUE(config(0)->valid);
    EXPECT_FALSE(config(2)->valid) << "the layer palette lists no layer only hidden shapes use";
    EXPECT_FALSE(config(4)->valid);
    // Showing the CAD layer again must bring back both the shapes and the marks, so nothing from
    // the first drawing may stick.
    g.toggleLayer(off);
    painter.log.clear();
    EXPECT_EQ(draw(), (Strings{"box:shown", "box:hidden", "box:hidden in a group"}));
    EXPECT_TRUE(config(2)->valid);
}

TEST_F(DocumentDraw, EntitiesWithoutAConfigDrawNothingButTheLayersAreStillRefreshed)
{
    add(&g, "a", -1, 0);
    add(&g, "b", -1, 1);
    EXPECT_TRUE(draw().empty());
    for (RS_EngraveConfig* c : *layers()) {
        EXPECT_FALSE(c->valid) << c->id;
    }
    // The marks have just been cleared, so the refresh is requested even though nothing was
    // painted.
    EXPECT_EQ(facade.calls(), Strings{"layers"});

    // Without painter or view nothing happens at all.
    double offset = 0.0;
    g.draw(nullptr, &view, offset);
    g.draw(&painter, nullptr, offset);
    // Still the single entry from the first drawing: a null painter or view adds no request.
    EXPECT_EQ(facade.calls(), Strings{"layers"});
}

TEST_F(DocumentDraw, UndoneAndInvisibleEntitiesAreLeftOut)
{
    add(&g, "kept", 0, 0);
    add(&g, "undone", 0, 1)->setUndoState(true);
    add(&g, "invisible", 0, 2)->setVisible(false);
    EXPECT_EQ(draw(), Strings{"box:kept"});
}

TEST_F(DocumentDraw, GroupsAreTakenApartByLayer)
{
    auto* group = new DrawGroup(&g);
    add(group, "g-two", 2, 1);
    add(group, "g-zero", 0, 2);
    // Has the lowest order of all, so it would come first in the log if undone shapes inside
    // groups were drawn.
    add(group, "g-undone", 0, 0)->setUndoState(true);
    auto* inner = new DrawGroup(group);
    group->addEntity(inner);
    add(inner, "inner-zero", 0, 1);
    g.addEntity(group);
    add(&g, "top-zero", 0, 3);
    // Orders are compared across nesting levels: layer 0 takes 1 from the inner group, 2 from the
    // outer one and 3 from the top, and layer 2 follows in its own pass.
    EXPECT_EQ(draw(), (Strings{"box:inner-zero", "box:g-zero", "box:top-zero", "box:g-two"}));
    EXPECT_EQ(group->getEntityList().size(), 4u) << "drawing leaves the group as it was";
    // The parent must still be the group, since drawing may collect its shapes but not take them
    // over.
    EXPECT_EQ(group->getEntityList().front()->getParent(), group);
    EXPECT_EQ(g.getEntityList().size(), 2u);
}

TEST_F(DocumentDraw, FilledLayerIsOneOddEvenPathInTheSlotColourBeforeItsEntities)
{
    config(2)->mode = RS2::EngraveFill;
    add(&g, "outer", 2, 0, RS_Vector(0, 0), RS_Vector(40, 40));
    add(&g, "hole", 2, 1, RS_Vector(10, 10), RS_Vector(30, 30));
    add(&g, "skipped", 2, 2, RS_Vector(50, 50), RS_Vector(60, 60))->setVisible(false);
    add(&g, "line", 0, 0);
    // Layer 0 comes first in the list, then the fill of layer 2 as one path, then its outlines on
    // top. A fill per box would log two entries and paint over the hole.
    EXPECT_EQ(draw(), (Strings{"box:line", "fill:#ff0000", "box:outer", "box:hole"}));
    EXPECT_EQ(painter.lastFillStyle, RS2::Fill);
    // The odd-even rule is what opens the hole: a point in the inner box lies within two outlines.
    EXPECT_EQ(painter.lastFillRule, Qt::OddEvenFill);
    // Screen coordinates: y grows downwards from the bottom of the 100-pixel view.
    EXPECT_TRUE(painter.lastFillPath.contains(QPointF(5, 95)));
    // Drawing point (20, 20) lands at y = 100 - 20 = 80, inside both boxes; (5, 5) above lies only
    // in the outer one.
    EXPECT_FALSE(painter.lastFillPath.contains(QPointF(20, 80))) << "the hole stays open";
    EXPECT_FALSE(painter.lastFillPath.contains(QPointF(55, 45))) << "invisible entities add no outline";
}

TEST_F(DocumentDraw, PictureOfTheLayerPasses)
{
    // Red filled ring (id 2), black outline (id 0), a hidden orange layer (id 4).
    config(2)->mode = RS2::EngraveFill;
    config(4)->visible = false;
    add(&g, "ring-out", 2, 0, RS_Vector(5, 5), RS_Vector(65, 65));
    add(&g, "ring-in", 2, 1, RS_Vector(20, 20), RS_Vector(50, 50));
    add(&g, "outline", 0, 0, RS_Vector(30, 30), RS_Vector(40, 40));
    add(&g, "hidden", 4, 0, RS_Vector(70, 70), RS_Vector(95, 95));
    // Two pixels per drawing unit on a 200-pixel view, so the drawing still covers 0 to 100 both
    // ways.
    view.setFactor(2.0);
    view.height = 200;
    view.width = 200;

    QImage image(200, 200, QImage::Format_ARGB32);
    // The background has to be set, because a new QImage holds undefined pixels and the checks
    // below expect white where nothing is painted.
    image.fill(Qt::white);
    {
        // The inner scope ends the QPainter before the image is saved and read.
        docfixture::ImagePainter imagePainter(&image);
        double offset = 0.0;
        g.draw(&imagePainter, &view, offset);
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    image.save(QStringLiteral(TK_TEST_OUTPUT_DIR) + "/document_draw_layers.png");

    // Drawing (x, y) sits at pixel (2x, 200 - 2y).
    EXPECT_EQ(image.pixelColor(20, 130), QColor(255, 0, 0)) << "inside the ring";
    // This pixel is drawing point (25, 45): within the hole, which spans 20 to 50, but clear of
    // the black box from 30 to 40.
    EXPECT_EQ(image.pixelColor(50, 110), QColor(Qt::white)) << "the hole of the ring";
    // Drawing point (82, 82), in the middle of the box on the hidden layer.
    EXPECT_EQ(image.pixelColor(164, 36), QColor(Qt::white)) << "the hidden layer";
    // Drawing point (30, 35), on the left edge of the black box. White and the ring's red both
    // have a red channel of 255, so 0 can only come from the outline.
    EXPECT_EQ(image.pixelColor(60, 130).red(), 0) << "the black outline";
}
