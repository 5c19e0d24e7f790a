// Icon, home, layer and image-size buttons: the icon button's fading hover and painting, the others' style
// sheets and event handling.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>

#include "fluhomebutton.h"
#include "fluiconbutton.h"
#include "fluimagesizebutton.h"
#include "flulayerbutton.h"
#include "fluscale.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Checks four kinds of button in two ways. The icon button paints itself, so it is put on a white
// backdrop and sampled pixel by pixel while a hand-stepped clock runs its hover fade. The home,
// layer and image-size buttons are judged by their style sheet strings, read after
// applyStyleSheet() or after the event that should have renewed them, and by the signals they
// emit. The last test draws the buttons together in both themes and saves the pictures.
const QColor kIconBackdrop(Qt::white);

// The icon button on white, sampled in a corner where the glyph never reaches.
QColor iconBackground(FluIconButton* button)
{
    // The backdrop is never shown; grab() renders it and its child all the same.
    QWidget backdrop;
    setBackdrop(&backdrop, kIconBackdrop);
    QWidget* oldParent = button->parentWidget();
    // Moving the button to another parent can reset this attribute, on which the hover look
    // depends, so it is carried across the move.
    const bool underMouse = button->testAttribute(Qt::WA_UnderMouse);
    button->setParent(&backdrop);
    button->setAttribute(Qt::WA_UnderMouse, underMouse);
    backdrop.resize(button->size());
    const QColor colour = pixel(backdrop.grab().toImage(), QPoint(2, 2));
    // The button must leave before the backdrop goes out of scope. A widget deletes its children,
    // and the callers keep their buttons on the stack.
    button->setParent(oldParent);
    return colour;
}

// Pointer in, with the attribute Qt would set for a real pointer.
void pointerIn(FluIconButton* button)
{
    // Set before the event, so that code run by the enter event already finds the pointer over the
    // button.
    button->setAttribute(Qt::WA_UnderMouse, true);
    sendEnter(button);
}

// Mirrors pointerIn(): the attribute is cleared first and the leave event follows.
void pointerOut(FluIconButton* button)
{
    button->setAttribute(Qt::WA_UnderMouse, false);
    sendLeave(button);
}

class FluSpecialButtonsTest : public ThemedTest {};
} // namespace

TEST_F(FluSpecialButtonsTest, IconButtonConstructorsAndProperties)
{
    FluIconButton plain(FluIconType::Settings);
    EXPECT_EQ(plain.font().family(), QStringLiteral("FluAwesome"));
    EXPECT_EQ(plain.font().pixelSize(), 15);
    // The icon is plain text: the enumerator's value is the character code of the glyph in the
    // icon font set above.
    EXPECT_EQ(plain.text(), QString(QChar(char16_t(FluIconType::Settings))));
    EXPECT_EQ(plain.getAwesome(), FluIconType::Settings);
    EXPECT_TRUE(plain.objectName().isEmpty());
    EXPECT_TRUE(plain.styleSheet().isEmpty());
    // The arguments after the icon are the glyph's pixel size, then the width and the height of
    // the button.
    FluIconButton sized(FluIconType::Undo, 20, 30, 24);
    EXPECT_EQ(sized.font().pixelSize(), 20);
    EXPECT_EQ(sized.size(), QSize(30, 24));
    FluIconButton picture(QPixmap(8, 8));
    EXPECT_EQ(picture.getAwesome(), FluIconType::None);

    EXPECT_EQ(plain.getLightHoverColor(), QColor("#CCCCCC"));
    EXPECT_EQ(plain.getDarkHoverColor(), QColor("#4B4B4B"));
    EXPECT_EQ(plain.getLightIconColor(), QColor("#000000"));
    EXPECT_EQ(plain.getDarkIconColor(), QColor("#FFFFFF"));
    EXPECT_EQ(plain.getOpacity(), 1.0);
    QSignalSpy radius(&plain, &FluIconButton::pBorderRadiusChanged);
    QSignalSpy selected(&plain, &FluIconButton::pIsSelectedChanged);
    // The same radius twice, then a selected state that is already false: none of the setters
    // compares with the old value before it notifies.
    plain.setBorderRadius(0);
    plain.setBorderRadius(0);
    plain.setIsSelected(false);
    EXPECT_EQ(radius.count(), 2); // every set notifies
    EXPECT_EQ(selected.count(), 1);
    plain.setAwesome(FluIconType::Redo);
    EXPECT_EQ(plain.text(), QString(QChar(char16_t(FluIconType::Redo))));
}

