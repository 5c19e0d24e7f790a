// The image trace dialog: the values it hands back, which preview step each control runs, and an accepted run
// traced into the drawing as the potrace command-line tool traces the same bitmap.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "dlgimagetrace.h"
#include "facade_tab.h"
#include "flucheckbox.h"
#include "fluslider.h"
#include "fluspinbox.h"
#include "imagetraceview.h"
#include "potrace_outlines.h"
#include "rs_group.h"
#include "util.h"

namespace {

QString traceDialogOutput(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/dlgimagetrace_%1").arg(name);
}

// A disc, a frame with a hole and a small square, black on white; with greyLevel, a grey square too.
QImage traceDialogPicture(int greyLevel = -1)
{
    QImage picture(160, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(8, 10, 50, 40));
    QPainterPath frame;
    frame.addRect(80, 10, 60, 50);
    frame.addRect(92, 20, 36, 30);
    frame.setFillRule(Qt::OddEvenFill);
    p.drawPath(frame);
    p.drawRect(QRectF(30, 70, 14, 14));
    p.drawRect(QRectF(70, 80, 1, 1));
    if (greyLevel >= 0)
        p.fillRect(QRect(110, 70, 30, 20), QColor(greyLevel, greyLevel, greyLevel));
    return picture;
}

struct TraceControls {
    explicit TraceControls(const DlgImageTrace& dialog)
        : sliders(dialog.findChildren<FluSlider*>()),
          boxes(dialog.findChildren<FluSpinBox*>()),
          checks(dialog.findChildren<FluCheckBox*>())
    {}
    // Brightness, contrast, whitening, threshold.
    QList<FluSlider*> sliders;
    // The four beside the sliders, then speckle size and smoothness.
    QList<FluSpinBox*> boxes;
    QList<FluCheckBox*> checks;
    FluSpinBox* speckle() const { return boxes[4]; }
};

} // namespace

