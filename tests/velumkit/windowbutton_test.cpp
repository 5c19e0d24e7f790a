// Window buttons of the app bar: the painted glyph and text, repaint rules, the menu glyph that turns.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>

#include "fluicon.h"
#include "flumenu.h"
#include "fluscale.h"
#include "fluwindowbutton.h"
#include "fluwindowbuttonstyle.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Checks how an app bar button looks, when it repaints and how its menu glyph turns. Most tests
// set the button's state directly, grab it as an image and compare pixels with expected colours.
// grabOnBar puts the button on a backdrop of this colour and inkBox finds the painted area by its
// difference from that colour, so both must be given the same value. The repaint test counts paint
// events instead, and the menu test steps a hand-driven clock and reads the angle from the
// button's style.
const QColor kBarBackdrop(0x2D, 0x2F, 0x33);

// The button on a backdrop of the app bar's colour.
QImage grabOnBar(QWidget* button)
{
    QWidget backdrop;
    setBackdrop(&backdrop, kBarBackdrop);
    // The old parent is kept because the loan to the backdrop lasts for one grab; a test may grab
    // the same button several times.
    QWidget* oldParent = button->parentWidget();
    button->setParent(&backdrop);
    button->move(0, 0);
    // With the button at (0, 0) and the backdrop cut to its size, image coordinates are the
    // button's own coordinates.
    backdrop.resize(button->size());
    const QImage image = backdrop.grab().toImage();
    // This must come before the backdrop goes out of scope. A QWidget deletes its children, and
    // the tests pass buttons that live on the stack.
    button->setParent(oldParent);
    return image;
}

// The box of pixels that differ from the backdrop.
QRect inkBox(const QImage& image, const QColor& backdrop)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel. An image with no
    // ink therefore returns a null box. The tolerance of 8 below leaves the faintest antialiased
    // edge pixels out of the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!near(pixel(image, QPoint(x, y)), backdrop, 8))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Gives these tests their own suite name; the light theme and the fonts come from ThemedTest.
class FluWindowButtonTest : public ThemedTest {};
} // namespace

TEST_F(FluWindowButtonTest, GlyphOnlyButtonPaintsTheGlyphAtThreeQuartersOfTheIconSize)
{
    FluWindowButton button;
    button.setFluIcon(FluIconType::WindowMaximize);
    FluScale::setFixedSize(&button, 40, 40);
    EXPECT_EQ(button.iconSize(), QSize(22, 22));
    EXPECT_EQ(button.font().pixelSize(), 14);
    EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button.property("FluIconType").toString(), QString(QChar(0xE940)));
    const QImage image = grabOnBar(&button);
    EXPECT_TRUE(saveTestImage(image, QStringLiteral("windowbutton_maximize.png")));

    // Only the glyph, in #C0C0C1, and no background (the button is transparent).
    EXPECT_GT(countNear(image, QColor("#C0C0C1"), image.rect(), 6), 10);
    EXPECT_TRUE(near(pixel(image, QPoint(1, 1)), kBarBackdrop));
    // Antialiasing may blend glyph and backdrop, so each pixel may lie anywhere between the two
    // colours. ASSERT ends the test at the first stray pixel instead of reporting up to 1600 of
    // them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(between(pixel(image, QPoint(x, y)), kBarBackdrop, QColor("#C0C0C1"), 3)) << x << "," << y;

    // The same glyph drawn at pixel size 16 covers the same box.
    QImage reference(image.size(), QImage::Format_RGB32);
    reference.fill(kBarBackdrop);
    {
        QPainter painter(&reference);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(QColor("#C0C0C1"));
        QFont font(FluIcon::fontFamily());
        // Three quarters of the icon size is 22 x 0.75 = 16.5, cut to 16.
        font.setPixelSize(16);
        painter.setFont(font);
        // Gives 2, so the text rectangle is 40 wide and 36 high, starting at y = 2.
        const int pad = static_cast<int>(40 * 0.05);
        painter.drawText(QRect(0, pad, 40, 40 - 2 * pad), Qt::AlignCenter, QString(QChar(0xE940)));
    }
    EXPECT_EQ(inkBox(image, kBarBackdrop).size(), inkBox(reference, kBarBackdrop).size());
}

