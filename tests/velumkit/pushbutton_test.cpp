// Push button: style strings per look, theme and state; the click and toggle state machine; rendered looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include "appsetup.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutheme.h"
#include "messagecatcher.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;
using Mode = FluPushButtonType::ButtonMode;

// Sends push buttons synthetic mouse, enter and leave events, then compares their style sheets,
// signals and child labels with literal expectations. The states below are the input of
// enterState, which gives a button one look, and expectedSheet builds the text that look must
// produce. A new button has an empty sheet, so a look appears only after applyStyleSheet, a
// handled event or a theme change. The theme lives in the FluTheme singleton and is shared by all
// buttons in the process, so the tests that depend on a particular one set it before they style a
// button.
enum class State { Normal, Hover, Active, Disabled };

// Brings a fresh button into a state through its own events, as a user would.
void enterState(FluPushButton* button, State state)
{
    // The button must be fresh because states add up: one that is already hovered would not return
    // to its normal look here. Enter and press restyle the button from its own handlers, while the
    // other two cases have no such event and must call applyStyleSheet.
    switch (state) {
    case State::Normal:
        button->applyStyleSheet();
        break;
    case State::Hover:
        sendEnter(button);
        break;
    case State::Active:
        // No release follows, so the button is still held down when the caller reads its sheet.
        sendMouse(button, QEvent::MouseButtonPress, QPoint(3, 3));
        break;
    case State::Disabled:
        // Disabling comes first because setEnabled does not restyle; applying before it would
        // leave the sheet of the enabled button.
        button->setEnabled(false);
        button->applyStyleSheet();
        break;
    }
}

// Holds for ratio 1 only: the radius is written as 2px, which becomes 3px at a ratio of 1.5.
// Colours are in Qt's #AARRGGBB form, so #00000000 is fully transparent and #D8FFFFFF is white at
// 216/255, about 85 percent opacity.
QString expectedSheet(const char* background, const char* border, const char* text)
{
    return QStringLiteral("#FluPushButton{background:%1;border:1px solid %2;border-radius:2px;}"
                          "#FluPushButton QLabel{color:%3;}")
        .arg(QLatin1String(background), QLatin1String(border), QLatin1String(text));
}

// Adds nothing to ThemedTest but a suite name of its own. The first test expects light colours
// without choosing a theme, so it relies on the light theme being in force when it starts.
class FluPushButtonTest : public WidgetTesting::ThemedTest {};
} // namespace

TEST_F(FluPushButtonTest, GeneralLightNormalStyleAtRatioOne)
{
    FluPushButton button;
    // The sheet selects its target by this object name, so under another name its rules would not
    // match the button.
    EXPECT_EQ(button.objectName(), QStringLiteral("FluPushButton"));
    EXPECT_TRUE(button.styleSheet().isEmpty()); // the owner applies it
    button.applyStyleSheet();
    // Spelled out in full instead of through expectedSheet, so the exact text is pinned even if
    // that helper changes.
    EXPECT_EQ(button.styleSheet().toStdString(),
              "#FluPushButton{background:#00000000;border:1px solid #FFE8E8E8;border-radius:2px;}"
              "#FluPushButton QLabel{color:#FF333333;}");
}

