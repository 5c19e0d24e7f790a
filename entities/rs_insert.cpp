// Insert: transformed, arrayed copies of a block's entities, rebuilt whenever the insert or its block changes.
#include "rs_insert.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QColor>
#include <QPainterPath>

#include "rs_arc.h"
#include "rs_block.h"
#include "rs_blocklist.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_math.h"
#include "rs_painter.h"

namespace {
// Scale factors closer than this to zero place nothing; x and y factors this close count as equal.
constexpr double InsertScaleTolerance = 1e-6;
// A block's entities on this layer take the layer of the insert that places them.
const char* const InsertNeutralLayer = "0";

// The blocks being expanded on this thread, innermost last: a block that inserts itself, directly or
// through others, is not expanded again inside itself.
std::vector<const RS_Block*>& insertExpanding()
{
    thread_local std::vector<const RS_Block*> expanding;
    return expanding;
}
} // namespace

RS_InsertData::RS_InsertData(const std::string& blockName, const RS_Vector& insertion, const RS_Vector& factor,
                             double rotation, int columns, int rowCount, const RS_Vector& gap, RS_BlockList* source,
                             RS2::UpdateMode mode)
    : name(blockName),
      insertionPoint(insertion),
      scaleFactor(factor),
      angle(rotation),
      cols(columns),
      rows(rowCount),
      spacing(gap),
      blockSource(source),
      updateMode(mode)
{}

RS_Insert::RS_Insert(RS_EntityContainer* parent, const RS_InsertData& d) : RS_EntityContainer(parent, true), data(d)
{
    // With NoUpdate the insert stays empty until something calls update. Otherwise data must be
    // fully set here, since update reads all of it.
    if (data.updateMode != RS2::NoUpdate) {
        update();
    }
}

RS_Entity* RS_Insert::clone() const
{
    auto* copy = new RS_Insert(*this);
    copy->initId();
    return copy;
}

// An explicit blockSource wins over the graphic's own list. The lookup runs by name on each call
// and keeps no pointer, so a changed name takes effect at once; null means no list or no such
// block.
RS_Block* RS_Insert::getBlockForInsert() const
{
    RS_BlockList* list = data.blockSource;
    if (list == nullptr) {
        RS_Graphic* graphic = getGraphic();
        list = graphic != nullptr ? graphic->getBlockList() : nullptr;
    }
    return list != nullptr ? list->find(data.name) : nullptr;
}

bool RS_Insert::isVisible() const
{
    // A frozen block hides the insert whatever its own flag says; a block that can't be found
    // leaves the decision to the entity.
    const RS_Block* block = getBlockForInsert();
    if (block != nullptr && block->isFrozen()) {
        return false;
    }
    return RS_Entity::isVisible();
}

bool RS_Insert::takesInsertLayer(const RS_Entity& blockShape)
{
    const RS_Layer* layer = blockShape.getLayer(true);
    return layer != nullptr && layer->getName() == InsertNeutralLayer;
}

void RS_Insert::setName(const std::string& name)
{
    data.name = name;
    update();
}

void RS_Insert::renameInserts(const std::string& oldName, const std::string& newName)
{
    if (data.name == oldName) {
        // Only the name changes here, with no rebuild as in setName; the container's version is
        // then called as well.
        data.name = newName;
    }
    RS_EntityContainer::renameInserts(oldName, newName);
}

void RS_Insert::update()
{
    if (!updateEnabled) {
        return;
    }
    // Old copies go before any check, so a missing block, an undone insert or a near-zero factor
    // leaves the insert empty. The factor check also protects the divisions in placedCopy.
    clear();
    RS_Block* block = getBlockForInsert();
    if (block == nullptr || isUndone() || std::fabs(data.scaleFactor.x) < InsertScaleTolerance
        || std::fabs(data.scaleFactor.y) < InsertScaleTolerance) {
        return;
    }
    std::vector<const RS_Block*>& expanding = insertExpanding();
    if (std::find(expanding.begin(), expanding.end(), block) != expanding.end()) {
        return;
    }
    // From here every path must reach the pop_back below. A return in between would leave the
    // block listed, and later inserts of it on this thread would come out empty.
    expanding.push_back(block);
    for (RS_Entity* e : *block) {
        if (e == nullptr) {
            continue;
        }
        // Each entity is placed cols times rows times, so 3 columns and 2 rows give 6 copies; a
        // count of zero or less gives none.
        for (int c = 0; c < data.cols; ++c) {
            for (int r = 0; r < data.rows; ++r) {
                if (e->rtti() == RS2::EntityInsert && data.updateMode != RS2::PreviewUpdate) {
                    // A nested insert rebuilds its own contents before it is cloned. If it leads
                    // back to a block on the stack, it ends up empty and the recursion stops.
                    e->update();
                }
                appendEntity(placedCopy(*e, *block, c, r));
            }
        }
    }
    expanding.pop_back();
    calculateBorders();
}

