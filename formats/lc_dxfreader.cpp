// A DXF import: what a file must be to be read, the drawing made ready for it, and the drawing built from the records
// the reading hands over: layers, blocks, lines, arcs, circles, ellipses, polylines, splines and inserts.
#include "lc_dxfreader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "lc_formatslog.h"
#include "lc_nolength.h"
#include "rs_block.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"

namespace {

const char* const DxfVarDimStyle = "$DIMSTYLE";
constexpr int DxfDimStyleCode = 2;
// The layer every drawing has; a file's record of it merges into the drawing's own.
const char* const DxfLayerZero = "0";

constexpr double DxfAngleTolerance = 1e-10;
// Inserts repeat block contents; a few bytes of file can ask for billions of copies (arrays of arrays of
// nested blocks). An import whose inserts would place more than this many entities is refused.
constexpr double DxfMaxPlacedEntities = 2.0e6;
// Insert arrays are at most this many columns or rows (DXF stores them as 16-bit counts).
constexpr int DxfMaxInsertArray = 32767;

// POLYLINE flags: meshes carry no outline.
constexpr int DxfPolygonMeshFlag = 16;
constexpr int DxfPolyfaceMeshFlag = 64;
// LAYER flags (group 70).
constexpr int DxfLayerFrozenFlag = 1;
constexpr int DxfLayerLockedFlag = 4;

// A binary DXF opens with its own line, which a text DXF, whose first line is a group code, never has.
bool dxfIsBinary(const QString& path)
{
    static const QByteArray sentinel("AutoCAD Binary DXF\r\n\x1a", 21);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sentinel.size()) == sentinel;
}

LC_DxfValues::Outcome dxfReadFailed(LC_DxfValues::Error code, std::string reason)
{
    return {LC_FileResult::failed(LC_FileFailure::Other, std::move(reason)), code};
}

} // namespace

LC_DxfReader::LC_DxfReader(RS_Graphic& target)
    : graphic(&target),
      currentContainer(&target),
      discarded(std::make_unique<RS_EntityContainer>(nullptr, true)),
      entityLineType{std::string(), LC_DxfValues::nameToLineType(std::string())}
{}

LC_DxfReader::~LC_DxfReader() = default;

LC_DxfValues::Outcome LC_DxfReader::read(const std::string& path, RS2::FormatType type)
{
    if (type == RS2::FormatDWG) {
        return dxfReadFailed(LC_DxfValues::VersionError,
                             "DWG drawings cannot be read here: save the drawing as DXF and open that file");
    }
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || info.isDir()) {
        return dxfReadFailed(LC_DxfValues::OpenError, std::string());
    }
    if (dxfIsBinary(info.filePath())) {
        return dxfReadFailed(LC_DxfValues::VersionError,
                             "the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) "
                             "DXF and open that file");
    }
    graphic->addVariable(DxfVarDimStyle, std::string("Standard"), DxfDimStyleCode);
    LC_DxfRecorder::Outcome reading;
    try {
        reading = LC_DxfRecorder::read(path, [this](const LC_DxfRecorder::Event& e) { replay(e); });
    } catch (const std::exception& e) {
        qCWarning(lcFormats) << "reading" << info.filePath() << "stopped:" << e.what();
        return dxfReadFailed(LC_DxfValues::EntitiesError, std::string());
    }
    if (!reading.opened) {
        return dxfReadFailed(LC_DxfValues::OpenError, std::string());
    }
    finishPending();
    if (!reading.records.sawSection || !reading.records.sawEof) {
        // No section at all is no DXF; a section without the end marker is a file cut short.
        return dxfReadFailed(LC_DxfValues::SectionsError,
                             reading.records.sawSection ? "the DXF file ends before its end marker: it is incomplete"
                                                        : "the file holds no DXF section: it is not a DXF drawing");
    }
    if (!insertsWithinBounds()) {
        return dxfReadFailed(LC_DxfValues::EntitiesError,
                             "the drawing's block inserts would place more entities than can be held");
    }
    if (file.scaled()) {
        // The geometry is in millimetres now.
        graphic->addVariable(LC_DxfValues::VarUnits, static_cast<int>(RS2::Millimeter), LC_DxfValues::UnitsCode);
    }
    if (RS_Layer* current =
            graphic->findLayer(graphic->getVariableString(LC_DxfValues::VarCurrentLayer, DxfLayerZero))) {
        graphic->getLayerList()->activate(current, true);
    }
    graphic->updateInserts();
    // A file that gives nothing to draw is refused, as the SVG reader refuses one, naming what it held: opened, it
    // would put a blank canvas in place of the drawing.
    if (graphic->countDeep() == 0) {
        LC_DxfValues::Outcome refused{
            LC_FileResult::failed(LC_FileFailure::NothingToRead, LC_DxfImportNotes::NothingToDraw),
            LC_DxfValues::NoError};
        refused.result.notes = notes.text(*graphic, reading.records.paperEntities);
        return refused;
    }
    LC_DxfValues::Outcome outcome{LC_FileResult::done(), LC_DxfValues::NoError};
    outcome.result.notes = notes.text(*graphic, reading.records.paperEntities);
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    configs->activate(configs->first());
    graphic->activateLayer(graphic->getLayerList()->at(0));
    return outcome;
}

