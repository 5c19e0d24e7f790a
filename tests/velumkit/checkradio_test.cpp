// Check box and radio button: indicator metrics, the glyph and ring colours, text colour and placement.
#include <gtest/gtest.h>

#include <QPainter>
#include <QStyleOptionButton>

#include "flucheckbox.h"
#include "flucheckboxstyle.h"
#include "fluradiobutton.h"
#include "fluradiobuttonstyle.h"
#include "fluscale.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Paints a check box element through the widget's own style onto white.
QImage paintCheck(FluCheckBox* box, QStyle::State state, QSize size = QSize(200, 24))
{
    // An opaque white ground, so antialiased edges blend towards white, which is what the colour
    // checks assume.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionButton option;
    // Fills in the widget's palette and font metrics but also its live state, so the state is set
    // afterwards. That lets a case draw a disabled look on an enabled box.
    option.initFrom(box);
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.text = box->text();
    QPainter painter(&image);
    // A painter on an image does not start with the widget's font.
    painter.setFont(box->font());
    box->style()->drawControl(QStyle::CE_CheckBox, &option, &painter, box);
    return image;
}

// Leftmost column that holds ink of the colour, from x = from on.
int firstColumnOf(const QImage& image, const QColor& colour, int from, int tolerance)
{
    // Columns are the outer loop, so the first hit is the leftmost whatever its row.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (near(pixel(image, QPoint(x, y)), colour, tolerance))
                return x;
    // No ink at all gives -1, which fails the caller's lower bound instead of passing unseen.
    return -1;
}

// The pixel furthest from white: the fully covered part of a glyph.
QColor inkiest(const QImage& image, QRect area)
{
    QColor best(Qt::white);
    // Below the ink of pure white, so the first pixel is taken even in a blank area and the result
    // is then white.
    int bestInk = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = pixel(image, QPoint(x, y));
            // Runs from 0 for white to 765 for black; #34AEFF has 765 - 52 - 174 - 255 = 284.
            const int ink = 3 * 255 - c.red() - c.green() - c.blue();
            if (ink > bestInk) {
                bestInk = ink;
                best = c;
            }
        }
    return best;
}

class FluCheckRadioTest : public ThemedTest {};
} // namespace

TEST_F(FluCheckRadioTest, CheckBoxMetricsFontAndBold)
{
    FluCheckBox box(QStringLiteral("Air assist"));
    EXPECT_EQ(box.objectName(), QStringLiteral("FluCheckBox"));
    EXPECT_TRUE(box.hasMouseTracking());
    EXPECT_EQ(box.font().pixelSize(), 14);
    EXPECT_EQ(box.text(), QStringLiteral("Air assist"));
    ASSERT_NE(qobject_cast<FluCheckBoxStyle*>(box.style()), nullptr);
    // The indicator width of 21 and the spacing of 10 are the numbers behind the text position
    // checked in the next test.
    EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_IndicatorWidth), 21);
    EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_IndicatorHeight), 21);
    EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing), 10);
    EXPECT_EQ(box.getBorderRadius(), 3);
    box.setBold(true);
    EXPECT_EQ(box.font().weight(), QFont::Bold);
    box.setBold(false);
    EXPECT_EQ(box.font().weight(), QFont::Normal);
    FluScale::setFixedSize(&box, 120, 30);
    EXPECT_EQ(box.size(), QSize(120, 30));
}

TEST_F(FluCheckRadioTest, CheckGlyphColourByStateTextByEnabled)
{
    FluCheckBox box(QStringLiteral("Home after job"));
    // The undecided state expects the same grey as unchecked. The last row leaves out
    // State_Enabled: the glyph keeps its colour and only the text turns grey.
    const struct {
        QStyle::State state;
        QColor glyph;
        QColor text;
    } cases[] = {
        {QStyle::State_Enabled | QStyle::State_On, QColor("#34AEFF"), QColor("#000000")},
        {QStyle::State_Enabled | QStyle::State_Off, QColor("#999999"), QColor("#000000")},
        {QStyle::State_Enabled | QStyle::State_NoChange, QColor("#999999"), QColor("#000000")},
        {QStyle::State_On, QColor("#34AEFF"), QColor("#B6B6B6")},
    };
    for (const auto& c : cases) {
        const QImage image = paintCheck(&box, c.state);
        // The glyph sits in the square as high as the rectangle, antialiased towards white; the text starts
        // at 21 + 10 - 2.
        const QColor glyph = inkiest(image, QRect(0, 0, 24, 24));
        // A thin glyph may have no fully covered pixel, so any blend between white and the
        // expected colour passes. White itself lies on that line, so the second condition keeps an
        // empty area from passing.
        EXPECT_TRUE(between(glyph, Qt::white, c.glyph, 3) && !near(glyph, Qt::white, 40))
            << int(c.state) << " " << describe(glyph).toStdString();
        // Starts at column 24, to the right of the glyph's square, so the glyph cannot be taken
        // for text.
        const QColor text = inkiest(image, QRect(24, 0, 176, 24));
        EXPECT_TRUE(near(text, c.text, 12)) << int(c.state) << " " << describe(text).toStdString();
        // The wide tolerance of 60 also catches softened letter edges. The text area begins at 29,
        // and the limit of 32 leaves up to three columns for the blank before the first letter.
        const int textStart = firstColumnOf(image, c.text, 24, 60);
        EXPECT_GE(textStart, 29) << int(c.state);
        EXPECT_LE(textStart, 32) << int(c.state);
    }
    // A plain option draws nothing.
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The base option has no button fields such as the text, so the style has nothing to draw from
    // and all 960 pixels must stay exactly white.
    QStyleOption plain;
    plain.rect = image.rect();
    QPainter painter(&image);
    box.style()->drawControl(QStyle::CE_CheckBox, &plain, &painter, &box);
    // Painting has to end before the pixels are read.
    painter.end();
    EXPECT_EQ(countNear(image, Qt::white, image.rect(), 0), 40 * 24);
}

