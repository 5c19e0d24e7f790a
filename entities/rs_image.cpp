// Image entity: keeps the picture, its placement matrix and the outline children in step.
#include "rs_image.h"

#include <chrono>
#include <cmath>
#include <utility>

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainterPath>
#include <QString>
#include <QThreadPool>
#include <QtEndian>

#include "lc_rect.h"
#include "lc_sharedpicturescope.h"
#include "rs_applicationservices.h"
#include "rs_constants.h"
#include "rs_graphicview.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_painter.h"


namespace {
// A picture not there yet shows as a light grey box, as loading pictures do on most screens; it stands out on the
// white page.
constexpr QRgb PlaceholderGrey = 0xFFD8D8D8;

// A PNG whose chunk claims more bytes than the file holds is damaged. The PNG decoder first allocates and clears
// the claimed size (up to 2 GB) and only then finds the end: seconds and gigabytes for a few bytes of picture. A
// final chunk lacking only its check sum is left to the decoder, which accepts it.
bool pngChunkRunsPastEnd(const QString& path)
{
    // The length is given so that all eight bytes are compared, as the read in the test below asks
    // for that same number.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    constexpr qint64 ChunkHead = 8; // length, type
    QFile png(path);
    // Unbuffered: only the chunk heads are read, a few bytes each, not the data between them.
    if (!png.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || png.read(signature.size()) != signature) {
        // A file that cannot be opened, or one of another format, is not judged here:
        // readPicture() then hands it to QImage, which gives a null picture when it cannot read
        // it.
        return false;
    }
    const qint64 end = png.size();
    // A chunk is an 8-byte head, its data and a 4-byte check sum. In a file of 100 bytes a first
    // chunk at 8 that claims 13 bytes ends its data at 29, and the next head is sought at 33.
    // Fewer than 8 bytes left over end the walk without a verdict of damage.
    for (qint64 at = signature.size(); at + ChunkHead <= end;) {
        if (!png.seek(at)) {
            return false;
        }
        const QByteArray head = png.read(ChunkHead);
        if (head.size() < ChunkHead) {
            return false;
        }
        // The claimed length has 32 bits; widening it to 64 keeps the sums below from wrapping, so
        // a huge claim cannot look small or send the walk backwards.
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        // The check sum is left out of this sum. In a file of 100 bytes a chunk at 33 may claim 59
        // bytes (33 + 8 + 59 = 100), while 60 runs past the end.
        if (at + ChunkHead + length > end) {
            return true;
        }
        // The end chunk stops the walk, so bytes that follow it in the file are not taken for
        // chunks.
        if (head.mid(4) == "IEND") {
            return false;
        }
        at += ChunkHead + length + 4;
    }
    return false;
}

// Every decode of a drawing's picture goes through here (pictures the user picks to insert or trace are read where
// they are picked).
QImage readPicture(const QString& path) { return pngChunkRunsPastEnd(path) ? QImage() : QImage(path); }
} // namespace

RS_ImageData::RS_ImageData(std::int32_t handleValue, const RS_Vector& insertion, const RS_Vector& u, const RS_Vector& v,
                           const RS_Vector& pixelSize, const std::string& fileName, std::int32_t brightnessValue,
                           std::int32_t contrastValue, std::int32_t fadeValue)
    : handle(handleValue),
      insertionPoint(insertion),
      uVector(u),
      vVector(v),
      size(pixelSize),
      file(fileName),
      brightness(brightnessValue),
      contrast(contrastValue),
      fade(fadeValue)
{
    // The matrix and sourceFile are no parameters: the matrix starts from its reset state and
    // sourceFile empty. A caller that holds them assigns them afterwards, as getData() does.
    matrix.reset();
}

// Takes over the record without touching the file. There is no picture and no outline child until
// update() or one of the background steps has run, yet getCorners() already answers from the size
// given in the record.
RS_Image::RS_Image(RS_EntityContainer* parentContainer, const RS_ImageData& d)
    : RS_EntityContainer(parentContainer, true),
      handle(d.handle),
      insertionPoint(d.insertionPoint),
      uVector(d.uVector),
      vVector(d.vVector),
      size(d.size),
      file(d.file),
      sourceFile(d.sourceFile),
      brightness(d.brightness),
      contrast(d.contrast),
      fade(d.fade),
      matrix(d.matrix)
{}

