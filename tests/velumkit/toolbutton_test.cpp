// Tool button: the colour table read back from painted pixels, the indicator, menu placement and the
// press, release and toggle state machine.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "flumenu.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;
using ToolType = FluToolButtonType::ButtonMode;

// The colour table of the tool button as its users read it: background / border / caption for normal, hover,
// active (pressed or checked) and disabled.
struct ToolRow {
    // Must equal the enum key at the same position. The painting test compares the names one by
    // one, so the rows have to keep the enum's order.
    const char* type;
    // One look per column as numbered by lookColumn, each written background/border/caption. A "t"
    // means fully transparent; other parts are #RRGGBB, or #AARRGGBB with the alpha first.
    const char* looks[4];
};

// Read by index together with the enum's keys, so a new button type needs a row here and in the
// dark table at its enum position. In the Highlight row, for example, column 2 is the pressed or
// checked look: accent background and border with a white caption.
const ToolRow kLightTable[] = {
    {"General", {"t/t/#333333", "#F7F7F7/#F7F7F7/#333333", "#F7F7F7/#F7F7F7/#333333", "t/t/#999999"}},
    {"Highlight", {"t/t/#34AEFF", "#F3F3F3/#F3F3F3/#34AEFF", "#34AEFF/#34AEFF/#FFFFFF", "#F3F3F3/#F3F3F3/#999999"}},
    {"Menu", {"t/t/#333333", "#5BBEFF/#5BBEFF/#FFFFFF", "#34AEFF/#34AEFF/#FFFFFF", "t/t/#999999"}},
    {"MenuButton",
     {"#36383B/#36383B/#FFFFFF", "#1A1A1E/#1A1A1E/#FFFFFF", "#1A1A1E/#1A1A1E/#FFFFFF", "#36383B/#36383B/#7F8084"}},
    {"Jog",
     {"#F7F7F7/#F7F7F7/#333333", "#F2F1F1/#F2F1F1/#333333", "#E5E5E5/#E5E5E5/#333333", "#F7F7F7/#F7F7F7/#D9D9D9"}},
    {"TitleMinimize",
     {"#2D2F33/#2D2F33/#FF0000", "#E5E6E7/#E5E6E7/#FF0000", "#E8E9EA/#E8E9EA/#FF0000", "#2D2F33/#2D2F33/#FF0000"}},
    {"TitleClose",
     {"#2D2F33/#2D2F33/#C0C0C1", "#C42B1C/#C42B1C/#C0C0C1", "#C73F30/#C73F30/#C0C0C1", "#2D2F33/#2D2F33/#C0C0C1"}},
    {"LayerGeneral", {"t/t/#333333", "#F2F1F1/#F2F1F1/#333333", "#E5E5E5/#E5E5E5/#333333", "t/t/#999999"}},
    {"ChatGPT",
     {"#525E61/#525E61/#FFFFFF", "#818789/#818789/#FFFFFF", "#818789/#818789/#FFFFFF", "#525E61/#525E61/#FFFFFF"}},
    {"LayerShow", {"t/t/#999999", "t/t/#999999", "t/t/#333333", "t/t/#999999"}},
    {"LayerOutput", {"t/t/#999999", "t/t/#999999", "t/t/#34AEFF", "t/t/#999999"}},
    {"ConnectNone", {"t/t/#999999", "#F7F7F7/t/#333333", "#F7F7F7/t/#333333", "t/t/#999999"}},
    {"ConnectWiFi", {"t/t/#61C423", "#F1FFE8/#F1FFE8/#61C423", "#F1FFE8/#F1FFE8/#3D9E00", "t/t/#A5D18A"}},
    {"BorderButton",
     {"t/#E8E8E8/#333333", "#F2F1F1/#E8E8E8/#333333", "#E8E8E8/#34AEFF/#333333", "#F3F3F3/#E8E8E8/#999999"}},
    {"ImageButton",
     {"#FFFFFF/#E8E8E8/#333333", "#FFFFFF/#E8E8E8/#333333", "#FFFFFF/#34AEFF/#34AEFF", "#FFFFFF/#E8E8E8/#333333"}},
    {"HeaderBack", {"t/t/#FFFFFF", "t/t/#FFFFFF", "t/t/#FFFFFF", "t/t/#FFFFFF"}},
};

