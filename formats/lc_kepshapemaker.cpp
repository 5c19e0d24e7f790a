// Project file reader's shapes: each shape object made into its entity, its curves flattened and counted.
#include "lc_kepshapemaker.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lc_formatslog.h"
#include "lc_kepbase64.h"
#include "lc_kepformat.h"
#include "lc_kepjsonitem.h"
#include "lc_keppathtext.h"
#include "lc_savefile.h"
#include "rs_bezier.h"
#include "rs_ellipse.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {

// Estimated pieces of a path's unflattened curves after which they are flattened and counted at once.
constexpr std::size_t FlattenedPiecesCheckStep = 100000;

// A generous guess at the line pieces a Bezier segment flattens into, from the extent of its control points
// (about 100 times the square root of the extent in millimetres).
std::size_t kepEstimatedPieces(RS_Entity* segment)
{
    if (segment == nullptr || segment->rtti() != RS2::EntityBezier) {
        return 1;
    }
    const auto& points = static_cast<RS_Bezier*>(segment)->getControlPoints();
    if (points.empty()) {
        return 1;
    }
    RS_Vector low = points.front();
    RS_Vector high = points.front();
    for (const RS_Vector& p : points) {
        low = RS_Vector::minimum(low, p);
        high = RS_Vector::maximum(high, p);
    }
    const double extent = std::max(high.x - low.x, high.y - low.y);
    return 1 + static_cast<std::size_t>(100.0 * std::sqrt(std::max(extent, 0.0)));
}

// Line pieces of a flattened path.
std::size_t kepFlattenedPieces(RS_Polybezier& path)
{
    std::size_t pieces = 0;
    for (RS_Entity* segment : path) {
        if (segment != nullptr && segment->rtti() == RS2::EntityBezier) {
            pieces += static_cast<RS_Bezier*>(segment)->count();
        }
    }
    return pieces;
}

} // namespace

