// The relief preview: the mesh of a picture (heights from red, the cap on large photos, which way is up), the
// camera made at each show, the GLM conversions, and the dialog showing a photo's relief on Mesa under Xvfb.
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "ambientlight.h"
#include "camera.h"
#include "cameracontrol.h"
#include "dlgembossvisualizer.h"
#include "glembosswidget.h"
#include "page_pictures.h"

namespace {
QString reliefFile(const QString& name)
{
    // QImage::save does not create folders, so the output folder is made first; mkpath also
    // succeeds when it already exists.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}

// A photo-like picture: a lit dome, a ring, lettering and grain.
QImage photoLike(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // All measures scale with the size: at 1200 by 900 the dome is centred at (420, 405) with
    // radius 405, the ring has radius 225 and a pen 27 wide, and the letters are 150 pixels high.
    QRadialGradient dome(w * 0.35, h * 0.45, h * 0.45);
    dome.setColorAt(0, QColor(240, 230, 220));
    dome.setColorAt(1, QColor(40, 50, 60));
    painter.fillRect(picture.rect(), dome);
    painter.setPen(QPen(QColor(250, 250, 250), h * 0.03));
    painter.drawEllipse(QPointF(w * 0.72, h * 0.5), h * 0.25, h * 0.25);
    QFont font;
    font.setPixelSize(h / 6);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(QRect(0, h * 3 / 4, w, h / 4), Qt::AlignCenter, QStringLiteral("TavrinKep"));
    // Painting must be finished before the loop below edits the pixels directly.
    painter.end();
    // A fixed seed gives the same grain in every run. The unsigned arithmetic below wraps around
    // by definition, so its overflow is harmless.
    unsigned state = 11;
    for (int y = 0; y < h; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit value, which is what makes this cast valid.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            // Four bits of the state give 0 to 15, shifted to -8 to 7. A red of 250 with grain 7
            // would be 257 and is clamped to 255. Only red gets grain, since the mesh takes its
            // heights from red.
            const int grain = static_cast<int>((state >> 24) & 15) - 8;
            const int red = std::clamp(qRed(line[x]) + grain, 0, 255);
            line[x] = qRgb(red, qGreen(line[x]), qBlue(line[x]));
        }
    }
    return picture;
}

// A failed ASSERT returns from this helper only; the calling test records the failure and carries
// on.
void showAndPaint(QWidget& widget)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}
} // namespace

TEST(GLEmbossWidget, MeshHeightsFromTheRedComponent)
{
    struct Case {
        QColor color;
        float height;
    };
    // The height is a quarter of the red share: 102 / 255 is 0.4, which gives 0.1. Blue has no red
    // and stays flat, however strong it is.
    const Case cases[] = {{Qt::white, 0.25f}, {Qt::black, 0.0f}, {Qt::blue, 0.0f}, {QColor(102, 0, 0), 0.1f}};
    for (const Case& c : cases) {
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.fill(c.color);
        GLEmbossWidget view;
        view.buildMesh(picture);
        // Vertices sit on the corners of the pixels: a 2 by 1 picture has 3 * 2 = 6 of them, with
        // three floats each, and its two cells take two triangles, or six indices, apiece.
        ASSERT_EQ(view.positions().size(), 6u * 3);
        ASSERT_EQ(view.indices().size(), 12u);
        ASSERT_EQ(view.normals().size(), 6u * 3);
        for (std::size_t v = 0; v < 6; ++v) {
            EXPECT_FLOAT_EQ(view.positions()[v * 3 + 2], c.height) << c.color.name().toStdString();
            EXPECT_FLOAT_EQ(view.colors()[v * 3], 231.0f / 255.0f);
            // A flat mesh faces up.
            EXPECT_EQ(view.normals()[v * 3], 0.0f);
            EXPECT_GT(view.normals()[v * 3 + 2], 0.0f);
        }
    }
    // The grid spans the unit square about the origin.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.fill(Qt::black);
    GLEmbossWidget view;
    view.buildMesh(picture);
    const std::vector<float>& p = view.positions();
    // The first row of three vertices runs along y = -0.5, with x going from -0.5 to 0.5 in steps
    // of 0.5; the last vertex is the opposite corner.
    EXPECT_EQ((std::vector<float>(p.begin(), p.begin() + 9)),
              (std::vector<float>{-0.5f, -0.5f, 0, 0, -0.5f, 0, 0.5f, -0.5f, 0}));
    EXPECT_EQ((std::vector<float>(p.end() - 3, p.end())), (std::vector<float>{0.5f, 0.5f, 0}));
    // With three vertices to a row, the first cell has corners 0, 1, 3 and 4. It is split along
    // 0-4, and both triangles run counterclockwise seen from +z, which agrees with the upward
    // normals above.
    EXPECT_EQ(view.indices(), (std::vector<quint32>{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4}));
    // A slope's normals lean away from the rise.
    QImage slope(2, 1, QImage::Format_RGB32);
    // Black on the left and white on the right make the surface climb towards +x, so the normal at
    // the first vertex points towards -x.
    slope.setPixelColor(0, 0, Qt::black);
    slope.setPixelColor(1, 0, Qt::white);
    view.buildMesh(slope);
    EXPECT_LT(view.normals()[0], 0.0f);
    // Nothing to read: nothing drawn.
    view.buildMesh(QImage());
    // The slope's mesh was still in the view, so an empty picture has to clear it, not just be
    // ignored.
    EXPECT_TRUE(view.positions().empty());
    EXPECT_TRUE(view.indices().empty());
}

