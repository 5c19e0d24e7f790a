// The toolpath of a parsed G-code program as drawable vertices, and its recolouring while a job runs.
#include "gcodedrawer.h"

#include <QOpenGLTexture>
#include <algorithm>
#include <cmath>

#include "gcodeviewparse.h"
#include "largepages.h"
#include "lc_previewlog.h"
#include "linesegment.h"
#include "util.h"

namespace {
// The two codes add up, so a rapid move in Z only is 1 + 2 = 3 and a plain cutting move is 0. Only
// equality of the sums matters to the joining of runs.
constexpr int kFastTraverseType = 1;
constexpr int kZMovementType = 2;
// The start and end markers' size in pixels.
constexpr double kPathMarkerPixels = 6.0;

QVector3D rgbOf(const QColor& color) { return Util::colorToVector(color); }
} // namespace

// The timer repeats for the drawer's whole life; a tick with nothing pending does nothing.
GCodeDrawer::GCodeDrawer(QObject* parent) : QObject(parent)
{
    setPointSize(kPathMarkerPixels);
    connect(&vertexUpdateTimer, &QTimer::timeout, this, &GCodeDrawer::onTimerVertexUpdate);
    vertexUpdateTimer.start(VertexUpdateMs);
}

// Clearing prepared is what makes updateData() rebuild. Pending indexes go too, as they may refer
// to the previous program's list.
void GCodeDrawer::update()
{
    indexes.clear();
    prepared = false;
    ShaderDrawable::update();
}

// Only collects: the repaint is asked for by the timer. An index given twice is just recoloured
// twice.
void GCodeDrawer::update(const QList<int>& segmentIndexes) { indexes += segmentIndexes; }

// The indexes stay pending until updateData() has used them, so each tick asks again while no
// paint has taken place.
void GCodeDrawer::onTimerVertexUpdate()
{
    // Many status reports between two ticks cost one buffer patch.
    if (!indexes.isEmpty())
        ShaderDrawable::update();
}

// Zero without a parser. When Z is ignored the extent is flattened as the vertices are, so that
// both agree.
QVector3D GCodeDrawer::getMinimumExtremes() const
{
    if (!viewParse)
        return QVector3D();
    QVector3D extreme = viewParse->getMinimumExtremes();
    if (flatten)
        extreme.setZ(0.0f);
    return extreme;
}

QVector3D GCodeDrawer::getMaximumExtremes() const
{
    if (!viewParse)
        return QVector3D();
    QVector3D extreme = viewParse->getMaximumExtremes();
    if (flatten)
        extreme.setZ(0.0f);
    return extreme;
}

// Works on the parser's own extremes, so the Z size keeps its real value even while the drawing is
// flattened.
QVector3D GCodeDrawer::getSizes() const
{
    if (!viewParse)
        return QVector3D();
    return viewParse->getMaximumExtremes() - viewParse->getMinimumExtremes();
}

int GCodeDrawer::getSegmentType(const LineSegment* segment) const
{
    return (segment->isFastTraverse() ? kFastTraverseType : 0) + (segment->isZMovement() ? kZMovementType : 0);
}

// The order of the tests is the precedence: a passed segment shows the drawn colour even if it is
// highlighted, and rapid or Z-only moves never get a grey.
QColor GCodeDrawer::getSegmentColor(const LineSegment* segment) const
{
    if (segment->drawn())
        return drawnColor;
    if (segment->isHighlight())
        return highlightColor;
    if (segment->isFastTraverse())
        return normalColor;
    if (segment->isZMovement())
        return zMovementColor;
    if (!grayscale)
        return normalColor;
    // The minimum only sets the range's width: the value is not offset by it.
    const double value = grayCode == Z ? segment->getStart().z() : segment->getSpindleSpeed();
    // Higher values are darker. With a range of 0 to 1000 a value of 250 gives 255 - 0.255 × 250 =
    // 191.25, so level 191; 1000 gives 0, black. The cast to double makes an empty range divide to
    // infinity instead of an integer division by zero.
    const double lightness = 255.0 - 255.0 / static_cast<double>(grayMax - grayMin) * value;
    // No range (minimum equal to maximum) with a value of 0, or no value at all, is no grey: white.
    const int level = std::isnan(lightness) ? 255 : static_cast<int>(std::clamp(lightness, 0.0, 255.0));
    return grayCode == Z ? QColor::fromHsl(0, 0, level, 255) : QColor(level, level, level);
}

QVector3D GCodeDrawer::getSegmentColorVector(const LineSegment* segment) const
{
    return rgbOf(getSegmentColor(segment));
}