// Some captions here are translucent. Menu's #D8FFFFFF has alpha 216 of 255, so over the hover
// background #141414 it paints as 20 + 235 * 216 / 255, about 219 per channel. MenuButton,
// ChatGPT, LayerShow, LayerOutput, ConnectNone and HeaderBack have the same row in both tables, so
// a change to one of them usually concerns both.
const ToolRow kDarkTable[] = {
    {"General", {"t/t/#D9D9D9", "#242424/#242424/#D9D9D9", "#242424/#242424/#D9D9D9", "t/t/#888888"}},
    {"Highlight",
     {"#363636/#363636/#34AEFF", "#141414/#141414/#34AEFF", "#34AEFF/#34AEFF/#FFFFFF", "#363636/#363636/#666666"}},
    {"Menu", {"t/t/#D8FFFFFF", "#141414/#141414/#D8FFFFFF", "#34AEFF/#34AEFF/#D8FFFFFF", "#363636/#363636/#888888"}},
    {"MenuButton",
     {"#36383B/#36383B/#FFFFFF", "#1A1A1E/#1A1A1E/#FFFFFF", "#1A1A1E/#1A1A1E/#FFFFFF", "#36383B/#36383B/#7F8084"}},
    {"Jog",
     {"#585858/#585858/#D9D9D9", "#313131/#313131/#D9D9D9", "#242424/#242424/#D9D9D9", "#313131/#313131/#888888"}},
    {"TitleMinimize",
     {"#090909/#090909/#FFFFFF", "#171717/#171717/#FFFFFF", "#141414/#141414/#FFFFFF", "#090909/#090909/#FFFFFF"}},
    {"TitleClose",
     {"#090909/#090909/#FFFFFF", "#C42B1C/#C42B1C/#FFFFFF", "#B02819/#B02819/#FFFFFF", "#090909/#090909/#FFFFFF"}},
    {"LayerGeneral", {"t/t/#D9D9D9", "#313131/#313131/#D9D9D9", "#242424/#242424/#D9D9D9", "t/t/#888888"}},
    {"ChatGPT",
     {"#525E61/#525E61/#FFFFFF", "#818789/#818789/#FFFFFF", "#818789/#818789/#FFFFFF", "#525E61/#525E61/#FFFFFF"}},
    {"LayerShow", {"t/t/#999999", "t/t/#999999", "t/t/#333333", "t/t/#999999"}},
    {"LayerOutput", {"t/t/#999999", "t/t/#999999", "t/t/#34AEFF", "t/t/#999999"}},
    {"ConnectNone", {"t/t/#999999", "#F7F7F7/t/#333333", "#F7F7F7/t/#333333", "t/t/#999999"}},
    {"ConnectWiFi", {"t/#61C423/#61C423", "#F1FFE8/#61C423/#61C423", "#F1FFE8/#3D9E00/#3D9E00", "t/#A5D18A/#A5D18A"}},
    {"BorderButton",
     {"#666666/#666666/#E1E1E1", "#848383/#848383/#E1E1E1", "#383838/#34AEFF/#E1E1E1", "#666666/#666666/#72FFFFFF"}},
    {"ImageButton",
     {"#363636/#E8E8E8/#333333", "#363636/#E8E8E8/#333333", "#363636/#34AEFF/#34AEFF", "#363636/#E8E8E8/#333333"}},
    {"HeaderBack", {"t/t/#FFFFFF", "t/t/#FFFFFF", "t/t/#FFFFFF", "t/t/#FFFFFF"}},
};

// The order matters: the values index kPressNames, and the render test makes them by casting 0 to
// 4.
enum class Press { Normal, Hover, Pressed, Checked, Disabled };
// One name per Press value in the same order, used in failure messages.
const char* const kPressNames[] = {"normal", "hover", "pressed", "checked", "disabled"};

// Pressed and checked both show the active look.
int lookColumn(Press state)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added state.
    switch (state) {
    case Press::Normal:
        return 0;
    case Press::Hover:
        return 1;
    case Press::Pressed:
    case Press::Checked:
        return 2;
    case Press::Disabled:
        return 3;
    }
    // Reached only for a value that is none of the enumerators; it falls back to the normal
    // column.
    return 0;
}