TEST(GLEmbossWidget, LargePhotosAreSampledDownAndTheTopStaysUp)
{
    struct Case {
        QSize picture;
        const char* format;
        QSize grid;
    };
    // The longer side is capped at 1024 and the other follows in proportion: 3000 * 1024 / 4000 is
    // 768, and 100 * 1024 / 3000 is 34.1, giving 34. A picture within the cap keeps its size.
    const Case cases[] = {
        {{4000, 3000}, "JPG", {1024, 768}},
        {{3000, 100}, "PNG", {1024, 34}},
        {{640, 480}, "PNG", {640, 480}},
    };
    for (const Case& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // The picture's top tenth is white.
        QPainter(&picture).fillRect(0, 0, c.picture.width(), c.picture.height() / 10, Qt::white);
        const QString path = reliefFile(QStringLiteral("relief_%1x%2.%3")
                                            .arg(c.picture.width())
                                            .arg(c.picture.height())
                                            .arg(QString::fromLatin1(c.format).toLower()));
        ASSERT_TRUE(picture.save(path, c.format));
        GLEmbossWidget view;
        view.resize(400, 300);
        view.setImage(path);
        showAndPaint(view);
        EXPECT_EQ(view.meshSize(), c.grid) << c.format;
        // One more vertex than cells in each direction; the cast keeps the product in std::size_t.
        const std::size_t vertices = static_cast<std::size_t>(c.grid.width() + 1) * (c.grid.height() + 1);
        EXPECT_EQ(view.positions().size(), vertices * 3);
        EXPECT_EQ(view.indices().size(), static_cast<std::size_t>(c.grid.width()) * c.grid.height() * 6);
        // Raised vertices are at the far (+y) edge.
        for (std::size_t v = 0; v < vertices; ++v) {
            // Image row 0 lands at y = 0.5, so the white tenth covers about 0.4 to 0.5. The limit
            // of 0.35 leaves room for blending at its lower border, and the 0.2 picks out vertices
            // near the full height of 0.25.
            if (view.positions()[v * 3 + 2] > 0.2f)
                EXPECT_GT(view.positions()[v * 3 + 1], 0.35f);
        }
        EXPECT_GT(*std::max_element(view.positions().begin(), view.positions().end()), 0.24f);
    }
}