TEST_F(FluPushButtonTest, ColourTableCases)
{
    // Each row gives a type, theme and state, then the background, border and text colours that
    // must come out. The text colour is used twice: for the caption rule in the button's sheet and
    // for the icon label's own sheet.
    const struct {
        Mode mode;
        FluThemeType::ThemeMode theme;
        State state;
        const char *background, *border, *text;
    } cases[] = {
        {FluPushButtonType::General, FluThemeType::Light, State::Hover, "#FFF2F1F1", "#FFE8E8E8", "#FF333333"},
        {FluPushButtonType::General, FluThemeType::Light, State::Disabled, "#FFF3F3F3", "#FFE8E8E8", "#FF999999"},
        {FluPushButtonType::Highlight, FluThemeType::Light, State::Active, "#FF27A4F8", "#FF27A4F8", "#FFFFFFFF"},
        {FluPushButtonType::ProduceStart, FluThemeType::Light, State::Disabled, "#FF9FD2F5", "#FF9FD2F5", "#D8FFFFFF"},
        {FluPushButtonType::ProduceStop, FluThemeType::Dark, State::Active, "#FFD72F2F", "#FFD72F2F", "#FFFFFFFF"},
        {FluPushButtonType::ConnectNone, FluThemeType::Light, State::Normal, "#00000000", "#FF34AEFF", "#D834AEFF"},
        {FluPushButtonType::ConnectUSB, FluThemeType::Dark, State::Disabled, "#00000000", "#FFA5D1EE", "#FFA5D1EE"},
        {FluPushButtonType::SearchDevice, FluThemeType::Light, State::Hover, "#FFF2F1F1", "#00000000", "#FF333333"},
        {FluPushButtonType::Restore, FluThemeType::Dark, State::Hover, "#FF313131", "#FF313131", "#FFD9D9D9"},
        {FluPushButtonType::CreateManually, FluThemeType::Dark, State::Active, "#00000000", "#00000000", "#FF34AEFF"},
        {FluPushButtonType::HeaderBack, FluThemeType::Light, State::Disabled, "#00000000", "#00000000", "#FFFFFFFF"},
        {FluPushButtonType::SelectFeatures, FluThemeType::Light, State::Hover, "#FFFFFFFF", "#FF34AEFF", "#FF34AEFF"},
        // Dark SelectFeatures and unknown types are styled as General.
        {FluPushButtonType::SelectFeatures, FluThemeType::Dark, State::Normal, "#FF666666", "#FF666666", "#FFE1E1E1"},
        {static_cast<Mode>(42), FluThemeType::Dark, State::Disabled, "#FF666666", "#FF666666", "#72FFFFFF"},
        {static_cast<Mode>(-1), FluThemeType::Light, State::Normal, "#00000000", "#FFE8E8E8", "#FF333333"},
    };
    for (const auto& c : cases) {
        // The theme is set before the button exists, so the sheet read below comes from enterState
        // and not from a theme change.
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluPushButton button;
        // The type must be set before the state, because setButtonType does not restyle. In the
        // other order, the Highlight row would still show the General colours.
        button.setButtonType(c.mode);
        enterState(&button, c.state);
        EXPECT_EQ(button.styleSheet(), expectedSheet(c.background, c.border, c.text))
            << "type " << int(c.mode) << " theme " << int(c.theme) << " state " << int(c.state);
        // The icon label is the first label child, before the caption. value(0) gives a null
        // pointer for an empty list, which the assertion catches before the label is used.
        const auto* icon = button.findChildren<QLabel*>().value(0);
        ASSERT_NE(icon, nullptr);
        // The icon label has a sheet of its own, which must follow the text colour even though no
        // icon has been set here.
        EXPECT_EQ(icon->styleSheet(), QStringLiteral("color:%1").arg(QLatin1String(c.text)));
    }
}

// setChecked and setButtonType store their value and leave the sheet alone until the next
// applyStyleSheet. That is why the General active background #FFE8E8E8 is still there after the
// type has become Highlight.
TEST_F(FluPushButtonTest, CheckedShowsActiveOnlyAfterApply)
{
    FluPushButton button;
    button.setCheckable(true);
    button.applyStyleSheet();
    const QString normal = button.styleSheet();
    button.setChecked(true);
    EXPECT_EQ(button.styleSheet(), normal);
    button.applyStyleSheet();
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FFE8E8E8")));
    // The type alone does not restyle either.
    button.setButtonType(FluPushButtonType::Highlight);
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FFE8E8E8")));
}

