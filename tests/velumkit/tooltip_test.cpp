// Tool tip and pointer panel: the pop-up's flags, body and hide timer; the speech-bubble painting.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "flubasicgraphpainter.h"
#include "flutooltip.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

class FluToolTipTest : public ThemedTest {};
} // namespace

TEST_F(FluToolTipTest, FramelessTranslucentBodyWithALabel)
{
    FluToolTip tip;
    EXPECT_EQ(tip.objectName(), QStringLiteral("FluToolTip"));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    EXPECT_TRUE(tip.testAttribute(Qt::WA_TranslucentBackground));
    auto* body = tip.findChild<QWidget*>(QStringLiteral("Body"));
    ASSERT_NE(body, nullptr);
    auto* label = body->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("label"));
    tip.setText(QString::fromUtf8("\xe5\x8a\x9f\xe7\x8e\x87 Power"));
    EXPECT_EQ(label->text(), QString::fromUtf8("\xe5\x8a\x9f\xe7\x8e\x87 Power"));
    EXPECT_TRUE(tip.styleSheet().isEmpty());
    tip.applyStyleSheet();
    EXPECT_EQ(tip.styleSheet(), QStringLiteral("#Body{background:#F00;}"));

    tip.resize(120, 30);
    const QImage image = tip.grab().toImage();
    EXPECT_TRUE(near(pixel(image, QPoint(118, 15)), QColor(255, 0, 0))); // the body panel is red
    EXPECT_TRUE(saveTestImage(image, QStringLiteral("tooltip.png")));
}

TEST_F(FluToolTipTest, NeverHidesByItselfAndHidingStopsTheTimer)
{
    FluToolTip tip;
    auto* timer = tip.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    tip.show();
    EXPECT_FALSE(timer->isActive()); // the hide delay is 0, so nothing is scheduled
    timer->start(100000);
    tip.hide();
    EXPECT_FALSE(timer->isActive());
    // The timer's timeout hides the tip.
    tip.show();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(FluToolTipTest, PointerPanelPaintsTheBubbleAndItsPointer)
{
    QWidget host;
    setBackdrop(&host, Qt::black);
    host.resize(120, 60);
    auto* bubble = new FluBasicGraphPainter(&host);
    bubble->resize(120, 60);
    EXPECT_EQ(bubble->contentsMargins(), QMargins(10, 0, 0, 0));
    EXPECT_TRUE(bubble->objectName().isEmpty());
    const QImage image = host.grab().toImage();
    EXPECT_TRUE(saveTestImage(image, QStringLiteral("pointerpanel.png")));
    // Panel from x = 10 in white; pointer tip at (0, 15), base (10, 5)-(10, 25), filled #4682C8.
    EXPECT_TRUE(near(pixel(image, QPoint(60, 30)), Qt::white));
    EXPECT_TRUE(near(pixel(image, QPoint(6, 15)), QColor(0x46, 0x82, 0xC8), 6));
    EXPECT_TRUE(near(pixel(image, QPoint(5, 40)), Qt::black)); // outside the pointer
    EXPECT_TRUE(near(pixel(image, QPoint(5, 3)), Qt::black));

    bubble->setTrianglePosition(40);
    bubble->setTriangleSize(8);
    bubble->setBackgroundColor(QColor(250, 240, 200));
    const QImage moved = host.grab().toImage();
    EXPECT_TRUE(near(pixel(moved, QPoint(60, 30)), QColor(250, 240, 200)));
    EXPECT_TRUE(near(pixel(moved, QPoint(5, 40)), QColor(0x46, 0x82, 0xC8), 6));
    EXPECT_TRUE(near(pixel(moved, QPoint(4, 15)), Qt::black));

    // A position above the size puts part of the pointer above the top edge, clipped.
    bubble->setTrianglePosition(3);
    const QImage clipped = host.grab().toImage();
    EXPECT_TRUE(near(pixel(clipped, QPoint(5, 3)), QColor(0x46, 0x82, 0xC8), 40));
}