LC_KepShapeMaker::LC_KepShapeMaker(RS_Graphic& drawing, std::string pictureFolder, std::size_t pieceLimit)
    : graphic(&drawing), pictureDir(std::move(pictureFolder)), limit(pieceLimit)
{}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::make(const LC_KepJsonItem& item, RS_EntityContainer& contours,
                                                  bool& decodeAside)
{
    decodeAside = false;
    const char* type = item.textOf(LC_KepFormat::KeyType);
    if (type == nullptr) {
        return nullptr;
    }
    const std::string_view kind = type;
    if (kind == LC_KepFormat::TypeLine) {
        return makeLine(item);
    }
    if (kind == LC_KepFormat::TypePolyline) {
        return makePolyline(item);
    }
    if (kind == LC_KepFormat::TypePolybezier) {
        return makePolybezier(item, &contours);
    }
    if (kind == LC_KepFormat::TypeEllipse) {
        return makeEllipse(item);
    }
    if (kind == LC_KepFormat::TypeBitmap) {
        return makeImage(item, decodeAside);
    }
    // "BEZIER" and unknown types are not read.
    return nullptr;
}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::makeLine(const LC_KepJsonItem& item) const
{
    RS_Vector start;
    RS_Vector end;
    if (!item.point(start) || !item.member(LC_KepFormat::KeyEndPoint).point(end)) {
        qCWarning(lcFormats) << "line without its points skipped";
        return nullptr;
    }
    auto line = std::make_unique<RS_Line>(graphic, RS_LineData(start, end));
    line->update();
    return line;
}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::makePolyline(const LC_KepJsonItem& item) const
{
    auto polyline = std::make_unique<RS_Polyline>(graphic);
    if (const char* text = item.textOf(LC_KepFormat::KeyPath)) {
        // The bulges count only when there is one for each segment of the path; otherwise its arcs are lost, not
        // given to the wrong segments.
        std::vector<double> bulges;
        item.member(LC_KepFormat::KeyBulges).forEachEntry([&bulges](const LC_KepJsonItem& bulge) {
            bulges.push_back(bulge.isNumber() && std::isfinite(bulge.number()) ? bulge.number() : 0.0);
            return true;
        });
        if (!bulges.empty()) {
            std::size_t vertices = 0;
            LC_KepPathText::Reader counter(text);
            while (!counter.atEnd()) {
                const char c = counter.next();
                RS_Vector p;
                vertices += (c == 'M' || c == 'L') && counter.readPoint(p) ? 1 : 0;
            }
            if (bulges.size() + 1 != vertices) {
                qCWarning(lcFormats) << "polyline whose bulges do not match its segments read straight";
                bulges.clear();
            }
        }
        LC_KepPathText::Reader reader(text);
        std::size_t vertex = 0;
        while (!reader.atEnd()) {
            const char c = reader.next();
            RS_Vector p;
            if (c == 'M' || c == 'L') {
                if (reader.readPoint(p)) {
                    // The bulge given with a vertex shapes the segment that leaves it.
                    polyline->addVertex(p, vertex < bulges.size() ? bulges[vertex] : 0.0, false);
                    ++vertex;
                }
            } else if (c == 'Z') {
                polyline->setClosed(true);
                polyline->endPolyline();
            }
        }
    }
    polyline->update();
    return polyline;
}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::makePolybezier(const LC_KepJsonItem& item, RS_EntityContainer* parent)
{
    const char* text = item.textOf(LC_KepFormat::KeyPath);
    if (text == nullptr) {
        qCWarning(lcFormats) << "path without its path text skipped";
        return nullptr;
    }
    // A move hands the contour before it to the parent.
    auto path = std::make_unique<RS_Polybezier>(parent);
    LC_KepPathText::Reader reader(text);
    // Segments from pendingFrom on are not flattened yet; their pieces are only estimated.
    std::size_t pendingFrom = 0;
    std::size_t pendingEstimate = 0;
    // Pieces of this path's segments flattened and counted while reading.
    std::size_t countedEarly = 0;
    while (!reader.atEnd() && flattened <= limit) {
        const char c = reader.next();
        if (c == 'M' && pendingFrom < path->count()) {
            // A move hands the contour so far to the drawing: it goes there flattened and counted.
            flattened += flattenSegments(*path, pendingFrom);
            pendingFrom = path->count();
            pendingEstimate = 0;
        }
        const std::size_t segmentsBefore = path->count();
        RS_Vector p1;
        RS_Vector p2;
        RS_Vector p3;
        switch (c) {
        case 'M':
            if (reader.readPoint(p1)) {
                path->moveTo(p1);
            }
            break;
        case 'L':
            if (reader.readPoint(p1)) {
                path->lineTo(p1);
            }
            break;
        case 'Q':
            if (reader.readPoint(p1) && reader.readPoint(p2)) {
                path->quadTo(p1, p2);
            }
            break;
        case 'C':
            if (reader.readPoint(p1) && reader.readPoint(p2) && reader.readPoint(p3)) {
                path->cubicTo(p1, p2, p3);
            }
            break;
        case 'Z':
            path->setClosed(true);
            path->closePath();
            break;
        default:
            break;
        }
        if (path->count() < segmentsBefore) {
            pendingFrom = 0;
            pendingEstimate = 0;
            countedEarly = 0;
            continue;
        }
        for (std::size_t i = segmentsBefore; i < path->count(); ++i) {
            pendingEstimate += kepEstimatedPieces(path->entityAt(static_cast<int>(i)));
        }
        // Only a path of very large or very many curves is flattened as it is read, so that it cannot take
        // the memory before it is counted; every other path is flattened once, below.
        if (pendingEstimate > FlattenedPiecesCheckStep) {
            const std::size_t pieces = flattenSegments(*path, pendingFrom);
            flattened += pieces;
            countedEarly += pieces;
            pendingFrom = path->count();
            pendingEstimate = 0;
        }
    }
    if (flattened > limit) {
        return nullptr;
    }
    path->update();
    const std::size_t pieces = kepFlattenedPieces(*path);
    flattened += pieces - std::min(countedEarly, pieces);
    if (flattened > limit) {
        return nullptr;
    }
    return path;
}