TEST_F(FluSpecialButtonsTest, IconButtonHoverFadesFromTheAlphaReached)
{
    ManualAnimationClock clock;
    FluIconButton button(FluIconType::Settings, 15, 40, 40);
    // Full red on white makes the alpha easy to read, since green and blue fall from 255 to 0 as
    // it rises.
    button.setLightHoverColor(QColor(255, 0, 0));
    EXPECT_TRUE(near(iconBackground(&button), kIconBackdrop));

    pointerIn(&button);
    clock.advanceBy(87); // half of 175 ms, linear
    const QColor half = iconBackground(&button);
    // 87 of 175 ms is just under one half, so the alpha is about 255 x 87 / 175 = 127. Over white
    // that leaves green and blue near 128; the tolerance of 4 takes up the rounding.
    EXPECT_TRUE(near(half, composite(QColor(255, 0, 0, 127), kIconBackdrop), 4)) << describe(half).toStdString();

    // Leaving now fades down from the alpha reached, not from 255 or 0.
    pointerOut(&button);
    // One millisecond down from 127 is about 126. A fade that started from the full 255 would give
    // almost pure red here, and one that started from 0 would give plain white.
    clock.advanceBy(1);
    const QColor leaving = iconBackground(&button);
    EXPECT_TRUE(near(leaving, composite(QColor(255, 0, 0, 126), kIconBackdrop), 4)) << describe(leaving).toStdString();
    // 1 + 200 ms is past the 175 ms of the fade, so the backdrop must be bare again.
    clock.advanceBy(200);
    EXPECT_TRUE(near(iconBackground(&button), kIconBackdrop));

    pointerIn(&button);
    clock.advanceBy(200);
    EXPECT_TRUE(near(iconBackground(&button), QColor(255, 0, 0)));
}

TEST_F(FluSpecialButtonsTest, SelectedIconButtonShowsTheFullHoverAtOnceAndDisabledIsGrey)
{
    ManualAnimationClock clock;
    FluIconButton button(FluIconType::Settings, 15, 40, 40);
    button.setLightHoverColor(QColor(0, 0, 255));
    button.setIsSelected(true);
    // The clock has not moved since the button was selected, so the full colour cannot come from a
    // fade.
    EXPECT_TRUE(near(iconBackground(&button), QColor(0, 0, 255)));
    pointerIn(&button); // no animation while selected
    EXPECT_TRUE(near(iconBackground(&button), QColor(0, 0, 255)));
    button.setIsSelected(false);
    EXPECT_TRUE(near(iconBackground(&button), QColor(0, 0, 255))); // idle and under the pointer
    pointerOut(&button);
    // Leaving works although no fade-in was ever played on this button: the background still runs
    // down to nothing.
    clock.advanceBy(200);
    EXPECT_TRUE(near(iconBackground(&button), kIconBackdrop));

    // Disabled: no background, the glyph in #B6B6B6.
    FluIconButton disabled(FluIconType::Stop, 30, 40, 40);
    disabled.setEnabled(false);
    disabled.setAttribute(Qt::WA_UnderMouse, true);
    QWidget backdrop;
    setBackdrop(&backdrop, Qt::white);
    disabled.setParent(&backdrop);
    // Set again after the change of parent, for the same reason as in iconBackground(). The button
    // must count as hovered here, or the bare corner below would prove nothing about the disabled
    // state.
    disabled.setAttribute(Qt::WA_UnderMouse, true);
    backdrop.resize(40, 40);
    const QImage image = backdrop.grab().toImage();
    EXPECT_TRUE(near(pixel(image, QPoint(2, 2)), Qt::white));
    // Counts pixels over the whole image, since the shape of the glyph is not known here. Smoothed
    // edges blend into the white, so only a modest number of pixels in the grey itself is asked
    // for.
    EXPECT_GT(countNear(image, QColor("#B6B6B6"), image.rect(), 6), 10);
    // The backdrop was declared after the button and is destroyed first; the button has to be
    // detached or it would be deleted as a child.
    disabled.setParent(nullptr);
}