TEST_F(FluCheckRadioTest, RadioRingCentredWithBlackTextInBothThemes)
{
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        // Set before the button is built, so the constructor already sees the theme.
        FluTheme::getInstance()->setThemeMode(theme);
        FluRadioButton radio(QStringLiteral("Relative"));
        EXPECT_EQ(radio.maximumHeight(), 20);
        EXPECT_EQ(radio.font().pixelSize(), 14);
        // A palette keeps a colour for each group, so one group could still follow the theme or
        // turn grey while the others are black.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(radio.palette().color(group, QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(radio.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth), 20);
        EXPECT_EQ(radio.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), 20);
    }
    // The ring and dot below are drawn in the dark theme, and white, grey and blue are expected
    // all the same.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    FluRadioButton radio;
    EXPECT_EQ(radio.palette().color(QPalette::WindowText), QColor(Qt::black));

    for (bool on : {false, true}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionButton option;
        // The primitive is given only the 20 by 20 indicator area, so the centre is at (10, 10)
        // and no text is involved.
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        QPainter painter(&image);
        radio.style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &radio);
        painter.end();
        const QColor ring = on ? QColor("#34AEFF") : QColor("#A2A2A2");
        // Centre (10, 10): the ring of radius 8 crosses (10, 2), (18, 10), (10, 18), (2, 10).
        for (QPoint p : {QPoint(10, 2), QPoint(18, 10), QPoint(10, 18), QPoint(2, 10)})
            EXPECT_TRUE(near(pixel(image, p), ring, 40)) << on << " " << p.x() << "," << p.y();
        // The dot fills the middle only when on.
        EXPECT_EQ(near(pixel(image, QPoint(10, 10)), QColor("#34AEFF"), 4), on);
        // Between ring and dot (radius 5 to 7) stays white.
        EXPECT_TRUE(near(pixel(image, QPoint(10, 4)), Qt::white, 4))
            << on << describe(pixel(image, QPoint(10, 4))).toStdString();
    }
}

TEST_F(FluCheckRadioTest, RenderedChecksAndRadios)
{
    QWidget sheet;
    // A fixed white ground, because the texts stay black whatever the theme.
    setBackdrop(&sheet, Qt::white);
    sheet.resize(260, 130);
    // The sheet owns its children, so they go when it leaves scope. The check box rows are 24 high
    // and 28 apart, which leaves 4 pixels between them.
    auto* on = new FluCheckBox(QStringLiteral("Air assist"), &sheet);
    on->setChecked(true);
    on->setGeometry(10, 10, 240, 24);
    auto* off = new FluCheckBox(
        QString::fromUtf8("\xe5\x8a\xa0\xe5\xb7\xa5\xe5\x90\x8e\xe5\x9b\x9e\xe5\x8e\x9f\xe7\x82\xb9"), &sheet);
    off->setGeometry(10, 38, 240, 24);
    auto* disabled = new FluCheckBox(QStringLiteral("Disabled"), &sheet);
    disabled->setEnabled(false);
    // Checked and disabled together, so the picture shows a coloured glyph beside grey text.
    disabled->setChecked(true);
    disabled->setGeometry(10, 66, 240, 24);
    auto* radioOn = new FluRadioButton(QStringLiteral("Absolute"), &sheet);
    radioOn->setChecked(true);
    radioOn->move(10, 98);
    auto* radioOff = new FluRadioButton(QString::fromUtf8("\xe7\x9b\xb8\xe5\xaf\xb9"), &sheet);
    radioOff->move(130, 98);
    // grab() renders the sheet and its children without the sheet having been shown.
    EXPECT_TRUE(saveTestImage(sheet.grab().toImage(), QStringLiteral("checkradio.png")));
}