void LC_DxfReader::replay(const LC_DxfRecorder::Event& e)
{
    using Kind = LC_DxfRecorder::Event::Kind;
    attributes = e.attributes;
    record = e.record;
    switch (e.kind) {
    case Kind::Comment:
        file.scanComment(e.text);
        break;
    case Kind::VariableVector:
        graphic->addVariable(e.text, RS_Vector(e.vector[0], e.vector[1], e.vector[2]), e.code);
        break;
    case Kind::VariableString:
        setVariableString(e.text, e.value, e.code);
        break;
    case Kind::VariableInt:
        setVariableInt(e.text, e.number, e.code);
        break;
    case Kind::VariableDouble:
        graphic->addVariable(e.text, e.vector[0], e.code);
        break;
    case Kind::Layer:
        addLayer(std::get<DL_LayerData>(e.data));
        break;
    case Kind::Block:
        addBlock(std::get<DL_BlockData>(e.data));
        break;
    case Kind::EndBlock:
        endBlock();
        break;
    case Kind::Line:
        addLine(std::get<DL_LineData>(e.data));
        break;
    case Kind::Arc:
        addArc(std::get<DL_ArcData>(e.data));
        break;
    case Kind::Circle:
        addCircle(std::get<DL_CircleData>(e.data));
        break;
    case Kind::Ellipse:
        addEllipse(std::get<DL_EllipseData>(e.data));
        break;
    case Kind::Polyline:
        addPolyline(std::get<DL_PolylineData>(e.data));
        break;
    case Kind::Vertex:
        pending.addVertex(std::get<DL_VertexData>(e.data));
        break;
    case Kind::Spline:
        addSpline(std::get<DL_SplineData>(e.data));
        break;
    case Kind::ControlPoint:
        pending.addControlPoint(std::get<DL_ControlPointData>(e.data), file);
        break;
    case Kind::FitPoint:
        pending.addFitPoint(std::get<DL_FitPointData>(e.data), file);
        break;
    case Kind::Knot:
        pending.addKnot(std::get<DL_KnotData>(e.data));
        break;
    case Kind::Insert:
        addInsert(std::get<DL_InsertData>(e.data));
        break;
    case Kind::Skipped:
        finishPending();
        // A layout's entities are no part of the drawing.
        if (!inPaperSpace()) {
            noteSkipped(e.text);
        }
        break;
    case Kind::EndEntity:
    case Kind::EndSequence:
        finishPending();
        break;
    }
}

void LC_DxfReader::setVariableString(const std::string& key, const std::string& value, int code)
{
    // The texts read from here on decode otherwise: the layer looked up last may be named otherwise too.
    if (key == LC_DxfValues::VarVersion) {
        file.setVersion(value);
        entityLayer.layer = nullptr;
    } else if (key == LC_DxfValues::VarCodePage) {
        file.setCodePage(value);
        entityLayer.layer = nullptr;
    }
    // Names such as the current layer's are kept as the drawing's text, to match the names read.
    graphic->addVariable(key, file.text(value), code);
}