TEST_F(FluSpecialButtonsTest, IconButtonPictureIsClippedToAnEllipse)
{
    QPixmap green(10, 10);
    green.fill(Qt::green);
    FluIconButton button(green);
    // Twice as wide as high, so that an ellipse can be told from a circle, and larger than the
    // picture, which has to be stretched to fill it.
    button.setFixedSize(60, 30);
    button.setAwesome(FluIconType::Settings); // a picture wins over the glyph
    QWidget backdrop;
    setBackdrop(&backdrop, Qt::white);
    button.setParent(&backdrop);
    backdrop.resize(60, 30);
    const QImage image = backdrop.grab().toImage();
    EXPECT_TRUE(near(pixel(image, QPoint(30, 15)), Qt::green));
    // The half axes are 30 and 15. This pixel lies 27.5 from the centre, inside the ellipse but
    // outside a circle of radius 15. The corner pixel gives (26.5 / 30)² + (12.5 / 15)² = 1.47,
    // more than 1 and so outside. The wide tolerance allows for the smoothed edge.
    EXPECT_TRUE(near(pixel(image, QPoint(2, 15)), Qt::green, 40)); // the ellipse reaches the sides
    EXPECT_TRUE(near(pixel(image, QPoint(3, 2)), Qt::white));      // but not the corners
    // Detached before the backdrop goes, as in the test above.
    button.setParent(nullptr);
}

TEST_F(FluSpecialButtonsTest, HomeButtonLooksAndSignals)
{
    FluHomeButton button;
    EXPECT_EQ(button.objectName(), QStringLiteral("FluHomeButton"));
    auto* layout = button.layout();
    EXPECT_EQ(layout->spacing(), 8);
    EXPECT_EQ(layout->contentsMargins(), QMargins(24, 0, 24, 0));
    button.applyStyleSheet();
    EXPECT_EQ(button.styleSheet(),
              QStringLiteral("#FluHomeButton{background:#00000000; border:1px; "
                             "border-radius:2px;}#FluHomeButton QLabel{color:#FF333333;}"));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark); // same look in both themes
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("color:#FF333333")));

    // One shared list instead of a spy for each signal, because the order between the signals is
    // what counts.
    QStringList order;
    QObject::connect(&button, &FluHomeButton::pressed, [&] { order << QStringLiteral("pressed"); });
    QObject::connect(&button, &FluHomeButton::toggled,
                     [&](bool on) { order << (on ? QStringLiteral("on") : QStringLiteral("off")); });
    QObject::connect(&button, &FluHomeButton::released, [&] { order << QStringLiteral("released"); });
    QObject::connect(&button, &FluHomeButton::clicked, [&] { order << QStringLiteral("clicked"); });
    button.setCheckable(true);
    sendMouse(&button, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FF348CFF")));
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(2, 2));
    // The check state flips before released() and clicked(), as in Qt's own buttons, so a slot on
    // either of them already reads the new state.
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("pressed"), QStringLiteral("on"), QStringLiteral("released"),
                           QStringLiteral("clicked")}));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("color:#FFFFFFFF")));

    // The enabled state is not consulted by the events, only by the look.
    button.setEnabled(false);
    click(&button);
    // One click from before the button was disabled and one from after it; code that must not
    // react to a disabled button has to ask isEnabled() itself.
    EXPECT_EQ(order.count(QStringLiteral("clicked")), 2);
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#00000000")));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("color:#FF999999")));
}

