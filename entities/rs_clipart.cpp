// Clip-art: the shapes of an SVG file from the clip-art library, held as path entities and moved as one.
#include "rs_clipart.h"


#include "rs_fileio.h"
#include "rs_painter.h"
#include "rs_polybezier.h"

// The file is not read here; the shapes arrive with the first update() or load().
RS_Clipart::RS_Clipart(RS_EntityContainer* parent, const RS_ClipartData& d) : RS_EntityContainer(parent, true), data(d)
{}

RS_Entity* RS_Clipart::clone() const
{
    auto* copy = new RS_Clipart(*this);
    copy->initId();
    return copy;
}

// Agrees with stretch(), which does nothing whatever the window.
bool RS_Clipart::hasEndpointsWithinWindow(const RS_Vector&, const RS_Vector&) { return false; }

void RS_Clipart::update()
{
    // Shapes already present are only refreshed, so moves and turns made to them are kept. After a
    // read that gave none, count() stays 0 and the next update() reads the file again.
    if (count() > 0) {
        RS_EntityContainer::update();
        return;
    }
    // The result is dropped here; a caller that wants to report a failure calls load() itself.
    load();
}

LC_FileResult RS_Clipart::load()
{
    // Without this a second load would add the shapes twice.
    clear();
    // A file that cannot be read leaves the clip-art empty; the tool shows that nothing was placed.
    LC_FileResult read = RS_FileIO::insertSvgToContainer(this, data.file);
    RS_EntityContainer::update();
    calculateBorders();
    return read;
}

RS_VectorSolutions RS_Clipart::getRefPoints() const
{
    RS_VectorSolutions refs;
    refs.push_back(data.insertionPoint);
    return refs;
}

RS_Vector RS_Clipart::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    if (dist != nullptr) {
        *dist = data.insertionPoint.distanceTo(coord);
    }
    return data.insertionPoint;
}

// The insertion point is not a child, so each transform applies the same change to it and to the
// shapes; otherwise the reference point would drift from the drawing.
void RS_Clipart::move(const RS_Vector& offset)
{
    RS_EntityContainer::move(offset);
    data.insertionPoint.move(offset);
    calculateBorders();
}

void RS_Clipart::rotate(const RS_Vector& center, const double& angle)
{
    // One direction vector serves both calls, so shapes and insertion point turn by exactly the
    // same amount.
    const RS_Vector angleVector(angle);
    RS_EntityContainer::rotate(center, angleVector);
    data.insertionPoint.rotate(center, angleVector);
    calculateBorders();
}

void RS_Clipart::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    data.insertionPoint.rotate(center, angleVector);
    calculateBorders();
}

void RS_Clipart::scale(const RS_Vector& center, const RS_Vector& factor)
{
    RS_EntityContainer::scale(center, factor);
    data.insertionPoint.scale(center, factor);
    calculateBorders();
}

void RS_Clipart::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    RS_EntityContainer::mirror(axisPoint1, axisPoint2);
    data.insertionPoint.mirror(axisPoint1, axisPoint2);
    calculateBorders();
}

void RS_Clipart::stretch(const RS_Vector&, const RS_Vector&, const RS_Vector&) {}

// patternOffset is not used; the shapes go through the helper that RS_Character also paints with.
void RS_Clipart::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    RS_Polybezier::drawPathChildren(*this, painter, view);
}