void LC_DxfReader::setVariableInt(const std::string& key, int value, int code)
{
    graphic->addVariable(key, value, code);
    if (key == LC_DxfValues::VarUnits) {
        file.setUnits(value);
    }
}

RS_Pen LC_DxfReader::attributesToPen() const
{
    RS_Pen pen;
    const int rgb = attributes.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : LC_DxfValues::numberToColor(std::abs(attributes.getColor())));
    pen.setWidth(LC_DxfValues::numberToWidth(LC_DxfValues::dxfWeightToNumber(attributes.getWidth())));
    pen.setLineType(LC_DxfValues::nameToLineType(attributes.getLinetype()));
    return pen;
}

void LC_DxfReader::addLayer(const DL_LayerData& data)
{
    finishPending();
    // A layer record may replace the layer "0" an entity before it was given.
    entityLayer.layer = nullptr;
    const bool construction = file.constructionAsNoPlot() ? !record.plot : record.construction;
    // A layer its author switched off (a negative colour) comes in hidden, as a frozen one does.
    const bool off = data.off || attributes.getColor() < 0;
    importLayer(file.text(data.name), attributesToPen(), data.flags | (off ? DxfLayerFrozenFlag : 0), record.plot,
                construction);
}

void LC_DxfReader::importLayer(const std::string& name, const RS_Pen& pen, int flags, bool plot, bool construction)
{
    if (name != DxfLayerZero && graphic->findLayer(name) != nullptr) {
        return;
    }
    auto layer = std::make_unique<RS_Layer>(name);
    layer->setPen(pen);
    layer->freeze((flags & DxfLayerFrozenFlag) != 0);
    layer->lock((flags & DxfLayerLockedFlag) != 0);
    layer->setPrint(plot);
    layer->setConstruction(construction);
    graphic->addLayer(layer.release());
    ensureEngraveConfig(2 * LC_DxfValues::layerNameToId(name));
}

void LC_DxfReader::ensureEngraveConfig(int id)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    if (configs->getLayerParam(id) != nullptr) {
        return;
    }
    auto config = std::make_unique<RS_EngraveConfig>(id);
    config->order = configs->count();
    config->name = LC_DxfValues::engraveConfigName(id);
    configs->add(config.release());
}

void LC_DxfReader::setEntityAttributes(RS_Entity* entity, const DL_Attributes& given)
{
    // Entities come in runs on one layer and one line type: their lookups by name are kept from the last entity.
    const std::string& layerName = given.getLayer();
    if (entityLayer.layer == nullptr || entityLayer.raw != layerName) {
        std::string name = file.text(layerName);
        if (name.empty()) {
            name = DxfLayerZero;
        }
        if (graphic->findLayer(name) == nullptr) {
            // A layer no LAYER record declared: the defaults of a fresh layer record (colour 7, solid).
            RS_Pen pen(LC_DxfValues::numberToColor(7), RS2::WidthDefault, RS2::SolidLine);
            importLayer(name, pen, 0, true, false);
        }
        entityLayer.raw = layerName;
        entityLayer.layer = graphic->findLayer(name);
        entityLayer.config = graphic->getEngraveLayerList()->getLayerParam(2 * LC_DxfValues::layerNameToId(name));
    }
    const std::string& lineTypeName = given.getLinetype();
    if (entityLineType.raw != lineTypeName) {
        entityLineType.raw = lineTypeName;
        entityLineType.type = LC_DxfValues::nameToLineType(lineTypeName);
    }
    entity->setLayer(entityLayer.layer);
    entity->setEngraveConfig(entityLayer.config);
    RS_Pen pen;
    const int rgb = given.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : LC_DxfValues::numberToColor(given.getColor()));
    pen.setLineType(entityLineType.type);
    pen.setWidth(LC_DxfValues::numberToWidth(LC_DxfValues::dxfWeightToNumber(given.getWidth())));
    entity->setPen(pen);
}

void LC_DxfReader::place(std::unique_ptr<RS_Entity> entity)
{
    if (LC_NoLength::of(*entity)) {
        noteSkipped(LC_DxfImportNotes::KindNoLength);
        return;
    }
    setEntityAttributes(entity.get(), attributes);
    entity->update();
    currentContainer->addEntity(entity.release());
}