TEST_F(FluSpecialButtonsTest, HomeButtonIconTextAndWidth)
{
    FluHomeButton button;
    button.setIcon(FluIconType::AddFile);
    button.setIconSize(20);
    const auto labels = button.findChildren<QLabel*>();
    QLabel* icon = labels.value(0);
    QLabel* caption = labels.value(1);
    // value() gives a null pointer for an index that is not there. If the second label exists the
    // first does too, so this one check covers both.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(icon->font().family(), QStringLiteral("FluAwesome"));
    EXPECT_EQ(icon->font().pixelSize(), 20);
    EXPECT_EQ(icon->size(), QSize(20, 20));
    EXPECT_EQ(caption->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // Starts from a fixed width of 40, so the width found after setText() can only have come from
    // the text.
    FluScale::setFixedSize(&button, 40, 40);
    const QString text = QStringLiteral("Recent projects");
    button.setText(text);
    // The expected width is the advance of the text alone in the caption's font.
    EXPECT_EQ(button.width(), QFontMetrics(caption->font()).horizontalAdvance(text));
}

TEST_F(FluSpecialButtonsTest, LayerButtonColoursIgnoreThemeAndEnabled)
{
    FluLayerButton button;
    EXPECT_EQ(button.objectName(), QStringLiteral("FluLayerButton"));
    QLabel* chip = button.findChild<QLabel*>();
    EXPECT_EQ(chip->text(), QStringLiteral("00"));
    EXPECT_EQ(chip->size(), QSize(32, 20));
    // The whole string is compared, so the order of the rules and their spacing count as well. The
    // red chip is covered here; the table below has no red entry.
    button.applyStyleSheet();
    EXPECT_EQ(button.styleSheet(),
              QStringLiteral("#FluLayerButton{background:#00000000;border:1px solid #00000000;border-radius:2;}"
                             "#FluLayerButton QLabel{background:#FFFF0000;border:1px solid #FFFF0000;border-radius:2;"
                             "color:#FFFFFFFF;}"));
    // The layer colour fills the chip and the caption colour is its text: white, except on the
    // light chip of LayerAdd, which needs dark text to be readable.
    const struct {
        FluLayerButtonType::ButtonMode type;
        const char *layer, *caption;
    } cases[] = {
        {FluLayerButtonType::Layer00, "#FF000000", "#FFFFFFFF"},
        {FluLayerButtonType::Layer02, "#FFFF8000", "#FFFFFFFF"},
        {FluLayerButtonType::Layer03, "#FF8800F2", "#FFFFFFFF"},
        {FluLayerButtonType::Layer04, "#FF0000FB", "#FFFFFFFF"},
        {FluLayerButtonType::Layer05, "#FFFB00FB", "#FFFFFFFF"},
        {FluLayerButtonType::LayerAdd, "#FFF7F7F7", "#FF333333"},
    };
    for (const auto& c : cases) {
        button.setButtonType(c.type);
        button.applyStyleSheet();
        // The frame's rule has a background of its own, so the pattern starts at QLabel{ to match
        // only the chip's.
        EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("QLabel{background:%1;").arg(c.layer))) << c.type;
        EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("color:%1;}").arg(c.caption))) << c.type;
    }
    // Hover frame even while disabled; the theme changes nothing.
    button.setEnabled(false);
    // applyStyleSheet() is not called after this: the enter event has to renew the style sheet by
    // itself.
    sendEnter(&button);
    EXPECT_TRUE(button.styleSheet().startsWith(
        QStringLiteral("#FluLayerButton{background:#FFD7EFFF;border:1px solid #FF34AEFF;")));
    const QString hovered = button.styleSheet();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(button.styleSheet(), hovered);

    // Checkable: a release flips the state, and clicked() follows.
    QSignalSpy clicked(&button, &FluLayerButton::clicked);
    button.setCheckable(true);
    // The button is still disabled from above, and the click has to work even so.
    click(&button);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(FluSpecialButtonsTest, ImageSizeButtonRatiosAndLooks)
{
    // The type is a plain int so that values naming no ratio can be listed: 7 and -1 must fall
    // back to the look of type 0, glyph and caption alike.
    const struct {
        int type;
        const char* caption;
        char16_t glyph;
    } cases[] = {{0, "1:1", 0xE95B},  {1, "1:2", 0xE95A},  {2, "3:2", 0xE959}, {3, "3:4", 0xE958},
                 {4, "16:9", 0xE957}, {5, "9:16", 0xE956}, {7, "1:1", 0xE95B}, {-1, "1:1", 0xE95B}};
    for (const auto& c : cases) {
        FluImageSizeButton button;
        button.setButtonType(static_cast<FluImageSizeButtonType::ButtonMode>(c.type));
        // The labels come in the order in which they were added to the button, first the glyph and
        // then the caption.
        const auto labels = button.findChildren<QLabel*>();
        EXPECT_EQ(labels.value(0)->text(), QString(QChar(c.glyph))) << c.type;
        EXPECT_EQ(labels.value(1)->text(), QLatin1String(c.caption)) << c.type;
        EXPECT_EQ(labels.value(0)->font().pixelSize(), 24);
        EXPECT_EQ(labels.value(1)->font().pixelSize(), 14);
    }

    FluImageSizeButton button;
    EXPECT_EQ(button.objectName(), QStringLiteral("FluImageSizeButton"));
    button.applyStyleSheet();
    EXPECT_EQ(
        button.styleSheet(),
        QStringLiteral("#FluImageSizeButton{border:1px solid #FFE8E8E8;border-radius:8px;}"
                       "#FluImageSizeButton QLabel{color:#FF333333;}#FluImageSizeButton {background:#FFFFFFFF;}"));
    button.setCheckable(true);
    QSignalSpy toggled(&button, &FluImageSizeButton::toggled);
    QSignalSpy clicked(&button, &FluImageSizeButton::clicked);
    // The enter event comes before the click, so the button is still hovered when its checked look
    // is compared below.
    sendEnter(&button);
    click(&button);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    // Checked and hovered: blue frame and caption, only the background shows the hover.
    EXPECT_EQ(
        button.styleSheet(),
        QStringLiteral("#FluImageSizeButton{border:1px solid #FF34AEFF;border-radius:8px;}"
                       "#FluImageSizeButton QLabel{color:#FF34AEFF;}#FluImageSizeButton {background:#FFF2F1F1;}"));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    // Hovered in the dark theme. No call to applyStyleSheet() stands between the change of theme
    // and this check, so the button must follow the theme unasked. The background rule comes last
    // in the sheet, which is why endsWith() is enough.
    EXPECT_TRUE(button.styleSheet().endsWith(QStringLiteral("{background:#FF5A5A5A;}")));
    // Hover and checked state are both undone, so that the checks below see the plain dark look.
    sendLeave(&button);
    button.setChecked(false);
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("QLabel{color:#FFFFFFFF;}")));
    EXPECT_TRUE(button.styleSheet().endsWith(QStringLiteral("{background:#FF363636;}")));
}