TEST_F(FluWindowButtonTest, WorkflowTextIsWhiteAndHoverOrPressShowsTheDarkFill)
{
    FluWindowButton button;
    button.setButtonType(FluWindowButtonType::Workflow);
    button.setText(QStringLiteral("Workflow"));
    FluScale::setFixedSize(&button, 112, 40);
    const QImage normal = grabOnBar(&button);
    EXPECT_TRUE(near(pixel(normal, QPoint(3, 20)), kBarBackdrop));
    // right() is the last inked column and the button's last column is 111, so 111 - right() is
    // the gap on the right. Ink from 29 to 88 would give 23 on both sides once the spacing of 6 is
    // taken off the left.
    const QRect ink = inkBox(normal, kBarBackdrop);
    EXPECT_GT(countNear(normal, Qt::white, normal.rect(), 10), 10);
    // Centred after the indicator spacing: the left and right gaps differ by at most the spacing.
    EXPECT_LE(std::abs((ink.left() - 6) - (111 - ink.right())), 2) << ink.left() << " " << ink.right();

    // Setting the attribute makes underMouse() true without moving a pointer. It is cleared again
    // before setDown, so the pressed image owes its fill to the down state alone.
    button.setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = grabOnBar(&button);
    EXPECT_TRUE(near(pixel(hovered, QPoint(6, 20)), QColor("#36363A")));
    button.setAttribute(Qt::WA_UnderMouse, false);
    button.setDown(true);
    const QImage pressed = grabOnBar(&button);
    EXPECT_TRUE(near(pixel(pressed, QPoint(6, 20)), QColor("#36363A")));
    EXPECT_TRUE(saveTestImage(hovered, QStringLiteral("windowbutton_workflow_hover.png")));
}

TEST_F(FluWindowButtonTest, FramedButtonHasOutlineFillAndBaseLine)
{
    FluWindowButton button;
    button.setIsTransparent(false);
    EXPECT_FALSE(button.getIsTransparent());
    button.setText(QStringLiteral("Add"));
    FluScale::setFixedSize(&button, 80, 32);
    const QImage image = grabOnBar(&button);
    EXPECT_TRUE(near(pixel(image, QPoint(40, 10)), QColor("#FDFDFD"), 3));
    EXPECT_TRUE(near(pixel(image, QPoint(40, 1)), QColor("#E5E5E5"), 20));
    // The base line sits one pixel below the inset rectangle, antialiased across the pixel row.
    const QColor baseLine = pixel(image, QPoint(40, 31));
    // between() also accepts the plain backdrop, so the second condition is what proves that a
    // line was painted.
    EXPECT_TRUE(between(baseLine, QColor("#D1D1D1"), kBarBackdrop) && !near(baseLine, kBarBackdrop, 20))
        << describe(baseLine).toStdString();
    button.setEnabled(false);
    const QImage disabled = grabOnBar(&button);
    // No background while disabled; the text turns grey.
    EXPECT_TRUE(near(pixel(disabled, QPoint(40, 10)), kBarBackdrop));
    EXPECT_GT(countNear(disabled, QColor("#B6B6B6"), disabled.rect(), 12), 5);
}