void LC_DxfReader::addBlock(const DL_BlockData& data)
{
    finishPending();
    const std::string name = file.text(data.name);
    const std::string upper = LC_DxfValues::upper(name);
    currentBlock = nullptr;
    if (upper.rfind("*MODEL_SPACE", 0) == 0) {
        // The model space block holds what the drawing holds.
        currentContainer = graphic;
        return;
    }
    RS_Vector base;
    if (!LC_DxfRecordTrack::paperLayoutOf(upper).empty() || !file.point(data.bpx, data.bpy, base)) {
        // Paper-space layouts are sheets around the drawing, not parts of it.
        currentContainer = discarded.get();
        return;
    }
    auto block = std::make_unique<RS_Block>(graphic, RS_BlockData(name, base, false));
    RS_Block* listed = block.get();
    if (graphic->findBlock(name) != nullptr || !graphic->addBlock(block.release(), false)) {
        // A second definition of a listed name: the first one stands.
        currentContainer = discarded.get();
        return;
    }
    currentBlock = listed;
    currentContainer = listed;
}

void LC_DxfReader::endBlock()
{
    finishPending();
    currentBlock = nullptr;
    currentContainer = graphic;
}

LC_DxfExtrusion LC_DxfReader::recordExtrusion() const
{
    const double* n = record.extrusion;
    return LC_DxfExtrusion(n[0], n[1], n[2]);
}

void LC_DxfReader::addLine(const DL_LineData& data)
{
    finishPending();
    RS_Vector start;
    RS_Vector end;
    // A line's points are the world's: its extrusion only gives its thickness a direction.
    if (inPaperSpace() || !file.point(data.x1, data.y1, start) || !file.point(data.x2, data.y2, end)) {
        return;
    }
    place(std::make_unique<RS_Line>(currentContainer, RS_LineData(start, end)));
}

