// Image entity: corners, fitting, transforms keeping the picture on its outline, queries, cloning and painting.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "ellipse_image_test_painter.h"
#include "lc_sharedpicturescope.h"
#include "pool_gate.h"
#include "rs_constants.h"
#include "rs_image.h"
#include "rs_line.h"
#include "test_app_services.h"
#include "test_wait.h"

namespace {

// A 200 × 100 picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
std::string imageQuadrantPicture(const char* name)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const QString path = QString(TK_TEST_OUTPUT_DIR) + "/" + name;
    QImage img(200, 100, QImage::Format_RGB32);
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 200; ++c)
            img.setPixelColor(c, r, r < 50 ? (c < 100 ? Qt::red : Qt::green) : (c < 100 ? Qt::blue : Qt::yellow));
    EXPECT_TRUE(img.save(path));
    return path.toStdString();
}

// The first half of a picture file: a header that tells its size over a body that does not decode.
std::string imageTruncatedPicture(const std::string& good, const char* name)
{
    QFile source(QString::fromStdString(good));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const QString broken = QString(TK_TEST_OUTPUT_DIR) + "/" + name;
    QFile cut(broken);
    EXPECT_TRUE(cut.open(QIODevice::WriteOnly));
    EXPECT_EQ(cut.write(whole.left(whole.size() / 2)), whole.size() / 2);
    return broken.toStdString();
}

// A good picture's bytes with its end changed: chunks put before the closing one, or the last bytes cut off.
std::string imageEditedPng(const std::string& good, const char* name, const QByteArray& before, int cutAtEnd)
{
    QFile source(QString::fromStdString(good));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    const int closing = bytes.lastIndexOf("IEND") - 4;
    EXPECT_GT(closing, 8);
    bytes.insert(closing, before);
    bytes.chop(cutAtEnd);
    const QString path = QString(TK_TEST_OUTPUT_DIR) + "/" + name;
    QFile edited(path);
    EXPECT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(bytes);
    return path.toStdString();
}

// The process's highest memory use so far.
long imagePeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A chunk head: its claimed data length and type, followed by what data the file holds.
QByteArray imagePngChunk(quint32 claimedLength, const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(claimedLength, chunk.data());
    return chunk + type + data;
}

RS_ImageData imageTestRecord(const std::string& file)
{
    return RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), file, 50, 50, 0);
}

void expectImageNear(const RS_Vector& a, const RS_Vector& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Where the matrix puts picture pixel (px, py), counted right and up from the bottom-left corner.
RS_Vector placedPixel(const RS_Image& image, double px, double py)
{
    const RS_Matrix m = image.getMatrix();
    return image.getInsertionPoint() + RS_Vector(m.m11() * px - m.m12() * py, -m.m21() * px + m.m22() * py);
}

// The picture fills its outline: the matrix, the corners and the outline children agree.
void expectPictureOnOutline(const RS_Image& image)
{
    const RS_VectorSolutions c = image.getCorners();
    const double w = image.getWidth(), h = image.getHeight();
    expectImageNear(placedPixel(image, w, 0), c.get(1));
    expectImageNear(placedPixel(image, w, h), c.get(2));
    expectImageNear(placedPixel(image, 0, h), c.get(3));
    ASSERT_EQ(image.count(), 4u);
    int i = 0;
    for (const RS_Entity* side : image) {
        expectImageNear(side->getStartpoint(), c.get(i));
        expectImageNear(side->getEndpoint(), c.get((i + 1) % 4));
        ++i;
    }
}

// How many pictures painting the image puts on a small canvas.
int imagePicturesPainted(RS_Image& image)
{
    EllipseImageTestView view(50, 50);
    QImage canvas(50, 50, QImage::Format_ARGB32);
    EllipseImageTestPainter painter(canvas);
    double pattern = 0.0;
    image.draw(&painter, &view, pattern);
    return painter.images;
}

} // namespace

