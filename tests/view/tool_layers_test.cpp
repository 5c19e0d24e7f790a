// The layer tools through the facade's handler: activating an engrave-layer pair (made on first use) moves
// the selection onto it, with images on the pair's image layer and the burn mode of the selection's layer;
// the setting tools change one field of one layer.
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "lc_actionlayermodify.h"
#include "rs_actionlayeractivate.h"
#include "rs_actionlayermodifyimagemode.h"
#include "rs_actionlayermodifyindex.h"
#include "rs_actionlayermodifymode.h"
#include "rs_actionlayermodifyname.h"
#include "rs_actionlayermodifynegativeimage.h"
#include "rs_actionlayermodifypower.h"
#include "rs_actionlayermodifyspeed.h"
#include "rs_actionlayermodifyusezoffset.h"
#include "rs_actionlayermodifyzoffset.h"
#include "rs_creation.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_line.h"

namespace {

// Drives the layer tools the way the application does: a test starts a tool through the handler,
// gives it a target layer id, triggers it, and reads the result back from the drawing's layer
// lists and entities. The ids used here come in pairs, an even id for vectors and the next odd id
// for images, so 6 goes with 7. The helpers build lines and a picture on chosen engrave layers. A
// tool needs its target set before the trigger and is not touched afterwards, as the handler
// should by then hold only its default tool.
class LayerTools : public FacadeToolTest {
protected:
    RS_EngraveLayerList& layers() const { return *graphic->getEngraveLayerList(); }
    // An ASSERT that fails here returns from this helper only; the calling test carries on and
    // reports its own failures too.
    void activate(unsigned id)
    {
        auto* tool = start<RS_ActionLayerActivate>(RS2::ActionLayerActivate);
        ASSERT_NE(tool, nullptr);
        tool->setTargetId(id);
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
    RS_Line* line(double y, RS_EngraveConfig* layer)
    {
        return add(new RS_Line(graphic, RS_Vector(10, y), RS_Vector(40, y)), layer);
    }
    // The picture goes through a file because the image data carries a path, not pixels. The
    // checks on the save are EXPECT, since an ASSERT does not compile in a function that returns a
    // value.
    RS_Image* image()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString path = viewOutputPath("layer_tools_picture.png");
        EXPECT_TRUE(picture.save(path));
        RS_ImageData data(0, RS_Vector(50, 50), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), path.toStdString(),
                          50, 50, 0);
        return RS_Creation(graphic, view, false).createImage(&data);
    }
};

} // namespace

TEST_F(LayerTools, ActivatingANewPairMakesItsCadLayerAndEngraveLayer)
{
    // The fixture already has layer 4, so it is removed first; otherwise the activation would find
    // the pair and the creation path would not run.
    layers().deleteLayer(4, true);
    const unsigned before = layers().count();
    activate(4);

    RS_Layer* layer = graphic->getLayerList()->find(4u);
    ASSERT_NE(layer, nullptr);
    // The names follow half the pair's even id: 4 gives "2" here and "C02" for the engrave layer,
    // just as pair 6 gives "C03" below.
    EXPECT_EQ(layer->getName(), "2");
    EXPECT_EQ(layer->getPen().getColor().red(), 0xff);
    EXPECT_EQ(layer->getPen().getColor().green(), 0x80);
    EXPECT_EQ(layer->getPen().getColor().blue(), 0x00);
    EXPECT_EQ(graphic->getActiveLayer(), layer);

    RS_EngraveConfig* config = layers().getLayerParam(4);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name, "C02");
    // Orders count from zero, so the number of layers before the activation is the order of one
    // appended at the end.
    EXPECT_EQ(config->order, before);
    EXPECT_EQ(config->mode, RS2::EngraveLine);
    EXPECT_EQ(layers().getActive(), config);
    EXPECT_EQ(layers().count(), before + 1);

    // Activating it again makes nothing new.
    activate(2);
    activate(4);
    EXPECT_EQ(layers().count(), before + 1);
    EXPECT_EQ(graphic->getActiveLayer(), layer);
    EXPECT_EQ(layers().getActive(), config);
}

