// The toolpath of a parsed G-code program as drawable vertices: coloured lines (rapid moves dashed) in vector
// mode, or the move ends painted into a picture over the program's extent in raster mode. While a job runs, the
// segments the machine has passed are recoloured in place, at most every 100 ms.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVector3D>

#include "shaderdrawable.h"

class GCodeViewParse;
class LineSegment;

class GCodeDrawer : public QObject, public ShaderDrawable {
    Q_OBJECT
public:
    enum DrawMode { Vectors = 0, Raster = 1 };
    enum GrayscaleCode { S = 0, Z = 1 };

    explicit GCodeDrawer(QObject* parent = nullptr);

    // Drops pending recolours and rebuilds everything at the next paint: after a program is loaded.
    void update();
    // Segments (indexes into the parser's list) to recolour at the next tick.
    void update(const QList<int>& indexes);

    QVector3D getMinimumExtremes() const override;
    QVector3D getMaximumExtremes() const override;
    // Parser maximum minus minimum.
    QVector3D getSizes() const;

    // Fast traverse adds 1, a move in Z only adds 2.
    int getSegmentType(const LineSegment* segment) const;
    QColor getSegmentColor(const LineSegment* segment) const;
    QVector3D getSegmentColorVector(const LineSegment* segment) const;
    // Stores the three bytes of rgb at column int(x), row int(y); NaN or outside the picture changes nothing.
    void setImagePixelColor(QImage& image, double x, double y, QRgb rgb) const;

    // None of the setters marks the geometry stale: the owner calls update().
    void setViewParser(GCodeViewParse* parser) { viewParse = parser; }
    GCodeViewParse* viewParser() const { return viewParse; }
    void setSimplify(bool on) { simplifyRuns = on; }
    bool simplify() const { return simplifyRuns; }
    void setSimplifyPrecision(double length) { simplifyLength = length; }
    double simplifyPrecision() const { return simplifyLength; }
    bool geometryUpdated() const { return prepared; }
    void setColorNormal(const QColor& color) { normalColor = color; }
    QColor colorNormal() const { return normalColor; }
    void setColorDrawn(const QColor& color) { drawnColor = color; }
    QColor colorDrawn() const { return drawnColor; }
    void setColorHighlight(const QColor& color) { highlightColor = color; }
    QColor colorHighlight() const { return highlightColor; }
    void setColorZMovement(const QColor& color) { zMovementColor = color; }
    QColor colorZMovement() const { return zMovementColor; }
    void setColorStart(const QColor& color) { startColor = color; }
    QColor colorStart() const { return startColor; }
    void setColorEnd(const QColor& color) { endColor = color; }
    QColor colorEnd() const { return endColor; }
    void setIgnoreZ(bool ignore) { flatten = ignore; }
    bool getIgnoreZ() const { return flatten; }
    void setGrayscaleSegments(bool on) { grayscale = on; }
    bool getGrayscaleSegments() const { return grayscale; }
    void setGrayscaleCode(GrayscaleCode code) { grayCode = code; }
    GrayscaleCode grayscaleCode() const { return grayCode; }
    void setGrayscaleMin(int value) { grayMin = value; }
    int grayscaleMin() const { return grayMin; }
    void setGrayscaleMax(int value) { grayMax = value; }
    int grayscaleMax() const { return grayMax; }
    void setDrawMode(DrawMode mode) { drawingMode = mode; }
    DrawMode drawMode() const { return drawingMode; }
    // The raster picture of the last preparation (null in vector mode, or when the program has no extent).
    const QImage& image() const { return raster; }

    // The largest raster side: a program whose raster would be larger is drawn at a coarser pixel.
    static constexpr int MaxRasterSide = 8192;
    static constexpr int VertexUpdateMs = 100;

protected:
    bool updateData() override;

private slots:
    void onTimerVertexUpdate();

private:
    bool prepareVectors();
    bool updateVectors();
    bool prepareRaster();
    bool updateRaster();
    QVector3D flattened(const QVector3D& point) const;
    // The pixel of a move's end in the raster.
    QPointF rasterPixel(const LineSegment* segment) const;
    void uploadRasterTexture();

    GCodeViewParse* viewParse = nullptr;
    DrawMode drawingMode = Vectors;
    bool simplifyRuns = false;
    double simplifyLength = 0.0;
    bool flatten = false;
    bool grayscale = false;
    GrayscaleCode grayCode = S;
    int grayMin = 0;
    int grayMax = 255;
    QColor normalColor;
    QColor drawnColor;
    QColor highlightColor;
    QColor zMovementColor;
    QColor startColor;
    QColor endColor;
    QTimer vertexUpdateTimer;
    QImage raster;
    // The raster's pixel size in mm and its corner at the program's minimum.
    double rasterPixelSize = 0.0;
    QVector3D rasterOrigin;
    QList<int> indexes;
    bool prepared = false;
};