TEST(RsImage, UpdateBuildsCornersOutlineAndBorders)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_update.png")));
    EXPECT_EQ(image.getOriginalImage(), nullptr);
    EXPECT_EQ(image.count(), 0u);
    image.update();
    ASSERT_NE(image.getOriginalImage(), nullptr);
    EXPECT_EQ(image.rtti(), RS2::EntityImage);
    EXPECT_FALSE(image.isUngroup());
    EXPECT_EQ(image.getWidth(), 200);
    EXPECT_EQ(image.getHeight(), 100);
    const RS_VectorSolutions c = image.getCorners();
    expectImageNear(c.get(0), {0, 0});
    expectImageNear(c.get(1), {200, 0});
    expectImageNear(c.get(2), {200, 100});
    expectImageNear(c.get(3), {0, 100});
    expectImageNear(image.getMin(), {0, 0});
    expectImageNear(image.getMax(), {200, 100});
    expectPictureOnOutline(image);
    for (const RS_Entity* side : image) {
        ASSERT_EQ(side->rtti(), RS2::EntityLine);
        EXPECT_EQ(static_cast<const RS_Line*>(side)->getLineType(), GeneralLine);
        EXPECT_EQ(side->getParent(), &image);
    }
    // Updating again rebuilds rather than adds.
    image.update();
    EXPECT_EQ(image.count(), 4u);
    EXPECT_EQ(image.getData().brightness, 50);
    EXPECT_TRUE(image.getData().sourceFile.empty());
}

TEST(RsImage, ResizeToFitScalesAboutTheInsertionPoint)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_fit.png")));
    image.update();
    image.calculateResizeToFit(LC_SizeF(50, 50));
    const RS_VectorSolutions c = image.getCorners();
    expectImageNear(c.get(1), {50, 0});
    expectImageNear(c.get(2), {50, 25});
    EXPECT_DOUBLE_EQ(image.getMatrix().m11(), 0.25);
    EXPECT_DOUBLE_EQ(image.getMatrix().m22(), 0.25);
    EXPECT_DOUBLE_EQ(image.getImageWidth(), 50.0);
    expectPictureOnOutline(image);
    // Without a size there is nothing to fit, and the placement stays finite.
    RS_Image empty(nullptr,
                   RS_ImageData(0, RS_Vector(1, 1), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(0, 0), "", 0, 0, 0));
    empty.calculateResizeToFit(LC_SizeF(50, 50));
    EXPECT_DOUBLE_EQ(empty.getUVector().x, 1.0);
}

TEST(RsImage, CornersRoundTheStoredSize)
{
    RS_Image image(
        nullptr, RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(2.5, 3.5), "", 0, 0, 0));
    expectImageNear(image.getCorners().get(2), {2, 4}); // halves go to even
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 3);
}

TEST(RsImage, RotateTurnsVectorsAndMatrix)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_rotate.png")));
    image.update();
    image.rotate(RS_Vector(0, 0), RS_Const::HalfPi);
    expectImageNear(image.getUVector(), {0, 1});
    expectImageNear(image.getVVector(), {-1, 0});
    const RS_Matrix m = image.getMatrix();
    EXPECT_NEAR(m.m11(), 0, 1e-15);
    EXPECT_NEAR(m.m12(), 1, 1e-15);
    EXPECT_NEAR(m.m21(), -1, 1e-15);
    EXPECT_NEAR(m.m22(), 0, 1e-15);
    expectPictureOnOutline(image);
}