// The colours as the table states them, alpha included. The caller blends them before comparing
// with opaque pixels.
struct Expected {
    QColor background, border, caption;
};

// Needs all three parts, since the list is read without a length check. "t/#E8E8E8/#333333"
// becomes a background with alpha 0, a grey border and a dark caption.
Expected parseLook(const char* look)
{
    const QStringList parts = QString::fromLatin1(look).split(QLatin1Char('/'));
    // "t" is no colour name Qt knows and would give an invalid QColor, so it is turned into alpha
    // 0 by hand.
    auto colour = [](const QString& text) { return text == QLatin1String("t") ? QColor(0, 0, 0, 0) : QColor(text); };
    return {colour(parts.at(0)), colour(parts.at(1)), colour(parts.at(2))};
}

// A backdrop no table colour uses, so a transparent look is told apart from a painted one.
const QColor kBackdrop(10, 200, 100);

// Brings a button into one state and makes sure its sheet shows it. Hover and press restyle
// through the button's own event handling; the other states only set flags and need an explicit
// applyStyleSheet. Call it after the type and the other settings, because the sheet is built from
// what is set at that moment.
void enterPress(FluToolButton* button, Press state)
{
    switch (state) {
    case Press::Normal:
        button->applyStyleSheet();
        break;
    case Press::Hover:
        sendEnter(button);
        break;
    case Press::Pressed:
        // No release follows, so the button is still held down when it is painted.
        sendMouse(button, QEvent::MouseButtonPress, QPoint(3, 3));
        break;
    case Press::Checked:
        button->setCheckable(true);
        // Needs setCheckable first; Qt's buttons ignore setChecked otherwise.
        button->setChecked(true);
        button->applyStyleSheet();
        break;
    case Press::Disabled:
        button->setEnabled(false);
        button->applyStyleSheet();
        break;
    }
}

// An empty class over the shared fixture, there for the suite name.
class FluToolButtonTest : public ThemedTest {};
} // namespace

// Paints 2 themes by 16 types by 5 states and compares three pixels of each button with the table.
// Reading pixels instead of the sheet text also catches rules that are present but do not take
// effect.
TEST_F(FluToolButtonTest, ColourTablePaintedInEveryTypeThemeAndState)
{
    const QMetaEnum types = QMetaEnum::fromType<FluToolButtonType::ButtonMode>();
    // Stops the test if a type is added or removed, before the loop below can read past a table or
    // leave a type out.
    ASSERT_EQ(types.keyCount(), 16);
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        const ToolRow* table = theme == FluThemeType::Dark ? kDarkTable : kLightTable;
        for (int t = 0; t < 16; ++t) {
            // A mismatch ends the whole test, since every later row would be compared with the
            // wrong type.
            ASSERT_STREQ(types.key(t), table[t].type);
            for (Press state : {Press::Normal, Press::Hover, Press::Pressed, Press::Checked, Press::Disabled}) {
                // A fresh backdrop and button for each state, so no hover, press or check carries
                // over. The backdrop deletes its child.
                QWidget backdrop;
                setBackdrop(&backdrop, kBackdrop);
                auto* button = new FluToolButton(&backdrop);
                button->setButtonType(static_cast<ToolType>(types.value(t)));
                // A full block: its inside is exactly the caption colour.
                button->setText(QString(QChar(0x2588)));
                // Large enough for the block to cover the middle of the button, where the caption
                // pixel is read.
                button->setTextSize(24);
                FluScale::setFixedSize(button, 64, 40);
                button->move(10, 10);
                // Leaves 10 pixels of backdrop on each side: 64 + 20 by 40 + 20.
                backdrop.resize(84, 60);
                enterPress(button, state);
                const QImage image = backdrop.grab().toImage();

                const Expected want = parseLook(table[t].looks[lookColumn(state)]);
                // Layers are blended in painting order: the background over the backdrop, then
                // border and caption each over the resulting background. A "t" background
                // therefore expects the backdrop colour itself.
                const QColor background = composite(want.background, kBackdrop);
                const QColor border = composite(want.border, background);
                const QColor caption = composite(want.caption, background);
                const QString where =
                    QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(table[t].type),
                             theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             QLatin1String(kPressNames[int(state)]));
                // Five pixels in is past the one-pixel border and far left of the centred block.
                const QColor gotBackground = pixel(image, QPoint(10 + 5, 10 + 20));
                // The button's first pixel column at half height, which is the left border well
                // away from the rounded corners.
                const QColor gotBorder = pixel(image, QPoint(10, 10 + 20));
                // The centre of the 64 by 40 button, inside the block character.
                const QColor gotCaption = pixel(image, QPoint(10 + 32, 10 + 20));
                EXPECT_TRUE(near(gotBackground, background))
                    << where.toStdString() << " background " << describe(gotBackground).toStdString() << " want "
                    << describe(background).toStdString();
                // A transparent border shows the rounded background's antialiased edge over the backdrop.
                const bool borderOk =
                    want.border.alpha() > 0 ? near(gotBorder, border) : between(gotBorder, background, kBackdrop);
                EXPECT_TRUE(borderOk) << where.toStdString() << " border " << describe(gotBorder).toStdString()
                                      << " want " << describe(border).toStdString();
                EXPECT_TRUE(near(gotCaption, caption))
                    << where.toStdString() << " caption " << describe(gotCaption).toStdString() << " want "
                    << describe(caption).toStdString();
            }
        }
    }
}