TEST_F(LayerTools, TheSelectionMovesOntoThePairWithImagesOnItsImageLayer)
{
    RS_Line* chosen = line(10, cut);
    RS_Line* other = line(20, cut);
    RS_Image* picture = image();
    ASSERT_NE(picture, nullptr);
    auto* group = add(new RS_Group(graphic, true));
    // Only the group gets selected, not this child, so the child's new layer shows that the move
    // reaches into groups.
    auto* inner = new RS_Line(group, RS_Vector(0, 0), RS_Vector(5, 5));
    group->addEntity(inner);
    for (RS_Entity* e : std::vector<RS_Entity*>{chosen, picture, group}) {
        e->setSelected(true);
    }
    // Taken after the entities are set up, so the difference counts the activation alone.
    const int stepsBefore = graphic->countUndoCycles();
    activate(6);

    // Copies that keep the entities' identities take their places, selected, as one undo step.
    const std::vector<RS_Entity*> moved = selected();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0]->getUuid(), chosen->getUuid());
    EXPECT_EQ(graphic->countUndoCycles(), stepsBefore + 1);
    // The old pointers are kept for the undo check at the end; from here on the named variables
    // point to the copies. The casts rely on the selection coming back in the order line, picture,
    // group.
    RS_Entity* const originals[] = {chosen, picture, group};
    chosen = static_cast<RS_Line*>(moved[0]);
    picture = static_cast<RS_Image*>(moved[1]);
    group = static_cast<RS_Group*>(moved[2]);
    ASSERT_EQ(group->count(), 1u);
    inner = static_cast<RS_Line*>(group->first());

    RS_EngraveConfig* vectors = layers().getLayerParam(6);
    RS_EngraveConfig* images = layers().getLayerParam(7);
    ASSERT_NE(vectors, nullptr);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->name, "C03");
    EXPECT_EQ(images->mode, RS2::EngraveImage);
    EXPECT_EQ(layers().getActive(), vectors);
    EXPECT_EQ(chosen->getEngraveConfig(false), vectors);
    EXPECT_EQ(inner->getEngraveConfig(false), vectors);
    EXPECT_EQ(picture->getEngraveConfig(false), images);
    EXPECT_EQ(other->getEngraveConfig(false), cut);
    // A pair shares one CAD layer under its even id. The picture is therefore on CAD layer 6 while
    // its engrave layer is 7.
    RS_Layer* layer = graphic->getLayerList()->find(6u);
    EXPECT_EQ(chosen->getLayer(false), layer);
    EXPECT_EQ(picture->getLayer(false), layer);
    EXPECT_NE(other->getLayer(false), layer);
    // The selection stays and shows.
    EXPECT_EQ(selected(), (std::vector<RS_Entity*>{chosen, picture, group}));
    EXPECT_EQ(RS_PreviewActionInterface::selectedEntities().count(), 3u);

    // Undo puts the entities back on their own layers; the pair stays active.
    app->getActionHandler()->slotEditUndo();
    for (RS_Entity* e : originals) {
        EXPECT_TRUE(e->isVisible());
    }
    // The copy has to disappear when its original returns, or the drawing would show the line
    // twice.
    EXPECT_FALSE(chosen->isVisible());
    EXPECT_EQ(originals[0]->getEngraveConfig(false), cut);
    EXPECT_EQ(layers().getActive(), vectors);
}

// Each case selects lines or a group on known layers, activates a pair not used before, and
// compares the mode of that pair's vector layer.
TEST_F(LayerTools, TheLayerTakesTheBurnModeOfTheFirstSelectedEntitysLayer)
{
    RS_EngraveConfig* imageLayer = new RS_EngraveConfig(5);
    imageLayer->mode = RS2::EngraveImage;
    layers().add(imageLayer);
    const struct {
        const char* what;
        std::vector<RS_EngraveConfig*> selection; // null: a group whose last child is on the fill layer
        RS2::EngraveMode mode;
    } cases[] = {
        {"a fill-layer entity first", {fill, cut}, RS2::EngraveFill},
        {"a cut-layer entity first", {cut, fill}, RS2::EngraveLine},
        {"image layers are passed over", {imageLayer, fill}, RS2::EngraveFill},
        {"a group gives its last child's layer", {nullptr, cut}, RS2::EngraveFill},
    };
    // Stepping by two from 6 gives the cases the pairs 6, 8, 10 and 12, so none of them meets a
    // layer made by an earlier one.
    unsigned id = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An activation leaves the moved entities selected. Without this reset those of the
        // previous case would still be in the selection and could decide the mode.
        for (RS_Entity* e : *graphic) {
            e->setSelected(false);
        }
        double y = 0;
        for (RS_EngraveConfig* layer : c.selection) {
            RS_Entity* e = nullptr;
            if (layer == nullptr) {
                auto* group = add(new RS_Group(graphic, true));
                auto* nested = new RS_Group(group, true);
                nested->addEntity(new RS_Line(nested, RS_Vector(0, y), RS_Vector(1, y)));
                group->addEntity(new RS_Line(group, RS_Vector(0, y), RS_Vector(2, y)));
                group->addEntity(nested);
                // The first child is on the cut layer and the last is a nested group holding a
                // line on the fill layer. Expecting fill thus rules out reading the first child,
                // and also shows that the search goes down through nested groups.
                group->entityAt(0)->setEngraveConfig(cut);
                nested->entityAt(0)->setEngraveConfig(fill);
                e = group;
            } else {
                e = line(y, layer);
            }
            e->setSelected(true);
            y += 5;
        }
        activate(id);
        EXPECT_EQ(layers().getLayerParam(static_cast<int>(id))->mode, c.mode);
        id += 2;
    }
}