TEST_F(FluPushButtonTest, ThemeChangeRestylesLiveButtons)
{
    FluPushButton button;
    button.setButtonType(FluPushButtonType::Restore);
    // Neither construction nor the choice of type writes a sheet, so the text checked below can
    // only come from the theme change.
    EXPECT_TRUE(button.styleSheet().isEmpty());
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light); // same mode still restyles
    EXPECT_EQ(button.styleSheet(), expectedSheet("#FFF7F7F7", "#FFF7F7F7", "#FF333333"));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(button.styleSheet(), expectedSheet("#FF585858", "#FF585858", "#FFD9D9D9"));
}

TEST_F(FluPushButtonTest, EveryStyleSheetParses)
{
    // Walking the enum's meta data brings a newly added type into the loop by itself; the count
    // check below then fails and asks for the number to be updated. Two themes, 12 types and four
    // states make 96 buttons.
    const QMetaEnum modes = QMetaEnum::fromType<FluPushButtonType::ButtonMode>();
    ASSERT_EQ(modes.keyCount(), 12);
    // Installed before the first button, because the sheets are parsed during the grabs in the
    // loop and the messages have to be collected from then on.
    MessageCatcher catcher;
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        for (int m = 0; m < modes.keyCount(); ++m)
            for (State state : {State::Normal, State::Hover, State::Active, State::Disabled}) {
                FluPushButton button;
                // The index m is turned into the enum's value, since enum values need not run from
                // 0 without gaps.
                button.setButtonType(static_cast<Mode>(modes.value(m)));
                // With an icon set, the icon label takes part in the grab, so its separate sheet
                // is parsed as well.
                button.setIcon(FluIconType::Settings);
                enterState(&button, state);
                button.resize(120, 32);
                button.grab(); // polishing parses the sheets
            }
    }
    EXPECT_TRUE(catcher.matching(QStringLiteral("Could not parse")).isEmpty())
        << catcher.all().join(QLatin1Char('\n')).toStdString();

    // Control: the same polishing does report a broken sheet, so the check above can fail.
    QFrame broken;
    // The closing brace is missing, so the parser must reject this text. The earlier expectation
    // has already been evaluated, so this message cannot disturb it.
    broken.setStyleSheet(QStringLiteral("#X{background:#FFFFFF;"));
    broken.resize(20, 20);
    broken.grab();
    EXPECT_FALSE(catcher.matching(QStringLiteral("Could not parse")).isEmpty());
}

// A release counts as a click without any check of the pointer's position or of which mouse button
// was used. The running total is 1 after the release outside, 2 after the right button and 4 after
// the double click.
TEST_F(FluPushButtonTest, ClickedOnEveryReleaseWhereverThePointerIs)
{
    FluPushButton button;
    button.resize(100, 30);
    QSignalSpy clicked(&button, &FluPushButton::clicked);
    QSignalSpy toggled(&button, &FluPushButton::toggled);

    sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FFE8E8E8"))); // pressed look
    // The button is 100 by 30, so (500, 500) lies far outside it.
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(500, 500));                  // released off the button
    EXPECT_EQ(clicked.count(), 1);

    sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(clicked.count(), 2);
    // The button is not checkable, so clicks do not touch the checked state and toggled stays
    // silent.
    EXPECT_EQ(toggled.count(), 0);

    // A double click: the second press comes as a double-click event, its release still clicks.
    sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(10, 10));
    sendMouse(&button, QEvent::MouseButtonDblClick, QPoint(10, 10));
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(10, 10));
    // Two clicks from above plus the two releases of the double click; the double-click event
    // itself adds none.
    EXPECT_EQ(clicked.count(), 4);
}