RS_Image::RS_Image(const RS_Image& other) : RS_EntityContainer(other.getParent(), true)
{
    copyRecord(other);
    if (other.picture) {
        // QImage shares its pixels between copies until one of them is written to, so this costs
        // little even for a large picture.
        picture = std::make_unique<QImage>(*other.picture);
    }
    // Both images now refer to the same running decode. Each takes the result over for itself at
    // its first use, and the file is decoded once.
    decoding = other.decoding;
    paintWhileDecoding = other.paintWhileDecoding;
    engraveConfig = other.engraveConfig;
}

RS_Image::RS_Image(RS_Image&& other) noexcept : RS_EntityContainer(other.getParent(), true)
{
    // The record is copied whole first; the strings are then moved over their copies. The source
    // keeps its numbers and placement but gives up its picture and any decode under way.
    copyRecord(other);
    file = std::move(other.file);
    sourceFile = std::move(other.sourceFile);
    picture = std::move(other.picture);
    decoding = std::move(other.decoding);
    paintWhileDecoding = other.paintWhileDecoding;
    engraveConfig = other.engraveConfig;
}

RS_Image& RS_Image::operator=(const RS_Image& other)
{
    // Assignment keeps this entity's own parent and outline children. The children still show the
    // old record until update() rebuilds them.
    if (this != &other) {
        copyRecord(other);
        picture = other.picture ? std::make_unique<QImage>(*other.picture) : nullptr;
        decoding = other.decoding;
        paintWhileDecoding = other.paintWhileDecoding;
    }
    return *this;
}

RS_Image& RS_Image::operator=(RS_Image&& other) noexcept
{
    // Moving the strings onto themselves would leave them in an unspecified state, so
    // self-assignment must stop here.
    if (this != &other) {
        copyRecord(other);
        file = std::move(other.file);
        sourceFile = std::move(other.sourceFile);
        picture = std::move(other.picture);
        decoding = std::move(other.decoding);
        paintWhileDecoding = other.paintWhileDecoding;
    }
    return *this;
}

RS_Image::~RS_Image() = default;

void RS_Image::copyRecord(const RS_Image& other)
{
    handle = other.handle;
    insertionPoint = other.insertionPoint;
    uVector = other.uVector;
    vVector = other.vVector;
    size = other.size;
    file = other.file;
    sourceFile = other.sourceFile;
    brightness = other.brightness;
    contrast = other.contrast;
    fade = other.fade;
    matrix = other.matrix;
}

RS_Entity* RS_Image::clone() const
{
    // The copy starts without outline children, so each branch below has to bring it to
    // outlineFor(), directly or by way of update().
    auto* copy = new RS_Image(*this);
    copy->handle = handle;
    copy->initId();
    // Outside a shared picture scope the clone reads its file anew. Inside one it keeps the
    // picture, or the running decode, that it shares with the source and just builds its outline,
    // which spares a decode for each clone. With neither of them there is nothing to share, and
    // the file is read after all.
    if (!LC_SharedPictureScope::active()) {
        copy->update();
    } else if (copy->picture) {
        copy->outlineFor(copy->picture->width(), copy->picture->height());
    } else if (copy->decoding.valid()) {
        // Sized from the file's header, as the source is.
        copy->outlineFor(static_cast<int>(size.x), static_cast<int>(size.y));
    } else {
        copy->update();
    }
    return copy;
}

RS_ImageData RS_Image::getData() const
{
    RS_ImageData d(handle, insertionPoint, uVector, vVector, size, file, brightness, contrast, fade);
    d.sourceFile = sourceFile;
    d.matrix = matrix;
    return d;
}

void RS_Image::update()
{
    // The file is read into a local first, so that a failure returns with the old picture, size
    // and outline still matching each other.
    auto loaded = std::make_unique<QImage>(readPicture(QString::fromStdString(file)));
    if (loaded->isNull()) {
        return;
    }
    picture = std::move(loaded);
    // A decode still under way is forgotten here; otherwise takeDecoded() would later put its
    // older result over the picture just loaded.
    decoding = {};
    outlineFor(picture->width(), picture->height());
}

void RS_Image::outlineFor(int width, int height)
{
    // The size must be set before the corners are asked for, as getCorners() reads it. A 200 by
    // 100 picture at (5, 5) with steps of 0.1 gets the corners (5, 5), (25, 5), (25, 15) and (5,
    // 15), joined by four lines, the last one back to the first corner.
    size = RS_Vector(width, height, 0.0);
    calculateBorders();
    clear();
    const RS_VectorSolutions corners = getCorners();
    for (int i = 0; i < 4; ++i) {
        addEntity(new RS_Line(this, RS_LineData(corners.get(i), corners.get((i + 1) % 4), GeneralLine)));
    }
    bordersFromOutline();
}