TEST_F(LayerTools, EachSettingToolChangesOneFieldOfOneLayer)
{
    RS_EngraveConfig* imageLayer = new RS_EngraveConfig(3);
    layers().add(imageLayer);
    const RS_EngraveConfig before = *cut;
    // The tool is started as its base type, so the casts here and in the setters are unchecked:
    // the action type passed in must match the class that the setter casts to. The setter runs
    // before the trigger, which applies the value.
    auto run = [this](RS2::ActionType type, unsigned id, const std::function<void(RS_ActionInterface*)>& set) {
        RS_ActionInterface* tool = start<RS_ActionInterface>(type);
        ASSERT_NE(tool, nullptr);
        static_cast<LC_ActionLayerModify*>(tool)->setTargetId(id);
        set(tool);
        tool->trigger();
        EXPECT_TRUE(onlyDefaultToolLeft());
    };
    run(RS2::ActionLayerModifyName, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyName*>(t)->setTargetName("Cut outline"); });
    EXPECT_EQ(cut->name, "Cut outline");
    run(RS2::ActionLayerModifyMode, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyMode*>(t)->setTargetMode(RS2::EngraveFill); });
    EXPECT_EQ(cut->mode, RS2::EngraveFill);
    run(RS2::ActionLayerModifySpeed, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifySpeed*>(t)->setTargetSpeed(4830); });
    EXPECT_EQ(cut->speed, 4830);
    run(RS2::ActionLayerModifyPower, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyPower*>(t)->setTargetPower(65); });
    EXPECT_EQ(cut->maxPower, 65);
    run(RS2::ActionLayerModifyUseZOffset, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyUseZOffset*>(t)->setTargetUseZOffset(true); });
    EXPECT_TRUE(cut->useZOffset);
    run(RS2::ActionLayerModifyZOffset, 2,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyZOffset*>(t)->setTargetZOffset(1.5); });
    EXPECT_DOUBLE_EQ(cut->zOffset, 1.5);
    run(RS2::ActionLayerModifyNegativeImage, 3, [](RS_ActionInterface* t) {
        static_cast<RS_ActionLayerModifyNegativeImage*>(t)->setTargetNegativeImage(true);
    });
    EXPECT_TRUE(imageLayer->negative);
    run(RS2::ActionLayerModifyImageMode, 3, [](RS_ActionInterface* t) {
        static_cast<RS_ActionLayerModifyImageMode*>(t)->setTargetImageMode(RS2::DitherStucki);
    });
    EXPECT_EQ(imageLayer->imageMode, RS2::DitherStucki);
    // The copy was taken from the cut layer, so this holds only while the fixture gives both
    // layers the same starting speed.
    EXPECT_EQ(fill->speed, before.speed); // the other layer is left alone

    // Modes belong to vector layers, dithering to image layers.
    run(RS2::ActionLayerModifyMode, 3,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyMode*>(t)->setTargetMode(RS2::EngraveFill); });
    // The layer was built without setting a mode, so EngraveLine is its starting value and shows
    // that the request for fill was ignored.
    EXPECT_EQ(imageLayer->mode, RS2::EngraveLine);
    run(RS2::ActionLayerModifyImageMode, 2, [](RS_ActionInterface* t) {
        static_cast<RS_ActionLayerModifyImageMode*>(t)->setTargetImageMode(RS2::DitherStucki);
    });
    EXPECT_EQ(cut->imageMode, before.imageMode);

    // An unknown id changes nothing.
    run(RS2::ActionLayerModifySpeed, 40,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifySpeed*>(t)->setTargetSpeed(1); });
    // Still the speed set earlier in this test, not the 1 asked for under id 40.
    EXPECT_EQ(cut->speed, 4830);

    // The order: the layer moves to its new place in the list.
    run(RS2::ActionLayerModifyIndex, 4,
        [](RS_ActionInterface* t) { static_cast<RS_ActionLayerModifyIndex*>(t)->setTargetIndex(0); });
    // Both the position in the list and the stored order are checked, as the two have to agree
    // after a move.
    EXPECT_EQ(layers().first(), fill);
    EXPECT_EQ(fill->order, 0);
}

TEST_F(LayerTools, TogglingViewOrOutputTwiceRestoresIt)
{
    for (RS2::ActionType type : {RS2::ActionLayerToggleView, RS2::ActionLayerToggleOutput}) {
        // A pointer to member lets the same checks serve both tools: it picks the field that the
        // tool under test is expected to flip.
        bool RS_EngraveConfig::*flag =
            type == RS2::ActionLayerToggleView ? &RS_EngraveConfig::visible : &RS_EngraveConfig::output;
        // Both flags must start out true: the first trigger then gives false and the second true
        // again. A new tool is started for each round, because the previous one has ended.
        for (bool expected : {false, true}) {
            RS_ActionInterface* tool = start<RS_ActionInterface>(type);
            ASSERT_NE(tool, nullptr);
            static_cast<LC_ActionLayerModify*>(tool)->setTargetId(4);
            tool->trigger();
            EXPECT_EQ(fill->*flag, expected) << type;
            // The cut layer's flag is checked in both rounds, so a toggle that reached every layer
            // would fail in the first.
            EXPECT_TRUE(cut->*flag);
        }
    }
}