// On release the checked state flips and toggled goes out before clicked, so a slot on clicked
// already sees the new value. Swapping the two would hand such slots the old one.
TEST_F(FluPushButtonTest, CheckableTogglesBeforeClicked)
{
    FluPushButton button;
    button.setCheckable(true);
    QStringList order;
    QObject::connect(&button, &FluPushButton::toggled, [&](bool checked) {
        order << (checked ? QStringLiteral("toggled:on") : QStringLiteral("toggled:off"));
    });
    // Both slots append to one list because the order between two signals matters here; two
    // separate spies would give counts but not that order.
    QObject::connect(&button, &FluPushButton::clicked, [&] { order << QStringLiteral("clicked"); });
    for (int i = 0; i < 2; ++i) {
        sendMouse(&button, QEvent::MouseButtonPress, QPoint(2, 2));
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(2, 2));
        if (i == 0) {
            EXPECT_TRUE(button.isChecked());
            // The mouse button is up again at this point, so the active background comes from the
            // checked state alone.
            EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("background:#FFE8E8E8"))); // active while checked
        }
    }
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("toggled:on"), QStringLiteral("clicked"), QStringLiteral("toggled:off"),
                           QStringLiteral("clicked")}));
    EXPECT_FALSE(button.isChecked());
}

TEST_F(FluPushButtonTest, DisabledButtonIsSilentAndKeepsItsStates)
{
    FluPushButton button;
    button.setCheckable(true);
    sendEnter(&button);
    // Kept as the reference for both later comparisons: the sheet must equal it while the button
    // is disabled and again after it is enabled.
    const QString hovered = button.styleSheet();
    button.setEnabled(false);
    QSignalSpy clicked(&button, &FluPushButton::clicked);
    QSignalSpy toggled(&button, &FluPushButton::toggled);
    sendMouse(&button, QEvent::MouseButtonPress, QPoint(2, 2));
    sendMouse(&button, QEvent::MouseButtonRelease, QPoint(2, 2));
    // The disabled button drops this event, so its hover state outlives the disabled period and
    // shows again at the next applyStyleSheet.
    sendLeave(&button);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(button.styleSheet(), hovered); // disabling alone does not restyle
    button.setEnabled(true);
    button.applyStyleSheet();
    EXPECT_EQ(button.styleSheet(), hovered); // still hovered: the leave was ignored
}

// Guards the release handler: once clicked has been emitted the button may be gone, so the handler
// must not touch its members afterwards. A stray access may pass unnoticed in a plain run and show
// up only under a memory checker.
TEST_F(FluPushButtonTest, ClickSlotMayDeleteTheButton)
{
    // Created on the heap because the slot deletes it; a button on the stack would be destroyed a
    // second time at the end of the test.
    auto* button = new FluPushButton();
    bool deleted = false;
    QObject::connect(button, &FluPushButton::clicked, [&] {
        delete button;
        deleted = true;
    });
    sendMouse(button, QEvent::MouseButtonPress, QPoint(2, 2));
    sendMouse(button, QEvent::MouseButtonRelease, QPoint(2, 2));
    // The pointer dangles by now, so the outcome is read from the local flag and not from the
    // button.
    EXPECT_TRUE(deleted);
}