TEST_F(FluWindowButtonTest, RadiusWaitsForTheNextPaintTransparencyRepaintsAtOnce)
{
    FluWindowButton button;
    button.resize(40, 40);
    int paints = 0;
    struct Counter : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*paints;
            // Returning false lets the button still receive the event, so counting does not change
            // its painting.
            return false;
        }
    } counter;
    // The pointer has no initial value and the first paint event writes through it, so it is set
    // before the filter is installed.
    counter.paints = &paints;
    button.installEventFilter(&counter);
    button.show();
    // Lets the paints caused by show() finish before the count is reset; a late one would be
    // blamed on the setters below.
    for (int settle = 0; settle < 3; ++settle)
        QCoreApplication::processEvents();
    ASSERT_GE(paints, 1);
    paints = 0;

    QSignalSpy radiusChanged(&button, &FluWindowButton::pBorderRadiusChanged);
    QSignalSpy selectedChanged(&button, &FluWindowButton::pIsSelectedChanged);
    button.setBorderRadius(9);
    button.setIsSelected(true);
    QCoreApplication::processEvents();
    // Events have been processed, so a repaint requested by either setter would have been counted
    // by now. The signals still arrive at once.
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(radiusChanged.count(), 1);
    EXPECT_EQ(selectedChanged.count(), 1);
    EXPECT_EQ(button.getBorderRadius(), 9);
    EXPECT_TRUE(button.getIsSelected());

    button.setIsTransparent(false);
    QCoreApplication::processEvents();
    EXPECT_GE(paints, 1);
}

TEST_F(FluWindowButtonTest, MenuGlyphTurnsWhileTheMenuIsOpen)
{
    // Declared first, so it is installed before the widgets exist and uninstalled after they are
    // destroyed.
    ManualAnimationClock clock;
    QWidget parent;
    parent.resize(200, 60);
    auto* button = new FluWindowButton(&parent);
    button->setText(QStringLiteral("Workflow"));
    FluMenu menu;
    menu.addAction(QStringLiteral("One"));
    button->setMenu(&menu);
    EXPECT_EQ(menu.getMenuItemHeight(), 27);
    // Differs from the 27 seen after the first setMenu, so a repeated call that put the height
    // back would be noticed.
    menu.setMenuItemHeight(40);
    button->setMenu(&menu); // the current menu: nothing changes
    EXPECT_EQ(menu.getMenuItemHeight(), 40);
    EXPECT_EQ(button->menu(), &menu);

    auto* style = qobject_cast<FluWindowButtonStyle*>(button->style());
    ASSERT_NE(style, nullptr);
    struct PressSpy : QObject {
        QList<QPair<QPointF, Qt::MouseButton>> presses;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress) {
                auto* mouse = static_cast<QMouseEvent*>(e);
                presses.append({mouse->position(), mouse->button()});
            }
            return false;
        }
    } spy;
    // The filter sits on the parent because the press expected after the menu closes is delivered
    // there, not to the button.
    parent.installEventFilter(&spy);
    parent.show();

    menu.show();
    clock.advanceBy(150);
    EXPECT_NEAR(style->getExpandIconRotate(), -90, 1); // half way on the in-out sine curve
    // Half way came at 150 ms, so 350 ms in total is past the end and the angle can be compared
    // exactly.
    clock.advanceBy(200);
    EXPECT_DOUBLE_EQ(style->getExpandIconRotate(), -180);

    menu.hide();
    clock.advanceBy(400);
    EXPECT_DOUBLE_EQ(style->getExpandIconRotate(), 0);
    // ASSERT, because first() below needs a non-empty list. The one press lies outside the
    // parent's rectangle and carries no button.
    ASSERT_EQ(spy.presses.size(), 1);
    EXPECT_EQ(spy.presses.first().first, QPointF(-1, -1));
    EXPECT_EQ(spy.presses.first().second, Qt::NoButton);
}

TEST_F(FluWindowButtonTest, OnlyAMenuWidensTheButton)
{
    FluWindowButton plain;
    plain.setText(QStringLiteral("Workflow"));
    FluWindowButton withMenu;
    withMenu.setText(QStringLiteral("Workflow"));
    FluMenu menu;
    // The menu adds 6 + 14.3 = 20.3 before the cut to int, which is 20 pixels on a whole-number
    // base. Both buttons have the same text, so the base width cancels out.
    withMenu.setMenu(&menu);
    // int(base + spacing 6 + 0.65 x 22)
    EXPECT_EQ(withMenu.sizeHint().width(), plain.sizeHint().width() + 20);
}