TEST_F(FluToolButtonTest, StyleSheetTextAndIndicatorColours)
{
    FluToolButton button;
    EXPECT_EQ(button.objectName(), QStringLiteral("FluToolButton"));
    EXPECT_TRUE(button.styleSheet().isEmpty()); // the owner applies it
    button.applyStyleSheet();
    // An untouched button counts as General without an indicator. Its transparent table entries
    // appear as #00000000, and the sheet is compared whole, so the order of the rules counts too.
    EXPECT_EQ(button.styleSheet().toStdString(),
              "#FluToolButton{background:#00000000;border:1px solid #00000000;border-radius:4px;}"
              "#FluToolButton QLabel{color:#FF333333;}#FluToolButton #Indicator{color:#FF999999;}"
              "#FluToolButton QToolTip{font-size:14px;}");

    const struct {
        FluToolButtonIndicatorType::IndicatorMode indicator;
        bool hovered;
        const char* colour;
    } cases[] = {
        {FluToolButtonIndicatorType::SeparateMove, false, "#FFC0C0C1"},
        {FluToolButtonIndicatorType::SeparateMove, true, "#FFFFFFFF"},
        {FluToolButtonIndicatorType::Separate, false, "#FF999999"},
        {FluToolButtonIndicatorType::Separate, true, "#FF333333"},
        {FluToolButtonIndicatorType::None, true, "#FF333333"},
    };
    // SeparateMove has its own pair of colours, while Separate and None share the ordinary hover
    // colour.
    for (const auto& c : cases) {
        FluToolButton indicated;
        indicated.setIndicatorType(c.indicator);
        // The enter event restyles by itself; only the resting case has to ask for the sheet.
        if (c.hovered)
            sendEnter(&indicated);
        else
            indicated.applyStyleSheet();
        EXPECT_TRUE(indicated.styleSheet().contains(QStringLiteral("#Indicator{color:%1;}").arg(c.colour)))
            << int(c.indicator) << " " << c.hovered;
    }

    // Unknown types look like General; radii come from the type.
    FluToolButton unknown;
    // Matches no enumerator, so this reaches the fallback for values outside the table.
    unknown.setButtonType(static_cast<ToolType>(99));
    unknown.applyStyleSheet();
    EXPECT_TRUE(unknown.styleSheet().startsWith(QStringLiteral("#FluToolButton{background:#00000000;")));
    FluToolButton chat;
    chat.setButtonType(FluToolButtonType::ChatGPT);
    chat.applyStyleSheet();
    // The default button above has a radius of 4 pixels, so 8 can only come from the type.
    EXPECT_TRUE(chat.styleSheet().contains(QStringLiteral("border-radius:8px")));
}