QVector3D GCodeDrawer::flattened(const QVector3D& point) const
{
    return flatten ? QVector3D(point.x(), point.y(), 0.0f) : point;
}

// Returns true when the vertex lists hold new data to be uploaded, and false when the buffer or
// the texture has been patched directly or nothing changed.
bool GCodeDrawer::updateData()
{
    // Recolour in place only over a prepared, uploaded program; a new buffer (a new context) needs it all.
    const bool rebuild = indexes.isEmpty() || !prepared || vertexBuffer().size() <= 0;
    if (drawingMode == Vectors)
        return rebuild ? prepareVectors() : updateVectors();
    if (rebuild)
        return prepareRaster();
    return updateRaster();
}

// Rebuilds the lines and both markers from the parser's list and gives each segment the index of
// its line's first vertex, by which updateVectors() finds it later. Without a parser the result is
// empty but still counts as prepared.
bool GCodeDrawer::prepareVectors()
{
    lines.clear();
    points.clear();
    triangles.clear();
    deleteTexture();
    raster = QImage();

    const QList<LineSegment*> empty;
    const QList<LineSegment*>& list = viewParse ? viewParse->getLines() : empty;
    const qsizetype count = list.size();
    const qsizetype last = count - 1;
    const QVector3D marker = DrawableVertex::pointSprite(static_cast<float>(pointSize()));
    // Two vertices per segment is the upper bound, as joined runs need fewer. Reserving first also
    // gives the next call its final memory block before the appends touch it.
    lines.reserve(count * 2);
    LargePages::advise(lines.constData(), static_cast<std::size_t>(lines.capacity()) * sizeof(DrawableVertex));
    bool firstPending = true;
    qsizetype i = 0;
    while (i < count) {
        LineSegment* segment = list.at(i);
        const QVector3D end = segment->getEnd();
        // X and Y are tested only until a first point is found; a missing Z leaves a segment out
        // at any place in the list.
        if (std::isnan(end.z()) || (firstPending && (std::isnan(end.x()) || std::isnan(end.y())))) {
            // Left out, so no recolour may point at vertices made for something else.
            segment->setVertexIndex(-1);
            ++i;
            continue;
        }
        if (firstPending) {
            // The first known point is the start marker; its segment draws no line.
            points.append({flattened(end), rgbOf(startColor), marker});
            segment->setVertexIndex(-1);
            firstPending = false;
            ++i;
            continue;
        }
        // Both vertices of a rapid carry the segment's start point in place of the solid mark; for
        // a joined run that is the start of its first segment.
        const QVector3D dash = segment->isFastTraverse() ? segment->getStart() : DrawableVertex::solid();
        // Taken before the append, so it names the first of the two new vertices: the third line
        // gets 4 and owns vertices 4 and 5.
        const int vertexIndex = static_cast<int>(lines.size());
        // A run of short segments of one kind becomes one line.
        qsizetype runEnd = i;
        segment->setVertexIndex(vertexIndex);
        if (simplifyRuns && i != last) {
            const int type = getSegmentType(segment);
            // The length includes the candidate before it is tested. With a limit of 1.0 and
            // segments of 0.4 each, the second joins at 0.8 and the third, at 1.2, starts the next
            // run. The list's last segment is not added, so it joins if the run so far is short
            // enough. A NaN length fails the comparison and ends the run.
            double length = (segment->getEnd() - segment->getStart()).length();
            while (true) {
                const qsizetype next = runEnd + 1;
                const bool nextExists = next < count;
                if (nextExists && next != last)
                    length += (list.at(next)->getEnd() - list.at(next)->getStart()).length();
                if (!(length < simplifyLength && nextExists && getSegmentType(list.at(next)) == type))
                    break;
                runEnd = next;
                // All segments of a run share one pair of vertices, so recolouring any of them
                // recolours the whole line.
                list.at(runEnd)->setVertexIndex(vertexIndex);
            }
        }
        const LineSegment* runLast = list.at(runEnd);
        const QVector3D color = getSegmentColorVector(runLast);
        lines.append({flattened(segment->getStart()), color, dash});
        lines.append({flattened(runLast->getEnd()), color, dash});
        // The end marker appears only if the list's last segment is drawn, alone or as the end of
        // a run.
        if (runEnd == last)
            points.append({flattened(runLast->getEnd()), rgbOf(endColor), marker});
        i = runEnd + 1;
    }
    prepared = true;
    // The colours were read from the segments just now, so pending recolours are already included.
    indexes.clear();
    return true;
}