RS_Entity* RS_Insert::placedCopy(const RS_Entity& e, const RS_Block& block, int col, int row) const
{
    const RS_Vector& factor = data.scaleFactor;
    RS_Entity* copy = nullptr;
    // Signed factors are compared, so -1 and 1 count as uneven too.
    const bool uneven = std::fabs(factor.x - factor.y) > InsertScaleTolerance;
    if (uneven && (e.rtti() == RS2::EntityArc || e.rtti() == RS2::EntityCircle)) {
        // A circle or arc scaled unevenly is an ellipse; a circle becomes one full turn.
        RS_EllipseData d;
        d.center = e.getCenter();
        // With the major axis along x and a ratio of 1, the ellipse starts as the same circle, and
        // the arc's angles carry over unchanged. The uneven scaling is applied further down.
        d.majorP = RS_Vector(e.getRadius(), 0.0);
        d.ratio = 1.0;
        d.angle2 = RS_Const::TwoPi;
        if (e.rtti() == RS2::EntityArc) {
            const auto& arc = static_cast<const RS_Arc&>(e);
            d.angle1 = arc.getAngle1();
            d.angle2 = arc.getAngle2();
            d.reversed = arc.isReversed();
        }
        copy = new RS_Ellipse(e.getParent(), d);
        copy->setLayer(e.getLayer(true));
        // The pen is taken unresolved so that by-block attributes are still recognisable below.
        copy->setPen(e.getPen(false));
    } else {
        copy = e.clone();
    }
    copy->initId();
    // Updates stay off during the transformations, so a nested insert isn't rebuilt at each step
    // but at most once at the end.
    copy->setUpdateEnabled(false);

    if (takesInsertLayer(*copy)) {
        copy->setLayer(getLayer(true));
    }
    // Only the copy's own parent: its children keep theirs.
    copy->setParent(const_cast<RS_Insert*>(this));
    copy->setVisible(getFlag(RS2::FlagVisible));

    // The spacing is divided by the factor because the scaling below multiplies it back. With
    // spacing 10, factor 2 and column 3, the offset is 15 here and 30 after scaling. Rotation
    // comes last, about the insertion point, so the whole grid turns with the insert.
    copy->move(data.insertionPoint + RS_Vector(data.spacing.x / factor.x * col, data.spacing.y / factor.y * row));
    copy->move(-block.getBasePoint());
    copy->scale(data.insertionPoint, factor);
    copy->rotate(data.insertionPoint, data.angle);
    copy->setSelected(isSelected());

    // By-block attributes take the insert's.
    RS_Pen pen = copy->getPen(false);
    const RS_Pen insertPen = getPen(true);
    // Colour, width and line type are tested separately, so a copy can take the insert's colour
    // and keep its own width.
    if (pen.getColor().isByBlock()) {
        pen.setColor(insertPen.getColor());
    }
    if (pen.getWidth() == RS2::WidthByBlock) {
        pen.setWidth(insertPen.getWidth());
    }
    if (pen.getLineType() == RS2::LineByBlock) {
        pen.setLineType(insertPen.getLineType());
    }
    copy->setPen(pen);

    copy->setUpdateEnabled(true);
    // A preview skips the final update for plain shapes, but a nested insert still needs it to
    // place its contents with the new data.
    if (data.updateMode != RS2::PreviewUpdate || copy->rtti() == RS2::EntityInsert) {
        copy->update();
    }
    return copy;
}

RS_VectorSolutions RS_Insert::getRefPoints() const { return RS_VectorSolutions({data.insertionPoint}); }

RS_Vector RS_Insert::getNearestRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestRef(coord, dist);
}

void RS_Insert::move(const RS_Vector& offset)
{
    // Only the placement data is moved; update then builds the copies afresh from the block. The
    // other transformations work the same way, so rounding errors don't pile up in the copies.
    data.insertionPoint.move(offset);
    update();
}

void RS_Insert::rotate(const RS_Vector& center, const double& angle)
{
    data.insertionPoint.rotate(center, angle);
    data.angle = RS_Math::correctAngle(data.angle + angle);
    update();
}

void RS_Insert::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    data.insertionPoint.rotate(center, angleVector);
    data.angle = RS_Math::correctAngle(data.angle + angleVector.angle());
    update();
}

void RS_Insert::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.insertionPoint.scale(center, factor);
    data.scaleFactor.x *= factor.x;
    data.scaleFactor.y *= factor.y;
    // placedCopy cancels the factor out of the spacing, so the spacing must be scaled here for the
    // grid to grow with the shapes.
    data.spacing.x *= factor.x;
    data.spacing.y *= factor.y;
    update();
}

void RS_Insert::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.insertionPoint.mirror(axisPoint1, axisPoint2);
    // A mirror is stored as a new angle plus a flipped x factor. For angle 0 and a vertical axis,
    // the direction (1, 0) becomes (-1, 0), its angle pi less pi gives 0 again, and the negated x
    // factor does the mirroring.
    RS_Vector direction(data.angle);
    direction.mirror(RS_Vector(0.0, 0.0), axisPoint2 - axisPoint1);
    data.angle = RS_Math::correctAngle(direction.angle() - RS_Const::Pi);
    data.scaleFactor.x = -data.scaleFactor.x;
    update();
}

void RS_Insert::draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // Black stays in use when no engrave config is found.
    QColor colour(Qt::black);
    if (const RS_EngraveConfig* config = getEngraveConfig(true)) {
        colour = QColor::fromRgba(RS_EngraveLayerList::getLayerColor(config->id));
    }
    // Every shape the block places, not only its paths, in the insert's colour: the exports write them all and a
    // job cuts them all with the insert's engrave layer.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Visible children all add to one path, which is drawn once as an outline; patternOffset is
    // handed from one child to the next.
    for (RS_Entity* child : *this) {
        if (child != nullptr && child->isVisible()) {
            child->createDrawPath(path, view, patternOffset);
        }
    }
    painter->drawPath(path, RS2::Outline, colour);
}