// Setting the same indicator twice must leave a single label. Hovering lowers it, and leaving puts
// it back exactly where it was.
TEST_F(FluToolButtonTest, SeparateIndicatorColumnIsReusedAndDropsOnHover)
{
    FluToolButton button;
    button.setIndicatorType(FluToolButtonIndicatorType::SeparateMove);
    button.setIndicatorType(FluToolButtonIndicatorType::SeparateMove);
    const auto indicators = button.findChildren<QLabel*>(QStringLiteral("Indicator"));
    ASSERT_EQ(indicators.size(), 1);
    QLabel* indicator = indicators.first();
    EXPECT_EQ(indicator->text(), QString(QChar(0xE974)));
    EXPECT_EQ(indicator->size(), QSize(10, 10));
    EXPECT_EQ(indicator->font().pixelSize(), 10);

    // The label gets its real position only once the button is shown and the pending layout has
    // run, and the resting height must be read after that.
    button.resize(80, 40);
    button.show();
    QCoreApplication::processEvents();
    const int restingY = indicator->geometry().y();
    sendEnter(&button);
    // Applies the changed margin at once; otherwise the old geometry could still be read here.
    button.layout()->activate();
    EXPECT_EQ(indicator->geometry().y() - restingY, 3); // a 6-pixel top margin moves a centred glyph by half
    sendLeave(&button);
    button.layout()->activate();
    EXPECT_EQ(indicator->geometry().y(), restingY);
}

// The triangle sits 8 pixels from the right edge and 16 from the bottom, worked out once per call:
// 60 - 8 and 40 - 16 give (52, 24). It belongs to no layout that would move it later.
TEST_F(FluToolButtonTest, TriangleIndicatorPlacedFromTheSizeAtTheCall)
{
    FluToolButton button;
    button.resize(60, 40);
    button.setIndicatorType(FluToolButtonIndicatorType::General);
    auto* triangle = button.findChild<QLabel*>(QStringLiteral("Triangle"));
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->pos(), QPoint(52, 24));
    EXPECT_EQ(triangle->size(), QSize(6, 6));
    EXPECT_EQ(triangle->text(), QString(QChar(0xE96F)));
    button.resize(100, 60);
    EXPECT_EQ(triangle->pos(), QPoint(52, 24)); // does not follow later resizes
    // Repeating the call is how an owner places it again after a resize: 100 - 8 and 60 - 16 give
    // (92, 44), with the existing label reused.
    button.setIndicatorType(FluToolButtonIndicatorType::General);
    EXPECT_EQ(triangle->pos(), QPoint(92, 44));
    EXPECT_EQ(button.findChildren<QLabel*>(QStringLiteral("Triangle")).size(), 1);
}

// The caption may raise a fixed width that is too small but never lowers it again, so the button
// does not jump when its text gets shorter.
TEST_F(FluToolButtonTest, CaptionWidensButNeverNarrows)
{
    FluToolButton button;
    FluScale::setFixedWidth(&button, 20);
    const QString caption = QStringLiteral("A rather long caption");
    button.setText(caption);
    const auto labels = button.findChildren<QLabel*>();
    // The second label in creation order is the caption, after the icon. value gives null for a
    // missing index where at would assert, so the check below can report it.
    QLabel* captionLabel = labels.value(1);
    ASSERT_NE(captionLabel, nullptr);
    // Measured with the label's own font, because another font would give a different width.
    const int advance = QFontMetrics(captionLabel->font()).horizontalAdvance(caption);
    EXPECT_EQ(button.width(), advance);
    // The maximum has to grow as well, or the old fixed width of 20 would hold the button back.
    EXPECT_EQ(button.maximumWidth(), advance);
    button.setText(QStringLiteral("x"));
    EXPECT_EQ(button.width(), advance);
    EXPECT_EQ(button.text(), QStringLiteral("x"));
}