TEST_F(FluPushButtonTest, IconTextAndSpacers)
{
    FluPushButton button;
    // The order of the children matters: the icon label comes first and the caption second, which
    // ColourTableCases relies on too.
    auto labels = button.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    QLabel* icon = labels[0];
    QLabel* caption = labels[1];
    EXPECT_EQ(caption->text(), QStringLiteral("label"));
    EXPECT_EQ(caption->font().pixelSize(), 14);
    // The button is not shown, so isVisible would be false for both labels. isHidden tells whether
    // the label itself was hidden, and setIcon is what reveals it.
    EXPECT_TRUE(icon->isHidden());
    EXPECT_EQ(icon->maximumWidth(), 16);

    button.setText(QStringLiteral("OK"));
    button.setTextSize(18);
    button.setIcon(FluIconType::Check);
    EXPECT_EQ(caption->text(), QStringLiteral("OK"));
    EXPECT_EQ(caption->font().pixelSize(), 18);
    EXPECT_FALSE(icon->isHidden());
    // U+E92A lies in Unicode's private use area, so its shape depends on the font; the family
    // check below belongs with it.
    EXPECT_EQ(icon->text(), QString(QChar(char16_t(0xE92A))));
    EXPECT_EQ(icon->font().family(), QStringLiteral("FluAwesome"));
    // The caption was set to 18 above and the icon stays at 14, so the two sizes are independent.
    EXPECT_EQ(icon->font().pixelSize(), 14);
    button.setIconSize(20);
    EXPECT_EQ(icon->font().pixelSize(), 20);
    // setIconSize raises the label's width limit along with the font, here from 16 to 20; a limit
    // left at 16 could cut off a larger glyph.
    EXPECT_EQ(icon->maximumWidth(), 20);

    auto* outer = button.layout();
    ASSERT_EQ(outer->count(), 3);
    // One call takes the layout from three items to one, so both spacers go together. The second
    // call finds none left and changes nothing.
    button.removeSpacer();
    EXPECT_EQ(outer->count(), 1);
    button.removeSpacer();
    EXPECT_EQ(outer->count(), 1);
}

// Lays out every type against every state and saves one picture per theme. No pixel is compared;
// the expectation covers only the result of saving.
TEST_F(FluPushButtonTest, RenderEveryLookInBothThemes)
{
    const QMetaEnum modes = QMetaEnum::fromType<FluPushButtonType::ButtonMode>();
    const State states[] = {State::Normal, State::Hover, State::Active, State::Disabled};
    // Runs parallel to states: the same index picks the heading and the state of a column, so both
    // lists must keep the same order.
    const char* stateNames[] = {"normal", "hover", "active", "disabled"};
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        QWidget sheet;
        sheet.setObjectName(QStringLiteral("sheet"));
        // The QLabel rule colours the headings. Labels inside the buttons keep their own colours,
        // because Qt prefers the sheet set nearer to the widget over an inherited one.
        sheet.setStyleSheet(theme == FluThemeType::Dark
                                ? QStringLiteral("#sheet{background:#2B2B2B;} QLabel{color:#DDDDDD;}")
                                : QStringLiteral("#sheet{background:#FFFFFF;} QLabel{color:#333333;}"));
        sheet.setAttribute(Qt::WA_StyledBackground);
        // The layout belongs to sheet, and widgets added to it become children of sheet, so all of
        // them are freed at the end of each theme's round.
        auto* grid = new QGridLayout(&sheet);
        grid->setSpacing(10);
        for (int s = 0; s < 4; ++s)
            grid->addWidget(new QLabel(QString::fromLatin1(stateNames[s])), 0, s + 1);
        for (int m = 0; m < modes.keyCount(); ++m) {
            grid->addWidget(new QLabel(QString::fromLatin1(modes.key(m))), m + 1, 0);
            for (int s = 0; s < 4; ++s) {
                auto* button = new FluPushButton(&sheet);
                button->setButtonType(static_cast<Mode>(modes.value(m)));
                button->setText(QString::fromLatin1(modes.key(m)));
                // Types with an even index get an icon, so the picture shows buttons both with and
                // without one.
                if (m % 2 == 0)
                    button->setIcon(FluIconType::Settings);
                FluScale::setFixedSize(button, 150, 32);
                grid->addWidget(button, m + 1, s + 1);
                // Comes last because the state applies the sheet, and a type set afterwards would
                // not show.
                enterState(button, states[s]);
            }
        }
        // The sheet is not shown, so it must be given the size its layout asks for before it is
        // grabbed.
        sheet.adjustSize();
        const QImage image = sheet.grab().toImage();
        EXPECT_TRUE(saveTestImage(image, theme == FluThemeType::Dark ? "pushbutton_dark.png" : "pushbutton_light.png"));
    }
}
