// The creation service: a placed image is one entity on the active layers in one undo step; a block takes
// clones of the selection and, when asked, removes the selection in one undo step; parallels are not placed.
#include <memory>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "canvas_tool_support.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_creation.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_point.h"

namespace {

// Each test drives a short-lived RS_Creation over the fixture's drawing and compares the entity
// count, the undo cycle count and entity state before and after the call. The set-up builds on the
// tool fixture: it makes a named layer current, activates the fill colour slot beside a matching
// image layer, and saves a small picture that image creation loads by path. The base set-up has to
// run first because it makes the view and the fill layer used here. Undone entities stay in the
// drawing and are still counted, so the tests tell removal by the undo state and not by the count.
class Creation : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        graphic.addLayer(new RS_Layer("cutting"));
        graphic.activateLayer("cutting");
        // The fill layer's id is 4, so this adds a layer with id 4 | 1 = 5, the one a placed
        // picture is expected to land on.
        graphic.getEngraveLayerList()->add(new RS_EngraveConfig(fill->id | 1));
        graphic.getEngraveLayerList()->activate(fill);
        // Naming the picture after the running test keeps the tests from overwriting each other's
        // file.
        picture = viewOutputPath(QStringLiteral("%1.png").arg(QString::fromUtf8(
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name())))
                      .toStdString();
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        // A failed assertion in the set-up makes GoogleTest skip the test body, so no test runs
        // without its picture.
        ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    }

    // The pixel size repeats the 8 by 4 picture saved in the set-up; only the corner varies
    // between tests.
    RS_ImageData imageAt(const RS_Vector& corner) const
    {
        return RS_ImageData(0, corner, RS_Vector(0.5, 0), RS_Vector(0, 0.5), RS_Vector(8, 4), picture, 50, 50, 0);
    }

    std::string picture;
};

} // namespace

TEST_F(Creation, APlacedImageIsOneEntityOnTheActiveLayersInOneUndoStep)
{
    const int cyclesBefore = graphic.countUndoCycles();
    const RS_ImageData data = imageAt(RS_Vector(10, 20));
    RS_Image* image = RS_Creation(&graphic, view.get(), true).createImage(&data);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(graphic.count(), 1u);
    EXPECT_EQ(graphic.first(), image);
    EXPECT_EQ(image->getLayer(false), graphic.getActiveLayer());
    // Pictures go to the image layer of the active colour slot.
    ASSERT_NE(image->getEngraveConfig(false), nullptr);
    // The fill layer, id 4, is the active one, yet the image must carry id 5.
    EXPECT_EQ(image->getEngraveConfig(false)->id, fill->id | 1);
    EXPECT_EQ(image->getData().size, RS_Vector(8, 4)); // loaded from the file
    EXPECT_EQ(graphic.countUndoCycles(), cyclesBefore + 1);
    EXPECT_NE(view->getRedrawFlags() & RS2::RedrawDrawing, 0);

    // Undo hides the image without destroying it, so the same pointer can be read here and again
    // after the redo.
    ASSERT_TRUE(graphic.undo());
    EXPECT_FALSE(image->isVisible());
    ASSERT_TRUE(graphic.redo());
    EXPECT_TRUE(image->isVisible());
}

TEST_F(Creation, WithoutARecordNothingIsMadeWithoutUndoNothingIsRecorded)
{
    RS_Creation creation(&graphic, view.get(), true);
    EXPECT_EQ(creation.createImage(nullptr), nullptr);
    EXPECT_TRUE(graphic.isEmpty());

    const RS_ImageData data = imageAt(RS_Vector(0, 0));
    // With neither a view nor undo, the image still enters the drawing, but no cycle is counted.
    RS_Creation(&graphic, nullptr, false).createImage(&data);
    EXPECT_EQ(graphic.count(), 1u);
    EXPECT_EQ(graphic.countUndoCycles(), 0);

    // Without a container the image is the caller's.
    std::unique_ptr<RS_Image> loose(RS_Creation(nullptr, nullptr, true).createImage(&data));
    // The earlier image is still the only one in the drawing, so this one is freed by the
    // unique_ptr alone.
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(graphic.count(), 1u);
}