TEST_F(FluSpecialButtonsTest, RenderedSpecialButtonsInBothThemes)
{
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        // The theme is set before the widgets are made, so they are created and styled under it
        // from the start.
        FluTheme::getInstance()->setThemeMode(theme);
        QWidget sheet;
        setBackdrop(&sheet, themeBackdrop(theme));
        auto* grid = new QGridLayout(&sheet);
        const char* homeTexts[] = {"New project", "\xe6\x89\x93\xe5\xbc\x80\xe9\xa1\xb9\xe7\x9b\xae", "Library"};
        const FluIconType::IconName homeIcons[] = {FluIconType::AddFile, FluIconType::UpFile, FluIconType::ToolLibrary};
        for (int i = 0; i < 3; ++i) {
            auto* home = new FluHomeButton();
            home->setIcon(homeIcons[i]);
            home->setIconSize(20);
            // Read as UTF-8 because one of the texts is written as escaped bytes outside ASCII.
            home->setText(QString::fromUtf8(homeTexts[i]));
            FluScale::setFixedSize(home, 200, 40);
            home->setCheckable(true);
            home->setChecked(i == 0);
            home->applyStyleSheet();
            grid->addWidget(home, 0, i);
        }
        for (int i = 0; i < 7; ++i) {
            auto* layer = new FluLayerButton();
            layer->setButtonType(static_cast<FluLayerButtonType::ButtonMode>(i));
            layer->setText(i == 6 ? QStringLiteral("+") : QStringLiteral("0%1").arg(i));
            FluScale::setFixedSize(layer, 40, 28);
            layer->applyStyleSheet();
            // A sent enter event gives this one the hover frame, so the picture shows it beside
            // the resting ones.
            if (i == 2)
                sendEnter(layer);
            // Three to a row, starting below the home buttons: i = 4 goes to row 2, column 1, and
            // i = 6 alone to row 3. The ratios then begin at row 4 and the icon buttons take row
            // 6. Adding a widget to the grid also makes the sheet its owner.
            grid->addWidget(layer, 1 + i / 3, i % 3, Qt::AlignLeft);
        }
        for (int i = 0; i < 6; ++i) {
            auto* ratio = new FluImageSizeButton();
            ratio->setButtonType(static_cast<FluImageSizeButtonType::ButtonMode>(i));
            FluScale::setFixedSize(ratio, 64, 64);
            ratio->setCheckable(true);
            ratio->setChecked(i == 4);
            ratio->applyStyleSheet();
            grid->addWidget(ratio, 4 + i / 3, i % 3, Qt::AlignLeft);
        }
        auto* close = new FluIconButton(FluIconType::WindowClose, 18, 40, 40);
        grid->addWidget(close, 6, 0, Qt::AlignLeft);
        auto* selected = new FluIconButton(FluIconType::Settings, 18, 40, 40);
        // Selected, so its full hover colour appears in the picture without a pointer.
        selected->setIsSelected(true);
        grid->addWidget(selected, 6, 1, Qt::AlignLeft);
        // The sheet is never shown, so it has to take its size from the layout before it is
        // grabbed.
        sheet.adjustSize();
        // The only check is that the picture could be saved; how the buttons look in it is left to
        // the eye.
        EXPECT_TRUE(
            saveTestImage(sheet.grab().toImage(),
                          theme == FluThemeType::Dark ? "specialbuttons_dark.png" : "specialbuttons_light.png"));
    }
}