void LC_DxfReader::addArc(const DL_ArcData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !file.point(plane, data.cx, data.cy, data.cz, center) || !file.length(data.radius, r)
        || !std::isfinite(data.angle1) || !std::isfinite(data.angle2) || std::fabs(data.angle1) > 1e9
        || std::fabs(data.angle2) > 1e9) {
        return;
    }
    r = std::fabs(r);
    if (LC_NoLength::ofRadius(r)) {
        noteSkipped(LC_DxfImportNotes::KindNoLength);
        return;
    }
    // DXF arcs run counter-clockwise in their own plane from the start angle to the end angle; seen from above
    // a turned-over plane runs them the other way, which its axes carry.
    const double start = RS_Math::deg2rad(data.angle1);
    double end = RS_Math::deg2rad(data.angle2);
    if (end <= start + DxfAngleTolerance) {
        end += RS_Const::TwoPi;
    }
    // The arc stays a curve, as a circle does: an elliptic arc of ratio 1 that every job, edit and file takes, and
    // that an insert's scales keep exact.
    const RS_Vector u = plane.directionToDrawing(r, 0.0);
    const RS_Vector v = plane.directionToDrawing(0.0, r);
    RS_EllipseData d;
    if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, start, end, d)) {
        placeCurve(center, u, v, start, end);
        return;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void LC_DxfReader::addCircle(const DL_CircleData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !file.point(plane, data.cx, data.cy, data.cz, center) || !file.length(data.radius, r)) {
        return;
    }
    r = std::fabs(r);
    if (LC_NoLength::ofRadius(r)) {
        noteSkipped(LC_DxfImportNotes::KindNoLength);
        return;
    }
    RS_EllipseData d;
    d.center = center;
    d.majorP = RS_Vector(0.0, r);
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    if (!plane.flat()) {
        // A circle in a tilted plane is an ellipse seen from above.
        const RS_Vector u = plane.directionToDrawing(r, 0.0);
        const RS_Vector v = plane.directionToDrawing(0.0, r);
        if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, 0.0, RS_Const::TwoPi, d)) {
            placeCurve(center, u, v, 0.0, RS_Const::TwoPi);
            return;
        }
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void LC_DxfReader::addEllipse(const DL_EllipseData& data)
{
    finishPending();
    RS_Vector center;
    RS_Vector major;
    if (inPaperSpace() || !file.point(data.cx, data.cy, center) || !file.point(data.mx, data.my, major)
        || !std::isfinite(data.mz) || !std::isfinite(data.ratio) || !(data.ratio > 0.0) || !std::isfinite(data.angle1)
        || !std::isfinite(data.angle2)) {
        return;
    }
    // The centre and major axis are the world's; the normal decides on which side the minor axis lies, so which
    // way the parameter turns.
    const LC_DxfExtrusion plane = recordExtrusion();
    // Of no length only when its major axis is; one in a tilted plane seen edge on from above is a line, which its
    // outline's own check judges.
    if (LC_NoLength::ofRadius(std::hypot(major.magnitude(), data.mz * file.unitFactor()))
        || (plane.flat() && LC_NoLength::ofRadius(major.magnitude()))) {
        noteSkipped(LC_DxfImportNotes::KindNoLength);
        return;
    }
    const bool whole =
        std::fabs(data.angle1) < DxfAngleTolerance && std::fabs(data.angle2 - RS_Const::TwoPi) < DxfAngleTolerance;
    RS_EllipseData d;
    d.center = center;
    d.majorP = major;
    d.ratio = data.ratio;
    d.angle1 = data.angle1;
    d.angle2 = data.angle2;
    d.reversed = false;
    if (plane.mirrored()) {
        d.angle1 = -data.angle2;
        d.angle2 = -data.angle1;
    } else if (!plane.flat()) {
        const double mz = data.mz * file.unitFactor();
        const RS_Vector minor(plane.normal(1) * mz - plane.normal(2) * major.y,
                              plane.normal(2) * major.x - plane.normal(0) * mz);
        double a2 = data.angle2;
        while (a2 <= data.angle1) {
            a2 += RS_Const::TwoPi;
        }
        if (!LC_DxfExtrusion::conjugateEllipse(center, major, minor * data.ratio, data.angle1, a2, d)) {
            placeCurve(center, major, minor * data.ratio, data.angle1, a2);
            return;
        }
    }
    if (whole) {
        d.angle1 = 0.0;
        d.angle2 = 0.0;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void LC_DxfReader::placeCurve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2)
{
    const LC_DxfPendingShape::Outline curve = LC_DxfPendingShape::curve(center, u, v, a1, a2);
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get(), attributes);
    polyline->appendVertexs(curve.vertices);
    placeOutline(std::move(polyline), curve.stray);
}

void LC_DxfReader::addPolyline(const DL_PolylineData& data)
{
    finishPending();
    const bool lightweight = record.type == "LWPOLYLINE";
    if (inPaperSpace()) {
        return;
    }
    if (!lightweight && (data.flags & (DxfPolygonMeshFlag | DxfPolyfaceMeshFlag)) != 0) {
        // Meshes are surfaces; their vertices are swallowed.
        noteSkipped(LC_DxfImportNotes::KindMesh);
        return;
    }
    pending.startPolyline(data, lightweight, recordExtrusion(), attributes);
}

void LC_DxfReader::addSpline(const DL_SplineData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    pending.startSpline(data, record.startTangent, record.endTangent, attributes);
}

void LC_DxfReader::finishPending()
{
    const LC_DxfPendingShape shape = std::move(pending);
    pending = LC_DxfPendingShape();
    if (shape.kind() == LC_DxfPendingShape::Kind::Polyline) {
        if (!shape.isShape()) {
            // A lightweight polyline without vertices.
            noteSkipped(LC_DxfImportNotes::KindNoLength);
            return;
        }
        const LC_DxfPendingShape::Outline outline = shape.polyline(file);
        auto polyline = std::make_unique<RS_Polyline>(
            currentContainer, RS_PolylineData(RS_Vector(false), RS_Vector(false), outline.closed));
        setEntityAttributes(polyline.get(), shape.attributes());
        if (!outline.vertices.empty()) {
            polyline->appendVertexs(outline.vertices);
        }
        placeOutline(std::move(polyline), outline.stray);
    } else if (shape.kind() == LC_DxfPendingShape::Kind::Spline) {
        const LC_DxfPendingShape::Outline outline = shape.spline();
        if (outline.leftOutAs != nullptr) {
            noteSkipped(outline.leftOutAs);
            return;
        }
        auto polyline = std::make_unique<RS_Polyline>(currentContainer);
        setEntityAttributes(polyline.get(), shape.attributes());
        for (const auto& vertex : outline.vertices) {
            polyline->addVertex(vertex.first, vertex.second);
        }
        polyline->setClosed(outline.closed);
        polyline->endPolyline();
        placeOutline(std::move(polyline), outline.stray);
    }
}