void RS_Image::updateInBackground()
{
    // On false, update() has already tried to load the picture, and a second decode would repeat
    // that work.
    if (sizeFromHeader()) {
        decodeInBackground();
    }
}

bool RS_Image::sizeFromHeader()
{
    // This reads the header without decoding the pixels. A picture that is damaged further on can
    // therefore still get its size and outline here and fail later in readPicture().
    const QSize header = QImageReader(QString::fromStdString(file)).size();
    if (!header.isValid()) {
        update(); // a format that tells its size only by decoding, or no picture
        return false;
    }
    outlineFor(header.width(), header.height());
    return true;
}

void RS_Image::decodeInBackground(PaintWhileDecoding painting)
{
    const QString path = QString::fromStdString(file);
    // The promise sits behind a shared pointer because the pool takes a copyable function and a
    // promise can only be moved.
    auto decoded = std::make_shared<std::promise<QImage>>();
    decoding = decoded->get_future().share();
    paintWhileDecoding = painting;
    const bool repaintWhenDone = painting == PaintWhileDecoding::Placeholder;
    // The task captures the path and the promise by value and nothing of this image, so the image
    // may be moved or deleted while the decode runs.
    decodingPool().start([decoded, path, repaintWhenDone] {
        QImage read;
        try {
            read = readPicture(path);
        } catch (...) {
            // No memory for the picture: it stays undecoded, as an unreadable file would.
        }
        // The value is set on the failing path too, with a null picture: a promise destroyed
        // without one would make get() throw in takeDecoded(). It is set before the repaint is
        // requested, so the repaint finds the picture ready.
        decoded->set_value(std::move(read));
        // The request names no entity: the image may have been deleted meanwhile.
        QCoreApplication* app = QCoreApplication::instance();
        if (repaintWhenDone && app != nullptr) {
            // The call is queued to the application object and so runs on that object's thread,
            // not on the pool's.
            QMetaObject::invokeMethod(
                app, [] { RS_ApplicationServices::current()->requestAppWinPictureArrived(); }, Qt::QueuedConnection);
        }
    });
}

QThreadPool& RS_Image::decodingPool()
{
    // Built at first use and shared by all images; its destructor waits for decodes that are still
    // running.
    static QThreadPool pool;
    return pool;
}

bool RS_Image::isDecoding() const
{
    // Waiting for zero seconds merely asks for the state. The validity test must come first, as a
    // future without a shared state may not be waited on.
    return decoding.valid() && decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void RS_Image::takeDecoded() const
{
    if (!decoding.valid()) {
        return;
    }
    // Waits until the decode has finished. The result is copied out before the future is dropped,
    // because get() returns a reference into the shared state, which may go away with the last
    // future. Other images that share the decode can still take it.
    QImage decoded = decoding.get();
    decoding = {};
    if (!decoded.isNull()) {
        picture = std::make_unique<QImage>(std::move(decoded));
    }
}

QImage* RS_Image::getOriginalImage() const
{
    // May block until a running decode ends. The pointer returned stays owned by this image and is
    // void once the picture is replaced, for instance by update() or an assignment.
    takeDecoded();
    return picture.get();
}

void RS_Image::setInsertionPoint(const RS_Vector& p)
{
    insertionPoint = p;
    // Just the record and the borders follow the new point here; the outline children are rebuilt
    // from it by the next update().
    calculateBorders();
}

void RS_Image::updateData(const RS_Vector& newSize, const RS_Vector& newUVector, const RS_Vector& newVVector)
{
    size = newSize;
    uVector = newUVector;
    vVector = newVVector;
    // If the file can be read, its own pixel size replaces newSize. If it cannot, newSize stands,
    // and the borders are worked out below from the new record.
    update();
    calculateBorders();
}

RS_VectorSolutions RS_Image::getCorners() const
{
    // The size is rounded to whole pixels. At (10, 20) with steps of 0.5 a 40 by 20 picture has
    // the corners (10, 20), (30, 20), (30, 30) and (10, 30). Corner 2 is reached from corner 3, so
    // the four form a parallelogram for turned pictures too.
    const double w = static_cast<double>(RS_Math::round(size.x));
    const double h = static_cast<double>(RS_Math::round(size.y));
    const RS_Vector c0 = insertionPoint;
    const RS_Vector c1 = insertionPoint + uVector * w;
    const RS_Vector c3 = insertionPoint + vVector * h;
    const RS_Vector c2 = c3 + uVector * w;
    return RS_VectorSolutions({c0, c1, c2, c3});
}

bool RS_Image::containsPoint(const RS_Vector& coord) const
{
    const RS_VectorSolutions corners = getCorners();
    return LC_Rect(corners.get(0), corners.get(2)).inRect(coord, 0.0);
}

void RS_Image::calculateResizeToFit(const LC_SizeF& fitSize)
{
    // The quotients compare the wanted size with pixels, so the result fits when a pixel measured
    // one drawing unit before. A picture of 400 by 200 fitted into 100 by 100 gives 0.25 and 0.5;
    // the smaller one makes it 100 by 50.
    const double fx = fitSize.width / std::trunc(size.x);
    const double fy = fitSize.height / std::trunc(size.y);
    // fmin takes the other quotient when one is not a number.
    const double f = std::fmin(fx, fy);
    if (!std::isfinite(f)) {
        return; // no picture size to fit: scaling by infinity would destroy the placement
    }
    scale(insertionPoint, RS_Vector(f, f));
}

void RS_Image::calculateBorders()
{
    // All four corners are compared, since in a turned or mirrored picture any of them may be the
    // outermost. The outline children are not needed for this.
    const RS_VectorSolutions corners = getCorners();
    RS_Vector lo = corners.get(0);
    RS_Vector hi = corners.get(0);
    for (int i = 1; i < 4; ++i) {
        lo = RS_Vector::minimum(lo, corners.get(i));
        hi = RS_Vector::maximum(hi, corners.get(i));
    }
    borderMin = lo;
    borderMax = hi;
}

// --- Queries ---

RS_Vector RS_Image::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    return getCorners().getClosest(coord, dist);
}