TEST(RsImage, EveryTransformKeepsThePictureOnItsOutline)
{
    const std::string file = imageQuadrantPicture("image_transforms.png");
    struct Step {
        const char* name;
        void (*apply)(RS_Image&);
    };
    const Step steps[] = {
        {"move", [](RS_Image& i) { i.move(RS_Vector(3, -7)); }},
        {"rotate", [](RS_Image& i) { i.rotate(RS_Vector(10, 5), 0.7); }},
        {"scale", [](RS_Image& i) { i.scale(RS_Vector(4, 4), RS_Vector(0.5, 2)); }},
        {"scale negative", [](RS_Image& i) { i.scale(RS_Vector(4, 4), RS_Vector(-1, 1)); }},
        {"mirror vertical", [](RS_Image& i) { i.mirror(RS_Vector(10, 0), RS_Vector(10, 5)); }},
        {"mirror horizontal", [](RS_Image& i) { i.mirror(RS_Vector(0, 3), RS_Vector(8, 3)); }},
        {"mirror y = x", [](RS_Image& i) { i.mirror(RS_Vector(0, 0), RS_Vector(1, 1)); }},
        {"mirror oblique", [](RS_Image& i) { i.mirror(RS_Vector(-3, 2), RS_Vector(5, -4)); }},
    };
    // Each step alone, and all of them one after the other on a turned picture.
    RS_Image chain(nullptr, imageTestRecord(file));
    chain.update();
    chain.rotate(RS_Vector(0, 0), 0.3);
    for (const Step& s : steps) {
        RS_Image image(nullptr, imageTestRecord(file));
        image.update();
        s.apply(image);
        SCOPED_TRACE(s.name);
        expectPictureOnOutline(image);
        s.apply(chain);
        expectPictureOnOutline(chain);
    }
}

TEST(RsImage, MirrorNegatesTheMatrixOnAxisParallelLines)
{
    const std::string file = imageQuadrantPicture("image_mirror.png");
    RS_Image vertical(nullptr, imageTestRecord(file));
    vertical.update();
    vertical.mirror(RS_Vector(10, 0), RS_Vector(10, 1));
    EXPECT_EQ(vertical.getMatrix().m11(), -1.0);
    EXPECT_EQ(vertical.getMatrix().m22(), 1.0);
    expectImageNear(vertical.getInsertionPoint(), {20, 0});

    RS_Image diagonal(nullptr, imageTestRecord(file));
    diagonal.update();
    diagonal.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    expectImageNear(diagonal.getUVector(), {0, 1});
    expectImageNear(diagonal.getVVector(), {1, 0});
    // The general reflection: the picture's rows now run upwards, as the outline does.
    expectImageNear(placedPixel(diagonal, 200, 0), {0, 200});

    RS_Image same(nullptr, imageTestRecord(file));
    same.update();
    same.mirror(RS_Vector(1, 1), RS_Vector(1, 1)); // no axis: nothing changes
    EXPECT_EQ(same.getMatrix(), RS_Matrix());
    expectImageNear(same.getInsertionPoint(), {0, 0});
}

TEST(RsImage, UnreadableFileChangesNothing)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_unreadable.png")));
    image.update();
    image.setFile("/nonexistent/picture.png");
    image.update();
    EXPECT_NE(image.getOriginalImage(), nullptr);
    EXPECT_EQ(image.count(), 4u);

    RS_Image never(nullptr, imageTestRecord("/nonexistent/picture.png"));
    never.update();
    EXPECT_EQ(never.getOriginalImage(), nullptr);
    EXPECT_EQ(never.count(), 0u);
    EXPECT_EQ(imagePicturesPainted(never), 0);
}

TEST(RsImage, CloneIsANewEntityWithReloadedPicture)
{
    const std::string file = imageQuadrantPicture("image_clone.png");
    RS_Image image(nullptr, imageTestRecord(file));
    image.setHandle(7);
    image.update();
    std::unique_ptr<RS_Entity> copy(image.clone());
    auto* c = static_cast<RS_Image*>(copy.get());
    EXPECT_NE(c->getId(), image.getId());
    EXPECT_NE(c->getUuid(), image.getUuid());
    EXPECT_EQ(c->getHandle(), 7);
    EXPECT_EQ(c->count(), 4u);
    EXPECT_NE(c->getOriginalImage(), image.getOriginalImage());

    // The file is gone: the copy keeps the picture but has no outline.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
    std::unique_ptr<RS_Entity> orphan(image.clone());
    auto* o = static_cast<RS_Image*>(orphan.get());
    ASSERT_NE(o->getOriginalImage(), nullptr);
    EXPECT_EQ(o->getOriginalImage()->size(), QSize(200, 100));
    EXPECT_EQ(o->count(), 0u);

    RS_Image assigned(nullptr, imageTestRecord(""));
    assigned = image;
    EXPECT_EQ(assigned.getFile(), file);
    ASSERT_NE(assigned.getOriginalImage(), nullptr);
    RS_Image moved(std::move(assigned));
    EXPECT_NE(moved.getOriginalImage(), nullptr);
}