void LC_DxfReader::placeOutline(std::unique_ptr<RS_Polyline> polyline, double stray)
{
    if (LC_NoLength::of(*polyline)) {
        noteSkipped(LC_DxfImportNotes::KindNoLength);
        return;
    }
    noteStray(stray);
    currentContainer->addEntity(polyline.release());
}

void LC_DxfReader::addInsert(const DL_InsertData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    const LC_DxfExtrusion plane = recordExtrusion();
    if (!plane.flat()) {
        // An insert's turn and scales cannot hold a block seen slanted from above.
        noteSkipped(LC_DxfImportNotes::KindTiltedInsert);
        return;
    }
    RS_Vector at;
    RS_Vector spacing;
    if (!file.point(plane, data.ipx, data.ipy, data.ipz, at) || !file.point(data.colSp, data.rowSp, spacing)
        || !std::isfinite(data.sx) || !std::isfinite(data.sy) || !std::isfinite(data.angle)) {
        return;
    }
    double sx = data.sx;
    double angle = data.angle;
    if (plane.mirrored()) {
        // Mirrored in x: the turn runs the other way and the block's x, with the columns, points back.
        sx = -sx;
        angle = -angle;
        spacing.x = -spacing.x;
    }
    const int cols = std::clamp(data.cols, 1, DxfMaxInsertArray);
    const int rows = std::clamp(data.rows, 1, DxfMaxInsertArray);
    RS_InsertData d(file.text(data.name), at, RS_Vector(sx, data.sy), RS_Math::deg2rad(angle), cols, rows, spacing,
                    nullptr, RS2::NoUpdate);
    auto insert = std::make_unique<RS_Insert>(currentContainer, d);
    setEntityAttributes(insert.get(), attributes);
    // Built once every block is known (a block may be defined after an insert that uses it).
    currentContainer->addEntity(insert.release());
}

bool LC_DxfReader::insertsWithinBounds() const
{
    // Entities that one placement of a block puts down, with nested inserts counted through.
    std::unordered_map<const RS_Block*, double> placed;
    std::vector<const RS_Block*> visiting;
    std::function<double(const RS_EntityContainer&)> sizeOf;
    auto blockSize = [&](const std::string& name) -> double {
        const RS_Block* block = graphic->findBlock(name);
        if (block == nullptr || std::find(visiting.begin(), visiting.end(), block) != visiting.end()) {
            return 0.0;
        }
        const auto known = placed.find(block);
        if (known != placed.end()) {
            return known->second;
        }
        visiting.push_back(block);
        const double size = sizeOf(*block);
        visiting.pop_back();
        placed.emplace(block, size);
        return size;
    };
    sizeOf = [&](const RS_EntityContainer& container) -> double {
        double total = 0.0;
        for (const RS_Entity* e : container) {
            if (e == nullptr) {
                continue;
            }
            if (e->rtti() == RS2::EntityInsert) {
                const auto* insert = static_cast<const RS_Insert*>(e);
                total += static_cast<double>(insert->getCols()) * insert->getRows() * blockSize(insert->getName());
            } else {
                total += 1.0;
            }
            if (total > DxfMaxPlacedEntities) {
                return total;
            }
        }
        return total;
    };
    return sizeOf(*graphic) <= DxfMaxPlacedEntities;
}

void LC_DxfReader::noteSkipped(const std::string& kind)
{
    // A block's second definition, and a layout's own block, are never placed.
    if (currentContainer != discarded.get()) {
        notes.skipped(currentBlock, kind);
    }
}

void LC_DxfReader::noteStray(double stray)
{
    if (currentContainer != discarded.get()) {
        notes.stray(currentBlock, stray);
    }
}