TEST(GLEmbossWidget, EachShowMakesAFreshCameraAndInputMovesIt)
{
    GLEmbossWidget view;
    // There is no camera until the first show, so callers must not use the pointer before then.
    EXPECT_EQ(view.camera(), nullptr);
    view.resize(600, 300);
    showAndPaint(view);
    ASSERT_NE(view.camera(), nullptr);
    EXPECT_TRUE(view.unsupportedReason().isEmpty()) << view.unsupportedReason().toStdString();
    const glm::mat4 lens = view.camera()->getProjectionMatrix();
    // At 600 by 300 the aspect is 2, and a perspective matrix divides its x scale by the aspect.
    EXPECT_NEAR(lens[0][0], lens[1][1] / 2.0f, 1e-6f); // the aspect at the show
    EXPECT_EQ(view.cameraControl()->getSensitivity(), 0.4f);
    EXPECT_EQ(view.ambientLight()->color(), glm::vec3(0.1f));

    // One notch backwards moves the eye away by 0.2275, from 5 to 5.2275; the drag below starts
    // from that distance.
    QWheelEvent wheel(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_NEAR(view.camera()->position().z, 5.0f + 0.2275f, 1e-5f);
    // The press sets the point from which the drag is measured, so it has to come before the move.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 100), view.mapToGlobal(QPointF(110, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    // Ten pixels at 0.4 degrees each turn the camera by 4 degrees about the origin. Dragging right
    // takes the eye to the left, to x of about -0.365.
    EXPECT_NEAR(view.camera()->position().x, -5.2275f * std::sin(glm::radians(4.0f)), 1e-4f);

    view.hide();
    showAndPaint(view);
    // Neither the dolly nor the orbit survives hiding and showing again.
    EXPECT_EQ(view.camera()->position(), glm::vec3(0, 0, 5));
}

TEST(GLEmbossWidget, GlmMatricesCarryOverElementForElement)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    m = glm::rotate(m, 0.3f, glm::vec3(0, 1, 0));
    m[0][3] = 0.25f; // not affine: catches a transposed copy
    const QMatrix4x4 q = GLEmbossWidget::glmMat4x4ToMatrix(m);
    // QMatrix4x4 is indexed by row, then column, and GLM by column, then row, hence the swapped
    // indices.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(q(r, c), m[c][r]);
    // The odd element makes w differ from 1 here: 0.25 * 1 + 1 = 1.25, so the product also tests
    // the bottom row.
    const glm::vec4 v = m * glm::vec4(1, -2, 0.5f, 1);
    const QVector4D w = q * QVector4D(1, -2, 0.5f, 1);
    EXPECT_NEAR(v.x, w.x(), 1e-6f);
    EXPECT_NEAR(v.w, w.w(), 1e-6f);
    const glm::mat3 n(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6), glm::vec3(7, 8, 9));
    const QMatrix3x3 q3 = GLEmbossWidget::glmMat3x3ToMatrix(n);
    // Row 0, column 1 is the first component of the second GLM column, 4; a transposed copy would
    // give 2.
    EXPECT_EQ(q3(0, 1), 4.0f);
    EXPECT_EQ(q3(1, 0), 2.0f);
    EXPECT_EQ(GLEmbossWidget::glmVecToVector(glm::vec3(1, 2, 3)), QVector3D(1, 2, 3));
}

TEST(DlgEmbossVisualizer, ANewPictureAtTheNextShowOnly)
{
    const QString white = reliefFile(QStringLiteral("relief_white.png"));
    const QString black = reliefFile(QStringLiteral("relief_black.png"));
    // Two flat pictures with the extreme heights, 0.25 and 0, so one vertex is enough to tell
    // which of them the mesh came from.
    for (const auto& [path, color] : {std::pair{white, Qt::white}, std::pair{black, Qt::black}}) {
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(color);
        ASSERT_TRUE(picture.save(path));
    }
    DlgEmbossVisualizer dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Emboss Visualizer"));
    EXPECT_EQ(dialog.size(), QSize(1300, 700));
    EXPECT_FALSE(dialog.view()->updatesEnabled());
    dialog.setOriginImage(white);
    showAndPaint(dialog);
    EXPECT_TRUE(dialog.view()->updatesEnabled());
    // Index 2 is the z of the first vertex.
    EXPECT_FLOAT_EQ(dialog.view()->positions()[2], 0.25f);
    // Setting a picture while the dialog is visible leaves the mesh alone; it takes effect after
    // the hide and show below.
    dialog.setOriginImage(black);
    EXPECT_FLOAT_EQ(dialog.view()->positions()[2], 0.25f);
    dialog.hide();
    EXPECT_FALSE(dialog.view()->updatesEnabled());
    showAndPaint(dialog);
    EXPECT_FLOAT_EQ(dialog.view()->positions()[2], 0.0f);
}

TEST(DlgEmbossVisualizer, APhotoInBothThemes)
{
    const QString path = reliefFile(QStringLiteral("relief_photo.jpg"));
    ASSERT_TRUE(photoLike(1200, 900).save(path, "JPG"));
    forEachLook([&](bool dark, bool chinese) {
        DlgEmbossVisualizer dialog;
        dialog.setOriginImage(path);
        showAndPaint(dialog);
        // Closer in and turned, as a user looks at it.
        dialog.view()->camera()->scale(3.2f);
        // The camera exists only once the dialog has been shown, so it is adjusted here and not
        // before. The scale has already brought the eye from 5 units to 1.8.
        dialog.view()->cameraControl()->pitch(-35.0f);
        dialog.view()->update();
        QCoreApplication::processEvents();
        const QImage frame = dialog.view()->grabFramebuffer();
        dialog.grab().save(picturePath(QStringLiteral("DlgEmbossVisualizer_photo"), dark, chinese));
        // Lit relief in the middle, the clear colour at the edge.
        EXPECT_EQ(frame.pixelColor(3, 3), QColor(27, 27, 27));
        // The clear colour has a red of 27, so a value above 60 in the centre means that lit
        // relief was drawn there.
        const QColor middle = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        EXPECT_GT(middle.red(), 60);
        EXPECT_TRUE(dialog.view()->unsupportedReason().isEmpty());
    });
}