TEST_F(FluToolButtonTest, PictureIconStretchedAndStylesArrangeTheGrid)
{
    FluToolButton button;
    QPixmap wide(40, 10);
    wide.fill(Qt::red);
    // The picture is stretched to a 20 by 20 square, and its 4 to 1 proportions are not kept.
    button.setIcon(wide, 20);
    QLabel* icon = button.findChildren<QLabel*>().value(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(20, 20));
    EXPECT_TRUE(icon->isHidden()); // the style decides what shows

    auto* grid = button.findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    QLabel* caption = button.findChildren<QLabel*>().value(1);
    // Gives a widget's grid cell as (column, row), so x is the column. A widget that is not in the
    // grid comes back as (-1, -1).
    auto cellOf = [grid](QWidget* w) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return QPoint(column, row);
    };
    // The style is switched step by step on one button, and each step starts from what the
    // previous one left. IconOnly and TextOnly change visibility, whereas TextUnderIcon only moves
    // the caption below the icon and keeps it hidden.
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    EXPECT_FALSE(icon->isHidden());
    EXPECT_TRUE(caption->isHidden());
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(cellOf(icon), QPoint(0, 0));
    EXPECT_EQ(cellOf(caption), QPoint(0, 1));
    EXPECT_TRUE(caption->isHidden()); // visibility untouched
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    EXPECT_TRUE(icon->isHidden());
    EXPECT_FALSE(caption->isHidden());
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(cellOf(icon), QPoint(0, 0));
    EXPECT_EQ(cellOf(caption), QPoint(1, 0));

    // The same label that held the picture now shows a glyph from the icon font.
    button.setIcon(FluIconType::Settings);
    EXPECT_EQ(icon->text(), QString(QChar(char16_t(FluIconType::Settings))));
    EXPECT_EQ(icon->font().family(), QStringLiteral("FluAwesome"));
    // For a glyph the icon size is the font's pixel size.
    button.setIconSize(20);
    EXPECT_EQ(icon->font().pixelSize(), 20);
}

// One list collects all four signals, so their order is tested. A press emits only pressed; the
// release changes the check state first and then emits toggled, released and clicked.
TEST_F(FluToolButtonTest, PressReleaseToggleAndSignalOrder)
{
    FluToolButton button;
    button.setCheckable(true);
    QStringList order;
    QObject::connect(&button, &FluToolButton::pressed, [&] { order << QStringLiteral("pressed"); });
    QObject::connect(&button, &FluToolButton::toggled,
                     [&](bool on) { order << (on ? QStringLiteral("toggled:on") : QStringLiteral("toggled:off")); });
    QObject::connect(&button, &FluToolButton::released, [&] { order << QStringLiteral("released"); });
    QObject::connect(&button, &FluToolButton::clicked, [&] { order << QStringLiteral("clicked"); });

    sendMouse(&button, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FFF7F7F7"))); // active while pressed
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(400, 400));                  // off the button still counts
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("pressed"), QStringLiteral("toggled:on"), QStringLiteral("released"),
                           QStringLiteral("clicked")}));
    EXPECT_TRUE(button.isChecked());

    // A double click gives two clicks: the second press is a double-click event, its release counts.
    order.clear();
    // Starts from the checked state left by the first click, so this second click switches it off
    // again.
    sendMouse(&button, QEvent::MouseButtonDblClick, QPoint(2, 2));
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(order.count(QStringLiteral("clicked")), 1);
    EXPECT_FALSE(button.isChecked());

    // Disabled: nothing changes and nothing is emitted.
    order.clear();
    button.setEnabled(false);
    // Qt does not pass mouse events to a disabled widget's handlers, so neither press nor release
    // may leave a trace.
    click(&button);
    sendEnter(&button);
    EXPECT_TRUE(order.isEmpty());
}

// setChecked changes the state alone. The sheet keeps the transparent normal background until the
// owner applies it, and only then shows the accent colour.
TEST_F(FluToolButtonTest, SetCheckedShowsOnlyAfterApply)
{
    FluToolButton button;
    button.setButtonType(FluToolButtonType::Highlight);
    button.setCheckable(true);
    button.applyStyleSheet();
    button.setChecked(true);
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#00000000")));
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FF34AEFF")));
}