// Patches only colours, in two passes with the same index checks: the first finds the vertex span
// to map, the second writes. The checks must stay alike, or a write could fall outside the mapped
// span.
bool GCodeDrawer::updateVectors()
{
    const QList<LineSegment*>& list = viewParse->getLines();
    // Only the span of the pending segments is mapped.
    int first = -1;
    int lastVertex = -1;
    for (const int index : std::as_const(indexes)) {
        if (index < 0 || index >= list.size())
            continue;
        // Segments without a line of their own carry -1 and are passed over.
        const int k = list.at(index)->vertexIndex();
        if (k < 0 || k + 1 >= lines.size())
            continue;
        first = first < 0 ? k : std::min(first, k);
        lastVertex = std::max(lastVertex, k + 1);
    }
    if (first < 0) {
        indexes.clear();
        return false;
    }
    QOpenGLBuffer& buffer = vertexBuffer();
    // Line vertices follow the triangles in the buffer, so line vertex k is buffer vertex base +
    // k.
    const int base = static_cast<int>(triangles.size());
    const int spanOffset = (base + first) * VertexBytes;
    // For lines at vertices 10 and 20 the span is 10 to 21, 12 vertices, and vertex 20 sits at
    // slot 10 of the mapping. If the range can't be mapped, the whole buffer is tried; mappedFrom
    // = -base then turns vertex 20 into slot base + 20.
    char* mapped = static_cast<char*>(
        buffer.mapRange(spanOffset, (lastVertex - first + 1) * VertexBytes, QOpenGLBuffer::RangeWrite));
    int mappedFrom = first;
    if (!mapped) {
        mapped = static_cast<char*>(buffer.map(QOpenGLBuffer::WriteOnly));
        mappedFrom = -base;
    }
    for (const int index : std::as_const(indexes)) {
        if (index < 0 || index >= list.size())
            continue;
        const LineSegment* segment = list.at(index);
        const int k = segment->vertexIndex();
        if (k < 0 || k + 1 >= lines.size())
            continue;
        const QVector3D color = getSegmentColorVector(segment);
        if (mapped)
            addPatchedRange(base + k, 2);
        for (const int vertex : {k, k + 1}) {
            if (mapped) {
                float* field = reinterpret_cast<float*>(mapped + (vertex - mappedFrom) * VertexBytes + ColorOffset);
                field[0] = color.x();
                field[1] = color.y();
                field[2] = color.z();
            } else {
                lines[vertex].color = color;
            }
        }
    }
    indexes.clear();
    if (mapped)
        buffer.unmap();
    // Without a mapping the new colours are in lines only, so true asks for the upload.
    return mapped == nullptr;
}

bool GCodeDrawer::prepareRaster()
{
    qCDebug(lcPreview) << "GCodeDrawer::prepareRaster"
                       << "preparing raster" << this;
    raster = QImage();
    rasterPixelSize = 0.0;
    if (viewParse) {
        qCDebug(lcPreview) << "GCodeDrawer::prepareRaster"
                           << "image info" << viewParse->getResolution() << viewParse->getMinLength();
        const QVector3D minimum = viewParse->getMinimumExtremes();
        const QVector3D maximum = viewParse->getMaximumExtremes();
        double pixel = viewParse->getMinLength();
        // Both ends count, hence the + 1: an extent of 10 mm at 0.1 mm per pixel gives 101
        // columns.
        double width = (maximum.x() - minimum.x()) / pixel + 1.0;
        double height = (maximum.y() - minimum.y()) / pixel + 1.0;
        // A finer program gets a coarser pixel, so that the picture stays within the largest side.
        const double longest = std::max(width, height);
        if (longest > MaxRasterSide) {
            // An extent of 16383 mm at 1 mm needs 16384 pixels; the pixel doubles to 2 mm, and the
            // resulting 8192.5 is cut to 8192.
            pixel *= longest / MaxRasterSide;
            width = std::min<double>((maximum.x() - minimum.x()) / pixel + 1.0, MaxRasterSide);
            height = std::min<double>((maximum.y() - minimum.y()) / pixel + 1.0, MaxRasterSide);
        }
        // NaN fails these comparisons, so an unknown extent or a zero pixel size leaves the
        // picture null.
        if (width >= 1.0 && height >= 1.0 && std::isfinite(pixel) && pixel > 0.0) {
            raster = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
            raster.fill(Qt::white);
            // Size and origin must be set before the loop, since rasterPixel() uses them.
            rasterPixelSize = pixel;
            rasterOrigin = minimum;
            const QList<LineSegment*>& list = viewParse->getLines();
            qCDebug(lcPreview) << "GCodeDrawer::prepareRaster"
                               << "lines count" << list.size();
            for (const LineSegment* segment : list) {
                // The length is NaN if any coordinate is. Where several moves end in one pixel,
                // the last in the list wins.
                if (std::isnan(segment->getEnd().length()))
                    continue;
                const QPointF at = rasterPixel(segment);
                setImagePixelColor(raster, at.x(), at.y(), getSegmentColor(segment).rgb());
            }
        }
    }

    lines.clear();
    points.clear();
    triangles.clear();
    deleteTexture();
    const QVector3D low = getMinimumExtremes();
    const QVector3D high = getMaximumExtremes();
    const QVector3D red(1.0f, 0.0f, 0.0f);
    // Two triangles that share the diagonal. Texture row 0 lies at the minimum Y, just as
    // rasterPixel() counts rows, so the picture needs no flip.
    const QList<DrawableVertex> corners{{{low.x(), low.y(), 0}, red, DrawableVertex::textured(0, 0)},
                                        {{high.x(), high.y(), 0}, red, DrawableVertex::textured(1, 1)},
                                        {{low.x(), high.y(), 0}, red, DrawableVertex::textured(0, 1)},
                                        {{low.x(), low.y(), 0}, red, DrawableVertex::textured(0, 0)},
                                        {{high.x(), low.y(), 0}, red, DrawableVertex::textured(1, 0)},
                                        {{high.x(), high.y(), 0}, red, DrawableVertex::textured(1, 1)}};
    if (!raster.isNull()) {
        uploadRasterTexture();
        triangles = corners;
    } else {
        // No picture: the diagonal and both sides of the extent in red.
        lines = corners;
        // The corners carry texture coordinates in this field, which must be replaced before they
        // are drawn as lines.
        for (DrawableVertex& vertex : lines)
            vertex.start = DrawableVertex::solid();
    }
    prepared = true;
    indexes.clear();
    return true;
}