TEST(DlgImageTraceTest, HandsBackWhatTheControlsShow)
{
    FacadeTab tab;
    DlgImageTrace dialog(*tab.facade);
    TraceControls controls(dialog);
    ASSERT_EQ(controls.sliders.size(), 4);
    ASSERT_EQ(controls.boxes.size(), 6);
    ASSERT_EQ(controls.checks.size(), 2);

    // Unchanged: (0, 1.0, 5, 128, 0, 1.0).
    EXPECT_FLOAT_EQ(dialog.getBright(), 0.0f);
    EXPECT_FLOAT_EQ(dialog.getContrast(), 1.0f);
    EXPECT_FLOAT_EQ(dialog.getWhiten(), 5.0f);
    EXPECT_EQ(dialog.getThreshold(), 128);
    EXPECT_EQ(dialog.getTurdSize(), 0);
    EXPECT_DOUBLE_EQ(dialog.getAlphaMax(), 1.0);

    controls.sliders[0]->setValue(40);
    EXPECT_FLOAT_EQ(dialog.getBright(), -60.0f);
    controls.sliders[1]->setValue(160);
    EXPECT_FLOAT_EQ(dialog.getContrast(), 1.6f);
    // The box beside a slider follows it.
    EXPECT_DOUBLE_EQ(controls.boxes[1]->value(), 160.0);

    // A typed speckle size counts in whole pixels; unticked, nothing is dropped and the smoothness is the default.
    controls.speckle()->findChild<QLineEdit*>()->setText(QStringLiteral("2.9"));
    EXPECT_EQ(dialog.getTurdSize(), 2);
    controls.boxes[5]->findChild<QLineEdit*>()->setText(QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(dialog.getAlphaMax(), 0.5);
    controls.checks[0]->setChecked(false);
    controls.checks[1]->setChecked(false);
    EXPECT_EQ(dialog.getTurdSize(), 0);
    EXPECT_DOUBLE_EQ(dialog.getAlphaMax(), 1.0);
    EXPECT_FALSE(controls.speckle()->isEnabled());
}

TEST(DlgImageTraceTest, ThresholdRetracesWithoutAdjustingAgain)
{
    FacadeTab tab;
    // Black and white alone trace alike at any threshold: the grey square (90) is what a threshold or a contrast
    // moves across.
    const QString picture = traceDialogOutput("grey.png");
    ASSERT_TRUE(traceDialogPicture(90).save(picture));
    DlgImageTrace dialog(*tab.facade);
    dialog.setOriginalPath(picture);
    EXPECT_EQ(dialog.getOriginalPath(), picture);
    dialog.show();
    QCoreApplication::processEvents();
    ImageTraceView* view = dialog.traceView();
    ASSERT_FALSE(view->adjustedImage().isNull());
    ASSERT_FALSE(view->tracedPath().isEmpty());

    TraceControls controls(dialog);
    const qint64 adjusted = view->adjustedImage().cacheKey();
    const QPainterPath traced = view->tracedPath();
    // Threshold 40 leaves the grey square out.
    controls.sliders[3]->setValue(40);
    EXPECT_EQ(view->adjustedImage().cacheKey(), adjusted) << "the threshold does not adjust the picture again";
    EXPECT_NE(view->tracedPath(), traced);
    EXPECT_LT(view->tracedPath().elementCount(), traced.elementCount());

    // Contrast 0.4 darkens the grey to 36, below the threshold: the square is back.
    const QPainterPath before = view->tracedPath();
    controls.sliders[1]->setValue(40);
    EXPECT_NE(view->adjustedImage().cacheKey(), adjusted) << "the contrast adjusts the picture";
    EXPECT_GT(view->tracedPath().elementCount(), before.elementCount());
}

TEST(DlgImageTraceTest, AcceptedRunTracesLikeTheCommandLineTool)
{
    const QString tool = QStandardPaths::findExecutable("potrace");
    if (tool.isEmpty())
        GTEST_SKIP() << "the potrace command-line tool is not installed (scripts/setup.sh installs it)";
    FacadeTab tab;
    const QImage image = traceDialogPicture();
    // One drawing unit per pixel: the page is the picture.
    tab.facade->setPageRect(0, 0, image.width(), image.height());
    const QString picture = traceDialogOutput("accepted.png");
    ASSERT_TRUE(image.save(picture));

    DlgImageTrace dialog(*tab.facade);
    dialog.setOriginalPath(picture);
    TraceControls(dialog).speckle()->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
    // A rejected run adds nothing.
    dialog.commit(QDialog::Rejected, false);
    EXPECT_TRUE(tab.visible().empty());
    dialog.commit(QDialog::Accepted, false);
    ASSERT_EQ(tab.visible().size(), 1u);
    ASSERT_EQ(tab.visible().front()->rtti(), RS2::EntityGroup);
    auto* group = static_cast<RS_Group*>(tab.visible().front());

    // The same ink for the tool: below 128 after the dialog's neutral adjustment; the file's top row first.
    QByteArray pbm = QString("P1\n%1 %2\n").arg(image.width()).arg(image.height()).toLatin1();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            pbm += qGray(image.pixel(x, y)) < 128 ? "1 " : "0 ";
        pbm += '\n';
    }
    const QString bitmap = traceDialogOutput("accepted.pbm");
    QFile out(bitmap);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(pbm);
    out.close();
    const QString svg = traceDialogOutput("accepted.svg");
    constexpr double unit = 1000.0;
    ASSERT_EQ(Util::System(tool, {"-b", "svg", "-u", QString::number(unit), "-t", "2", "-o", svg, bitmap}, QString(),
                           QString()),
              0);
    QFile result(svg);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const std::vector<Subpath> theirs = subpathsOfSvg(QString::fromLatin1(result.readAll()), unit);

    // The speck of one pixel is dropped; the disc, the frame's two outlines and the square stay.
    EXPECT_EQ(group->count(), theirs.size());
    EXPECT_EQ(theirs.size(), 4u);
    QPainterPath outline;
    for (const Subpath& sub : theirs) {
        outline.moveTo(sub.start);
        for (std::size_t i = 0, k = 0; k < sub.kinds.size(); ++k) {
            if (sub.kinds[k] == 'C') {
                outline.cubicTo(sub.points[i], sub.points[i + 1], sub.points[i + 2]);
                i += 3;
            } else {
                outline.lineTo(sub.points[i++]);
            }
        }
    }
    const QRectF extents = outline.boundingRect();
    group->calculateBorders();
    EXPECT_NEAR(group->getMin().x, extents.left(), 0.5);
    EXPECT_NEAR(group->getMax().x, extents.right(), 0.5);
    EXPECT_NEAR(group->getMin().y, extents.top(), 0.5);
    EXPECT_NEAR(group->getMax().y, extents.bottom(), 0.5);
}