// A press on a button with a menu opens the menu without blocking, so the checks run while it is
// open. Closing it must end the press, as no release event is ever sent.
TEST_F(FluToolButtonTest, MenuOpensBesideTheButtonByDirectionAndClosingEndsThePress)
{
    const struct {
        FluMenuDirectionType::DirectionMode direction;
        // Based on the 80 by 30 button with a gap of 4: Left opens 84 to its right, Bottom 34
        // below its top. With the button at (150, 100), Bottom expects the menu at (144, 134) in
        // window coordinates, after the shift of 6.
        QPoint offset; // from the button's top-left, before the menu's own shift
    } cases[] = {
        {FluMenuDirectionType::TopCenter, QPoint(-40, 30 + 4)},
        {FluMenuDirectionType::Left, QPoint(80 + 4, 0)},
        {FluMenuDirectionType::Bottom, QPoint(0, 30 + 4)},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(400, 300);
        auto* button = new FluToolButton(&window);
        FluScale::setFixedSize(button, 80, 30);
        button->move(150, 100);
        // Declared after the window, so it is destroyed before the button that refers to it.
        FluMenu menu;
        menu.addAction(QStringLiteral("One"));
        menu.setMenuDirection(c.direction);
        button->setMenu(&menu);
        // The window must be on screen before the press, since the menu is placed from the
        // button's global position.
        window.show();
        QSignalSpy pressed(button, &FluToolButton::pressed);
        sendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5));
        ASSERT_TRUE(menu.isVisible());
        EXPECT_EQ(pressed.count(), 1);
        // The menu nudges itself 6 pixels left on every show.
        EXPECT_EQ(menu.pos(), button->mapToGlobal(c.offset) - QPoint(6, 0)) << int(c.direction);
        EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("background:#FFF7F7F7")));
        menu.close();
        // Back to the normal look although the mouse was never released.
        EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("background:#00000000")));
    }
}

// Draws a chart with one row per type and one column per state, for a person to look at. The only
// check is that the picture can be saved.
TEST_F(FluToolButtonTest, RenderEveryLookInBothThemes)
{
    const QMetaEnum types = QMetaEnum::fromType<FluToolButtonType::ButtonMode>();
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        QWidget sheet;
        sheet.setObjectName(QStringLiteral("sheet"));
        sheet.setStyleSheet(theme == FluThemeType::Dark ? QStringLiteral("#sheet{background:#2B2B2B;}")
                                                        : QStringLiteral("#sheet{background:#FFFFFF;}"));
        sheet.setAttribute(Qt::WA_StyledBackground);
        auto* grid = new QGridLayout(&sheet);
        grid->setSpacing(8);
        for (int t = 0; t < types.keyCount(); ++t) {
            auto* name = new QLabel(QString::fromLatin1(types.key(t)));
            name->setStyleSheet(theme == FluThemeType::Dark ? QStringLiteral("color:#DDDDDD;")
                                                            : QStringLiteral("color:#333333;"));
            grid->addWidget(name, t, 0);
            // The columns follow the order of Press, shifted by one because column 0 holds the
            // type name.
            for (int s = 0; s < 5; ++s) {
                auto* button = new FluToolButton(&sheet);
                button->setButtonType(static_cast<ToolType>(types.value(t)));
                button->setIcon(FluIconType::ToolPen);
                // Even rows get a Latin caption and odd rows a non-Latin one, so the chart shows
                // both scripts.
                button->setText(QString::fromUtf8(t % 2 ? "\xe7\x94\xbb\xe7\xac\x94" : "Pen"));
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                // Rows 1, 5, 9 and 13 also carry an indicator.
                if (t % 4 == 1)
                    button->setIndicatorType(FluToolButtonIndicatorType::Separate);
                FluScale::setFixedSize(button, 90, 32);
                grid->addWidget(button, t, s + 1);
                // Comes last, so the sheet is built with the type, icon, indicator and size
                // already set.
                enterPress(button, static_cast<Press>(s));
            }
        }
        // The sheet is never shown, so it has to be given the size its grid needs before it is
        // painted.
        sheet.adjustSize();
        EXPECT_TRUE(saveTestImage(sheet.grab().toImage(),
                                  theme == FluThemeType::Dark ? "toolbutton_dark.png" : "toolbutton_light.png"));
    }
}

// The button does not own the menu, and the owner may delete it first. The button must then notice
// that it is gone and treat the press as an ordinary one, still emitting pressed once.
TEST_F(FluToolButtonTest, APressAfterTheMenuWasDeletedOpensNothing)
{
    FluToolButton button;
    auto* menu = new FluMenu();
    button.setMenu(menu);
    delete menu;
    QSignalSpy pressed(&button, &FluToolButton::pressed);
    click(&button);
    EXPECT_EQ(pressed.count(), 1);
}