std::size_t LC_KepShapeMaker::flattenSegments(RS_Polybezier& path, std::size_t from)
{
    std::size_t pieces = 0;
    for (std::size_t i = from; i < path.count(); ++i) {
        RS_Entity* segment = path.entityAt(static_cast<int>(i));
        if (segment != nullptr && segment->rtti() == RS2::EntityBezier) {
            segment->update();
            pieces += static_cast<RS_Bezier*>(segment)->count();
        }
    }
    return pieces;
}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::makeEllipse(const LC_KepJsonItem& item) const
{
    RS_EllipseData data;
    const LC_KepJsonItem reversed = item.member(LC_KepFormat::KeyReversed);
    if (!item.member(LC_KepFormat::KeyCenter).point(data.center)
        || !item.member(LC_KepFormat::KeyMajorP).point(data.majorP)
        || !item.coordinateOf(LC_KepFormat::KeyRatio, data.ratio)
        || !item.coordinateOf(LC_KepFormat::KeyAngle1, data.angle1)
        || !item.coordinateOf(LC_KepFormat::KeyAngle2, data.angle2) || !reversed.exists()) {
        qCWarning(lcFormats) << "ellipse without its geometry skipped";
        return nullptr;
    }
    data.reversed = reversed.flag();
    const double major = data.majorP.magnitude();
    if (!(major > 0.0) || !(data.ratio > 0.0) || major * data.ratio > LC_KepFormat::MaxCoordinate) {
        qCWarning(lcFormats) << "ellipse without extent skipped";
        return nullptr;
    }
    auto ellipse = std::make_unique<RS_Ellipse>(graphic, data);
    ellipse->update();
    return ellipse;
}

std::unique_ptr<RS_Entity> LC_KepShapeMaker::makeImage(const LC_KepJsonItem& item, bool& decodeAside) const
{
    decodeAside = false;
    const char* url = item.textOf(LC_KepFormat::KeyBase64);
    RS_ImageData data;
    double width = 0.0;
    double height = 0.0;
    std::array<double, 6> m{};
    // The first six entries, all finite numbers within the coordinate range; more may follow.
    std::size_t taken = 0;
    bool matrixOk = true;
    item.member(LC_KepFormat::KeyMatrix).forEachEntry([&](const LC_KepJsonItem& number) {
        if (!number.isNumber() || !std::isfinite(number.number())
            || std::fabs(number.number()) > LC_KepFormat::MaxCoordinate) {
            matrixOk = false;
            return false;
        }
        m[taken++] = number.number();
        return taken < m.size();
    });
    matrixOk = matrixOk && taken == m.size();
    if (url == nullptr || !item.member(LC_KepFormat::KeyInsertionPoint).point(data.insertionPoint)
        || !item.member(LC_KepFormat::KeyUVector).point(data.uVector)
        || !item.member(LC_KepFormat::KeyVVector).point(data.vVector)
        || !item.coordinateOf(LC_KepFormat::KeyOriginWidth, width)
        || !item.coordinateOf(LC_KepFormat::KeyOriginHeight, height) || !matrixOk) {
        qCWarning(lcFormats) << "picture without its placement skipped";
        return nullptr;
    }
    // The payload is decoded where it lies: the decoder passes over the commas and anything else outside base64.
    const std::string_view text = url;
    const auto comma = text.find(',');
    const std::string_view header = text.substr(0, comma);
    const std::string_view payload = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const QByteArray digest = LC_KepBase64::md5Hex(payload);
    const std::string cachePath = pictureDir + "/" + digest.toStdString() + "." + LC_KepFormat::suffixOfHeader(header);
    const QString qCachePath = QString::fromStdString(cachePath);
    if (!QFileInfo::exists(qCachePath)) {
        QDir().mkpath(QString::fromStdString(pictureDir));
        // Equal pictures share one file; a half-written one must never sit under a content name.
        const QByteArray bytes = LC_KepBase64::bytes(payload);
        const LC_SaveFileResult saved = LC_SaveFile::write(qCachePath, bytes);
        if (!saved.written()) {
            qCWarning(lcFormats) << "picture skipped: cannot write" << qCachePath << saved.reason;
            return nullptr;
        }
    }
    data.size = RS_Vector(width, height);
    data.file = cachePath;
    data.sourceFile = cachePath;
    data.matrix = RS_Matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    auto image = std::make_unique<RS_Image>(graphic, data);
    // The cache file never changes under its name: the picture's size comes from its header now, and the picture
    // decodes aside later.
    decodeAside = image->sizeFromHeader();
    return image;
}
