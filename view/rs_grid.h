// The drawing grid of one view: spacing from the zoom, nodes, column and row coordinates and the meta grid.
#pragma once

#include <vector>

#include "rs_vector.h"

class LC_Rect;
class RS_GraphicView;

class RS_Grid {
public:
    // Never more nodes than this: a denser grid is left empty instead.
    static constexpr double MaxNodes = 100000.0;

    explicit RS_Grid(RS_GraphicView* view);

    // The canvas unit in drawing units (millimetres): 1, or 25.4 for inches. The spacing is the unit times a power
    // of ten, so that the grid and the rulers' labels fall on whole numbers of the unit the user reads.
    void setUnitLength(double length);
    double getUnitLength() const { return unitLength; }
    // The drawing point the grid counts from: its lines lie a whole number of spacings from it, so that they fall on
    // whole units of the coordinates the position fields and the rulers show (the machine's zero). (0, 0) at start.
    void setOrigin(const RS_Vector& point);
    const RS_Vector& getOrigin() const { return origin; }
    // Recomputes the grid for the view's zoom and extent and the unit; does nothing while those are unchanged.
    void updatePointArray();

    const std::vector<RS_Vector>& getPoints() const { return nodes; }
    const std::vector<double>& getMetaX() const { return metaX; }
    const std::vector<double>& getMetaY() const { return metaY; }
    const std::vector<double>& getPointX() const { return columnX; }
    const std::vector<double>& getPointY() const { return rowY; }
    const RS_Vector& getCellVector() const { return cellVector; }
    RS_Vector getMetaGridWidth() const { return metaGridWidth; }
    bool isIsometric() const { return isometric; }
    void setIsometric(bool on);

    // The grid node nearest to coord; coord itself while no grid has been computed.
    RS_Vector snapGrid(const RS_Vector& coord) const;

    RS_Vector getMetricGridWidth(const RS_Vector& requested, bool scale, int minPixels);
    RS_Vector getImperialGridWidth(const RS_Vector& requested, bool scale, int minPixels) const;
    void createOrthogonalGrid(const LC_Rect& rect, const RS_Vector& spacing);
    void createIsometricGrid(const LC_Rect& rect, const RS_Vector& spacing);

private:
    // What the grid was last computed for.
    struct ViewState {
        double factorX = -1.0;
        double factorY = -1.0;
        int offsetX = 0;
        int offsetY = 0;
        int width = -1;
        int height = -1;
        double unitLength = 1.0;
        double originX = 0.0;
        double originY = 0.0;
        bool operator==(const ViewState& o) const;
    };
    ViewState currentViewState() const;
    void clearLists();

    RS_GraphicView* view;
    std::vector<RS_Vector> nodes;
    RS_Vector basePoint;
    RS_Vector cellVector = RS_Vector(0.0, 0.0, 0.0);
    RS_Vector metaGridWidth = RS_Vector(0.0, 0.0, 0.0);
    std::vector<double> metaX;
    std::vector<double> metaY;
    std::vector<double> columnX;
    std::vector<double> rowY;
    bool isometric = false;
    double unitLength = 1.0;
    RS_Vector origin = RS_Vector(0.0, 0.0, 0.0);
    ViewState builtFor;
    bool built = false;
};