TEST(RsImage, QueriesUseTheOutline)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_queries.png")));
    image.update();
    double d = -1.0;
    RS_Entity* hit = nullptr;
    expectImageNear(image.getNearestPointOnEntity(RS_Vector(20, 30), true, &d, &hit), {20, 30});
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(hit, &image);
    expectImageNear(image.getNearestPointOnEntity(RS_Vector(250, 40), true, &d), {200, 40});
    EXPECT_NEAR(d, 50.0, 1e-12);
    EXPECT_EQ(image.getDistanceToPoint(RS_Vector(20, 30)), 0.0);
    EXPECT_NEAR(image.getDistanceToPoint(RS_Vector(100, -10)), 10.0, 1e-12);
    expectImageNear(image.getNearestEndpoint(RS_Vector(190, 95), &d), {200, 100});
    expectImageNear(image.getNearestCenter(RS_Vector(90, 45), &d), {100, 50});
    expectImageNear(image.getNearestMiddle(RS_Vector(190, 45), &d), {200, 50});
    expectImageNear(image.getNearestDist(10.0, RS_Vector(3, -1), &d), {10, 0});

    // A turned picture is tested against the upright box of corners 0 and 2.
    image.rotate(RS_Vector(0, 0), RS_Const::Pi / 4);
    const RS_VectorSolutions c = image.getCorners();
    const RS_Vector inBoxOutsidePicture(c.get(2).x - 1.0, c.get(0).y + 1.0);
    EXPECT_TRUE(image.containsPoint(inBoxOutsidePicture));

    QPainterPath path;
    double pattern = 0.0;
    EllipseImageTestView view(10, 10);
    image.createDrawPath(path, &view, pattern);
    EXPECT_TRUE(path.isEmpty());
}