TEST_F(Creation, ABlockTakesClonesOfTheSelectionMovedToItsBasePoint)
{
    auto* a = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(20, 10)));
    auto* b = add(new RS_Line(&graphic, RS_Vector(10, 30), RS_Vector(20, 40)));
    auto* c = add(new RS_Line(&graphic, RS_Vector(50, 50), RS_Vector(60, 60)));
    const RS_BlockData data("part", RS_Vector(0, 0), false);

    // Keeping the originals has to come first: once removed they are undone, and the second pass
    // could not start from live lines.
    for (bool remove : {false, true}) {
        a->setSelected(true);
        b->setSelected(true);
        const int cyclesBefore = graphic.countUndoCycles();
        std::unique_ptr<RS_Block> block =
            RS_Creation(&graphic, view.get(), true).createBlock(&data, RS_Vector(10, 10), remove);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getName(), "part");
        ASSERT_EQ(block->count(), 2u);
        // The shift comes from the point given to createBlock, not from the block data's own (0,
        // 0): the start (10, 10) becomes (0, 0), and the second line's end (20, 40) becomes (10,
        // 30).
        EXPECT_EQ(static_cast<RS_Line*>(block->entityAt(0))->getStartpoint(), RS_Vector(0, 0));
        EXPECT_EQ(static_cast<RS_Line*>(block->entityAt(1))->getEndpoint(), RS_Vector(10, 30));
        EXPECT_EQ(block->entityAt(0)->getParent(), block.get());
        // The selection is cleared whether or not the originals are removed.
        EXPECT_FALSE(a->getFlag(RS2::FlagSelected));
        EXPECT_EQ(a->isUndone(), remove);
        EXPECT_EQ(b->isUndone(), remove);
        EXPECT_FALSE(c->isUndone());
        EXPECT_EQ(graphic.countUndoCycles(), cyclesBefore + (remove ? 1 : 0));
        // Still three with two lines undone, and the block itself is not added to the drawing.
        EXPECT_EQ(graphic.count(), 3u);
    }
    // Only the removing pass recorded a cycle, so one undo brings the line back.
    ASSERT_TRUE(graphic.undo());
    EXPECT_TRUE(a->isVisible());
}

TEST_F(Creation, ParallelsAreNotPlacedWhateverTheEntityPointOrDistance)
{
    auto* line = add(new RS_Line(&graphic, RS_Vector(10, 10), RS_Vector(30, 10)));
    auto* arc = add(new RS_Arc(&graphic, RS_ArcData(RS_Vector(60, 60), 10, 0, RS_Const::HalfPi, false)));
    auto* circle = add(new RS_Circle(&graphic, RS_CircleData(RS_Vector(100, 60), 10)));
    auto* point = add(new RS_Point(&graphic, RS_PointData(RS_Vector(5, 5))));
    const unsigned entitiesBefore = graphic.count();
    const int cyclesBefore = graphic.countUndoCycles();

    // Through coord, or at the given distance.
    struct Case {
        const char* what;
        RS_Entity* entity;
        RS_Vector coord;
        bool through;
        // Read only when through is false; the through cases leave it at 0.
        double distance;
        int number;
    };
    // The cases cover both calls, including degenerate requests: a point on the entity itself, no
    // copies, and a circle of radius 10 asked for a parallel 12 inwards, which would leave a
    // radius of -2.
    const Case cases[] = {
        {"line, beside it", line, RS_Vector(20, 15), true, 0, 1},
        {"line, beyond its end (the infinite line counts)", line, RS_Vector(80, 12), true, 0, 2},
        {"line, point on it", line, RS_Vector(20, 10), true, 0, 1},
        {"arc, outside", arc, RS_Vector(75, 60), true, 0, 1},
        {"arc, point on it", arc, RS_Vector(70, 60), true, 0, 1},
        {"circle, inside", circle, RS_Vector(103, 60), true, 0, 3},
        {"circle, at its centre", circle, RS_Vector(100, 60), true, 0, 1},
        {"point: unsupported", point, RS_Vector(8, 9), true, 0, 1},
        {"no entity", nullptr, RS_Vector(1, 1), true, 0, 1},
        {"line at 5", line, RS_Vector(20, 15), false, 5, 1},
        {"line, zero distance", line, RS_Vector(20, 15), false, 0, 1},
        {"line, negative distance", line, RS_Vector(20, 15), false, -5, 1},
        {"arc, no copies", arc, RS_Vector(75, 60), false, 3, 0},
        {"circle, wider than its radius inwards", circle, RS_Vector(103, 60), false, 12, 2},
        {"point at 2: unsupported", point, RS_Vector(8, 9), false, 2, 1},
        {"no entity at 2", nullptr, RS_Vector(1, 1), false, 2, 1},
    };
    for (const Case& c : cases) {
        RS_Creation creation(&graphic, view.get(), true);
        RS_Entity* made = c.through ? creation.createParallelThrough(c.coord, c.number, c.entity)
                                    : creation.createParallel(c.coord, c.distance, c.number, c.entity);
        EXPECT_EQ(made, nullptr) << c.what;
        // The counts were taken once before the loop, so anything a case leaves behind also fails
        // the cases after it.
        EXPECT_EQ(graphic.count(), entitiesBefore) << c.what;
        EXPECT_EQ(graphic.countUndoCycles(), cyclesBefore) << c.what;
    }
    // The sources are left as they were.
    EXPECT_EQ(line->getStartpoint(), RS_Vector(10, 10));
    EXPECT_EQ(line->getEndpoint(), RS_Vector(30, 10));
    EXPECT_EQ(arc->getRadius(), 10);
    EXPECT_EQ(circle->getRadius(), 10);
    // The casts give the braced list one element type; four different pointer types would not
    // deduce.
    for (RS_Entity* e : {static_cast<RS_Entity*>(line), static_cast<RS_Entity*>(arc), static_cast<RS_Entity*>(circle),
                         static_cast<RS_Entity*>(point)}) {
        EXPECT_FALSE(e->isSelected());
        EXPECT_FALSE(e->isUndone());
    }
}