// Repaints the pending pixels in the picture, then sends the whole picture to the existing
// texture. The vertices stay as they are, hence false.
bool GCodeDrawer::updateRaster()
{
    if (!raster.isNull()) {
        const QList<LineSegment*>& list = viewParse->getLines();
        for (const int index : std::as_const(indexes)) {
            if (index < 0 || index >= list.size())
                continue;
            const LineSegment* segment = list.at(index);
            const QPointF at = rasterPixel(segment);
            setImagePixelColor(raster, at.x(), at.y(), getSegmentColor(segment).rgb());
        }
        if (texture)
            texture->setData(QOpenGLTexture::RGB, QOpenGLTexture::UInt8, raster.constBits());
    }
    indexes.clear();
    return false;
}

// Divides by the pixel size, so it may be called only once a picture exists. With the origin at 5
// mm and 0.5 mm pixels, an end at 7 mm falls in column 4.
QPointF GCodeDrawer::rasterPixel(const LineSegment* segment) const
{
    const QVector3D end = segment->getEnd();
    return {(end.x() - rasterOrigin.x()) / rasterPixelSize, (end.y() - rasterOrigin.y()) / rasterPixelSize};
}

// Needs a current OpenGL context. Size, format and mip levels must be set before the storage is
// allocated, and the storage before the data is sent.
void GCodeDrawer::uploadRasterTexture()
{
    texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setSize(raster.width(), raster.height());
    texture->setFormat(QOpenGLTexture::RGB8_UNorm);
    texture->setMipLevels(1);
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Nearest);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->allocateStorage(QOpenGLTexture::RGB, QOpenGLTexture::UInt8);
    // Rows of the picture are 4-byte aligned, as the upload expects by default.
    texture->setData(QOpenGLTexture::RGB, QOpenGLTexture::UInt8, raster.constBits());
}

void GCodeDrawer::setImagePixelColor(QImage& image, double x, double y, QRgb rgb) const
{
    // Tested first because NaN would pass all the range comparisons below and reach the conversion
    // to int.
    if (std::isnan(x) || std::isnan(y)) {
        qCDebug(lcPreview) << "GCodeDrawer::setImagePixelColor"
                           << "Error updating pixel" << x << y;
        return;
    }
    // Rounding at the far edge must not write past the picture.
    if (x < 0.0 || y < 0.0 || x >= image.width() || y >= image.height())
        return;
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    // Going through scanLine() respects the row padding: 101 columns take 303 bytes, but the rows
    // are 304 apart.
    uchar* pixel = image.scanLine(row) + column * 3;
    pixel[0] = static_cast<uchar>(qRed(rgb));
    pixel[1] = static_cast<uchar>(qGreen(rgb));
    pixel[2] = static_cast<uchar>(qBlue(rgb));
}