RS_Vector RS_Image::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                            RS_Entity** entity) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Image*>(this);
    }
    // The whole area counts as the entity: a point within it is its own nearest point, at distance
    // zero. Outside, each side offers a candidate and the closest wins.
    if (containsPoint(coord)) {
        if (dist != nullptr) {
            *dist = 0.0;
        }
        return coord;
    }
    const RS_VectorSolutions corners = getCorners();
    RS_VectorSolutions points;
    for (int i = 0; i < 4; ++i) {
        const RS_Line side(corners.get(i), corners.get((i + 1) % 4));
        points.push_back(side.getNearestPointOnEntity(coord, onEntity));
    }
    return points.getClosest(coord, dist);
}

RS_Vector RS_Image::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    const RS_VectorSolutions corners = getCorners();
    RS_VectorSolutions points;
    for (int i = 0; i < 4; ++i) {
        points.push_back((corners.get(i) + corners.get((i + 1) % 4)) * 0.5);
    }
    // The middle of a diagonal is the picture's centre, and stays so when the picture is turned,
    // because the corners form a parallelogram.
    points.push_back((corners.get(0) + corners.get(2)) * 0.5);
    return points.getClosest(coord, dist);
}

RS_Vector RS_Image::getNearestMiddle(const RS_Vector& coord, double* dist, int /*middlePoints*/) const
{
    return getNearestCenter(coord, dist);
}

RS_Vector RS_Image::getNearestDist(double distance, const RS_Vector& coord, double* dist) const
{
    const RS_VectorSolutions corners = getCorners();
    RS_VectorSolutions points;
    for (int i = 0; i < 4; ++i) {
        const RS_Line side(corners.get(i), corners.get((i + 1) % 4));
        points.push_back(side.getNearestDist(distance, coord));
    }
    return points.getClosest(coord, dist);
}

double RS_Image::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel /*level*/,
                                    double /*solidDist*/) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Image*>(this);
    }
    if (containsPoint(coord)) {
        return 0.0;
    }
    const RS_VectorSolutions corners = getCorners();
    // The search starts from NoDistance, so the first side that is nearer replaces it.
    double best = NoDistance;
    for (int i = 0; i < 4; ++i) {
        const RS_Line side(corners.get(i), corners.get((i + 1) % 4));
        best = std::min(best, side.RS_Entity::getDistanceToPoint(coord, nullptr, RS2::ResolveNone, NoDistance));
    }
    return best;
}

// --- Transforms ---

void RS_Image::move(const RS_Vector& offset)
{
    // The children move with the container, and the record must move by the same offset; otherwise
    // the next rebuild of the outline would put it back in the old place.
    RS_EntityContainer::move(offset);
    insertionPoint.move(offset);
    matrix.move(offset);
    moveBorders(offset);
    bordersFromOutline();
}

void RS_Image::rotate(const RS_Vector& center, const double& angle)
{
    rotate(center, RS_Vector(std::cos(angle), std::sin(angle)));
}

