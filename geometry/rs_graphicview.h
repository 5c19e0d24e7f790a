// Abstract view of a drawing: drawing-to-screen mapping and the entity drawing that every entity relies on.
#pragma once

#include "rs.h"
#include "rs_color.h"
#include "rs_vector.h"

class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_Painter;

// Screen pixels have y growing downwards; drawing units have y growing upwards. The canvas subclasses
// this view and supplies the widget size and the repaint requests.
class RS_GraphicView {
public:
    RS_GraphicView() = default;
    virtual ~RS_GraphicView() = default;
    RS_GraphicView(const RS_GraphicView&) = delete;
    RS_GraphicView& operator=(const RS_GraphicView&) = delete;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Marks the given layers dirty and asks for a repaint.
    virtual void redraw(RS2::RedrawMethod method = RS2::RedrawAll) = 0;
    // Marks the given layers dirty without asking for a repaint.
    virtual void redrawFlag(RS2::RedrawMethod method) = 0;
    virtual void setOffset(int ox, int oy);

    // An entity changed or went away: the drawing layer is always painted again whole.
    virtual void deleteEntity(RS_Entity* e);
    virtual void drawEntity(RS_Entity* e, double& patternOffset);
    virtual void drawEntity(RS_Entity* e);

    virtual void drawEntity(RS_Painter* painter, RS_Entity* e, double& patternOffset);
    virtual void drawEntity(RS_Painter* painter, RS_Entity* e);
    virtual void drawEntityPlain(RS_Painter* painter, RS_Entity* e);
    virtual void drawEntityPlain(RS_Painter* painter, RS_Entity* e, double& patternOffset);
    virtual void setPenForEntity(RS_Painter* painter, RS_Entity* e);

    void setContainer(RS_EntityContainer* c) { container = c; }
    RS_EntityContainer* getContainer() const { return container; }
    // The container when it is a drawing, else null.
    RS_Graphic* getGraphic() const;

    void setFactor(double f);
    void setFactorX(double f);
    void setFactorY(double f);
    RS_Vector getFactor() const { return factor; }
    void setOffsetX(int ox) { offsetX = ox; }
    void setOffsetY(int oy) { offsetY = oy; }
    int getOffsetX() const { return offsetX; }
    int getOffsetY() const { return offsetY; }

    double toGuiX(double x) const;
    double toGuiY(double y) const;
    RS_Vector toGui(const RS_Vector& v) const;
    double toGuiDX(double d) const { return d * factor.x; }
    double toGuiDY(double d) const { return d * factor.y; }
    double toGraphX(int x) const;
    double toGraphY(int y) const;
    RS_Vector toGraph(int x, int y) const;
    RS_Vector toGraph(const RS_Vector& v) const;
    double toGraphDX(int d) const;
    double toGraphDY(int d) const;

    void setSelectedColor(const RS_Color& c) { selectedColor = c; }
    RS_Color getSelectedColor() const { return selectedColor; }

protected:
    RS_EntityContainer* container = nullptr;
    // Colour of selected and highlighted entities.
    RS_Color selectedColor = RS_Color(0, 209, 255);
    // Pixels per drawing unit.
    RS_Vector factor = RS_Vector(1.0, 1.0);
    // Screen position of the drawing origin: x from the left edge, y from the bottom edge.
    int offsetX = 0;
    int offsetY = 0;
};