TEST(RsImage, PaintedPictureMatchesItsMirroredOutline)
{
    RS_Image image(nullptr, imageTestRecord(imageQuadrantPicture("image_paint.png")));
    image.update();
    image.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    image.setSelected(true);

    EllipseImageTestView view(160, 260);
    view.setOffsetX(30);
    view.setOffsetY(30);
    QImage canvas(160, 260, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    EllipseImageTestPainter painter(canvas);
    double pattern = 0.0;
    image.draw(&painter, &view, pattern);
    EXPECT_EQ(painter.images, 1);
    EXPECT_EQ(painter.lines.size(), 4u); // the outline of a selected picture
    painter.qp.end();
    ASSERT_TRUE(canvas.save(QString(TK_TEST_OUTPUT_DIR) + "/image_mirrored_paint.png"));

    // Each drawing point shows the colour of its mirror image in the unmirrored picture.
    auto colourAt = [&](double x, double y) {
        const RS_Vector s = view.toGui(RS_Vector(x, y));
        return canvas.pixelColor(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_EQ(colourAt(75, 25), QColor(Qt::red));     // was (25, 75): top-left
    EXPECT_EQ(colourAt(25, 75), QColor(Qt::blue));    // was (75, 25): bottom-left
    EXPECT_EQ(colourAt(75, 175), QColor(Qt::green));  // was (175, 75): top-right
    EXPECT_EQ(colourAt(25, 175), QColor(Qt::yellow)); // was (175, 25): bottom-right
    EXPECT_EQ(colourAt(120, 50), QColor(Qt::white));  // outside the mirrored outline
}

TEST(RsImage, DecodingAsideGivesTheOutlineAtOnceAndThePictureOnFirstUse)
{
    const std::string file = imageQuadrantPicture("image_aside.png");
    RS_Image image(nullptr, imageTestRecord(file));
    image.updateInBackground();
    // Size, outline and borders come from the file's header.
    EXPECT_EQ(image.getWidth(), 200);
    EXPECT_EQ(image.getHeight(), 100);
    ASSERT_EQ(image.count(), 4u);
    expectImageNear(image.getMax(), {200, 100});
    expectPictureOnOutline(image);

    // A copy made before the first use shares the decoding and gets the same picture.
    RS_Image copy(image);
    for (const RS_Image* held : {&image, &copy}) {
        const QImage* picture = held->getOriginalImage();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->size(), QSize(200, 100));
        EXPECT_EQ(picture->pixelColor(10, 10), QColor(Qt::red));
        EXPECT_EQ(picture->pixelColor(190, 90), QColor(Qt::yellow));
    }

    // Painting takes the decoded picture too.
    RS_Image painted(nullptr, imageTestRecord(file));
    painted.updateInBackground();
    EXPECT_EQ(imagePicturesPainted(painted), 1);
}

namespace {
// Counts the repaints asked for because a picture arrived.
class PictureArrivals : public TestApplicationServices {
public:
    void requestAppWinPictureArrived() override { ++count; }
    int count = 0;
};

// Fills the paths it is given in their colour, so that a placeholder shows on the canvas.
class PlaceholderPainter : public EllipseImageTestPainter {
public:
    using EllipseImageTestPainter::drawPath;
    using EllipseImageTestPainter::EllipseImageTestPainter;
    void drawPath(const QPainterPath& path, RS2::PaintStyle, QColor colour) override
    {
        ++boxes;
        qp.fillPath(path, colour);
    }
    int boxes = 0;
};
} // namespace

TEST(RsImage, APictureDecodedBehindAPlaceholderIsPaintedWhenItArrivesAndCopiesWaitForIt)
{
    const std::string file = imageQuadrantPicture("image_placeholder.png");
    tktest::PoolGate gate(RS_Image::decodingPool());
    // Requests left by decodes before this test are handled first: only this test's are counted.
    QCoreApplication::processEvents();
    PictureArrivals arrivals;
    EllipseImageTestView view(240, 120);
    struct Painted {
        int pictures;
        int boxes;
        QColor topLeft;
    };
    auto paint = [&](RS_Image& image) {
        QImage canvas(240, 120, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        PlaceholderPainter painter(canvas);
        double pattern = 0.0;
        image.draw(&painter, &view, pattern);
        painter.qp.end();
        const RS_Vector s = view.toGui(RS_Vector(10, 90));
        return Painted{painter.images, painter.boxes, canvas.pixelColor(int(s.x), int(s.y))};
    };

    RS_Image image(nullptr, imageTestRecord(file));
    ASSERT_TRUE(image.sizeFromHeader());
    image.decodeInBackground(RS_Image::PaintWhileDecoding::Placeholder);
    EXPECT_TRUE(image.isDecoding());
    EXPECT_EQ(image.getWidth(), 200);
    // A job's copy, taken on the GUI thread before the picture is there.
    std::unique_ptr<RS_Entity> jobCopy;
    {
        const LC_SharedPictureScope shared;
        jobCopy.reset(image.clone());
    }
    // One deleted before its picture arrives: its repaint is still asked for, and nothing reaches the entity.
    auto deleted = std::make_unique<RS_Image>(nullptr, imageTestRecord(file));
    ASSERT_TRUE(deleted->sizeFromHeader());
    deleted->decodeInBackground(RS_Image::PaintWhileDecoding::Placeholder);
    deleted.reset();
    // One whose body does not decode.
    RS_Image broken(nullptr, imageTestRecord(imageTruncatedPicture(file, "image_placeholder_broken.png")));
    ASSERT_TRUE(broken.sizeFromHeader());
    broken.decodeInBackground(RS_Image::PaintWhileDecoding::Placeholder);

    const Painted waiting = paint(image);
    EXPECT_EQ(waiting.pictures, 0);
    EXPECT_EQ(waiting.boxes, 1);
    EXPECT_NE(waiting.topLeft, QColor(Qt::white));
    EXPECT_NE(waiting.topLeft, QColor(Qt::red));
    EXPECT_EQ(arrivals.count, 0);

    gate.open();
    EXPECT_TRUE(tktest::eventually([&] {
        QCoreApplication::processEvents();
        return arrivals.count == 3;
    }));
    EXPECT_FALSE(image.isDecoding());
    const Painted arrived = paint(image);
    EXPECT_EQ(arrived.pictures, 1);
    EXPECT_EQ(arrived.boxes, 0);
    EXPECT_EQ(arrived.topLeft, QColor(Qt::red));
    // The one that failed keeps its box, so that the user sees what is there.
    const Painted failed = paint(broken);
    EXPECT_EQ(failed.pictures, 0);
    EXPECT_EQ(failed.boxes, 1);

    const QImage* copied = static_cast<RS_Image*>(jobCopy.get())->getOriginalImage();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pixelColor(10, 10), QColor(Qt::red));
}

// A damaged picture whose text chunk claims 2 GB made the decoder allocate and clear that much (seconds) before
// failing; it now reads as no picture at once, while pictures the decoder accepts still read.
TEST(RsImage, APngWhoseChunkRunsPastTheFileEndIsNoPicture)
{
    const std::string good = imageQuadrantPicture("image_png_good.png");
    QByteArray text = imagePngChunk(4, "tEXt", QByteArray("a\0bc", 4));
    text += QByteArray::fromHex("b76e7fe9"); // CRC-32 of "tEXt" and the data
    struct Case {
        const char* what;
        std::string file;
        bool picture;
    };
    const Case cases[] = {
        {"good", good, true},
        {"the closing chunk without its check sum", imageEditedPng(good, "image_png_nosum.png", {}, 4), true},
        {"a text chunk claiming 2 GB",
         imageEditedPng(good, "image_png_2gb.png", imagePngChunk(2097152037u, "tEXt", "date:create"), 0), false},
        {"a text chunk more", imageEditedPng(good, "image_png_text.png", text, 0), true},
    };
    for (const Case& c : cases) {
        const long peakBefore = imagePeakMemoryKiB();
        RS_Image now(nullptr, imageTestRecord(c.file));
        now.update();
        EXPECT_EQ(now.getOriginalImage() != nullptr, c.picture) << c.what;
        RS_Image aside(nullptr, imageTestRecord(c.file));
        aside.updateInBackground();
        EXPECT_EQ(aside.getOriginalImage() != nullptr, c.picture) << c.what << " (decoded aside)";
        // A 200 × 100 picture costs kilobytes, whatever its chunks claim.
        EXPECT_LT(imagePeakMemoryKiB() - peakBefore, 64 * 1024) << c.what;
    }
}

TEST(RsImage, DecodingAsideThatFailsKeepsWhatWasHeld)
{
    const std::string good = imageQuadrantPicture("image_aside_good.png");
    const std::string broken = imageTruncatedPicture(good, "image_aside_broken.png");

    struct Case {
        const char* what;
        std::string file;
        int count;
        bool picture;
    };
    const Case cases[] = {
        {"no file: nothing changes", "/nonexistent/picture.png", 0, false},
        {"a body that does not decode: no picture", broken, 4, false},
    };
    for (const Case& c : cases) {
        RS_Image image(nullptr, imageTestRecord(c.file));
        image.updateInBackground();
        EXPECT_EQ(image.count(), static_cast<unsigned>(c.count)) << c.what;
        EXPECT_EQ(image.getOriginalImage() != nullptr, c.picture) << c.what;
    }

    // A picture held before stays when the next one fails to decode.
    RS_Image image(nullptr, imageTestRecord(good));
    image.update();
    image.setFile(broken);
    image.updateInBackground();
    const QImage* held = image.getOriginalImage();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->pixelColor(10, 10), QColor(Qt::red));
}