void RS_Image::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    insertionPoint.rotate(center, angleVector);
    // The pixel steps are directions, so they are turned without the centre. A quarter turn about
    // the origin takes an insertion point (10, 0) to (0, 10) and the step (1, 0) to (0, 1).
    uVector.rotate(angleVector);
    vVector.rotate(angleVector);
    matrix.rotate(center, angleVector);
    // The box around a turned picture is not the old box turned, so it is worked out afresh from
    // the corners.
    calculateBorders();
    bordersFromOutline();
}

void RS_Image::scale(const RS_Vector& center, const RS_Vector& factor)
{
    RS_EntityContainer::scale(center, factor);
    insertionPoint.scale(center, factor);
    // As directions, the steps take the factor without the centre. Scaled by 2 about (10, 0), an
    // insertion point (20, 0) goes to (30, 0), while a step (1, 0) becomes (2, 0).
    uVector.scale(factor);
    vVector.scale(factor);
    matrix.scale(center, factor);
    scaleBorders(center, factor);
    bordersFromOutline();
}

void RS_Image::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    const RS_Vector direction = axisPoint2 - axisPoint1;
    if (direction.magnitude() <= RS_Const::Tolerance) {
        return; // two equal points define no axis
    }
    RS_EntityContainer::mirror(axisPoint1, axisPoint2);
    insertionPoint.mirror(axisPoint1, axisPoint2);
    // The steps are mirrored about a parallel axis through the origin, so that the position of the
    // real axis does not shift them.
    const RS_Vector origin(0.0, 0.0);
    uVector.mirror(origin, direction);
    vVector.mirror(origin, direction);
    if (std::fabs(axisPoint1.x - axisPoint2.x) < RS_Const::Tolerance) {
        matrix.scale(RS_Vector(-1.0, 1.0));
    } else if (std::fabs(axisPoint1.y - axisPoint2.y) < RS_Const::Tolerance) {
        matrix.scale(RS_Vector(1.0, -1.0));
    } else {
        // The picture's placement is (m11·px − m12·py, −m21·px + m22·py): reflect that linear map about the
        // axis so that the picture keeps filling its mirrored outline.
        const double twice = 2.0 * direction.angle();
        const double c = std::cos(twice);
        const double s = std::sin(twice);
        const double m11 = c * matrix.m11() - s * matrix.m21();
        const double m21 = -s * matrix.m11() - c * matrix.m21();
        const double m12 = c * matrix.m12() - s * matrix.m22();
        const double m22 = -s * matrix.m12() - c * matrix.m22();
        matrix.setMatrix(m11, m12, m21, m22, matrix.dx(), matrix.dy());
    }
    calculateBorders();
    bordersFromOutline();
}

// --- Display ---

void RS_Image::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // An inserted picture that failed to decode keeps its box: the user sees what is there to remove.
    if (paintWhileDecoding == PaintWhileDecoding::Placeholder && (isDecoding() || getOriginalImage() == nullptr)) {
        // The condition asks isDecoding() first, so getOriginalImage() is reached once the result
        // is there and painting does not wait for it.
        drawPlaceholder(painter, view);
        return;
    }
    // Under Wait this blocks until the decode has finished, so the first paint already has the
    // picture.
    takeDecoded();
    if (!picture || picture->isNull()) {
        return;
    }
    painter->drawImg(*picture, view->toGui(insertionPoint), matrix, view->getFactor());
    if (isSelected()) {
        const RS_VectorSolutions corners = getCorners();
        for (int i = 0; i < 4; ++i) {
            painter->drawLine(view->toGui(corners.get(i)), view->toGui(corners.get((i + 1) % 4)));
        }
    }
}

void RS_Image::drawPlaceholder(RS_Painter* painter, RS_GraphicView* view) const
{
    const RS_VectorSolutions corners = getCorners();
    QPainterPath box;
    for (int i = 0; i < 4; ++i) {
        // Each corner is mapped to the screen by itself, so the box turns and shears as the
        // picture would.
        const RS_Vector corner = view->toGui(corners.get(i));
        if (i == 0) {
            box.moveTo(corner.x, corner.y);
        } else {
            box.lineTo(corner.x, corner.y);
        }
    }
    box.closeSubpath();
    painter->drawPath(box, RS2::FillAndOutline, QColor::fromRgb(PlaceholderGrey));
}

void RS_Image::createDrawPath(QPainterPath& /*path*/, RS_GraphicView* /*view*/, double& /*patternOffset*/) {}
