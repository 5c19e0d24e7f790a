// Spin boxes: the arrow steps and bounds of the frame spin box, the finishing signals of the decimal one, and the
// zoom spin box's painted buttons and menu.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>

#include "flucontrolarrow.h"
#include "fludoublespinbox.h"
#include "flumenu.h"
#include "fluspinbox.h"
#include "fluzoomspinbox.h"
#include "menutesting.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;
using namespace MenuTesting;

// The tests drive each widget as a user would, through its arrows, line edit, key, mouse and focus
// events or context menu, and then read back its text, signals, style sheet, painted pixels or
// menu entries. Each test builds its own spin boxes, and the table tests build a fresh one per row
// where state could carry over.
class FluSpinBoxTest : public ThemedTest {};

// The search also covers nested children and gives null when there is no line edit. Tests read the
// edit because value() can't show formatting: "30.0" and "30.00" are the same number.
QLineEdit* editOf(QWidget* spin) { return spin->findChild<QLineEdit*>(); }

// The up and down arrows of a frame spin box, in that order.
QList<FluControlArrow*> arrowsOf(FluSpinBox& spin) { return spin.findChildren<FluControlArrow*>(); }

// Delivers only the press, straight to the widget, so neither a shown window nor keyboard focus is
// needed. sendEvent returns after the handlers have run, which lets callers check signals on the
// next line.
void sendSpinKey(QWidget* widget, int key)
{
    // sendEvent leaves ownership with the caller, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST_F(FluSpinBoxTest, ArrowStepsRespectTheBoundsAndReportBeforeTheText)
{
    // No setter is called here: the 100.0 start, the 99.9 maximum and the step of 1 are all the
    // constructor's defaults.
    FluSpinBox spin;
    EXPECT_EQ(spin.objectName(), QStringLiteral("FluSpinBox"));
    QLineEdit* edit = editOf(&spin);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("100.0"));
    EXPECT_DOUBLE_EQ(spin.value(), 100.0);
    const auto arrows = arrowsOf(spin);
    ASSERT_EQ(arrows.size(), 2);
    QSignalSpy changed(&spin, SIGNAL(valueChanged(double)));
    // No value in this test is -1, so a handler that never ran would show up in the comparison
    // below.
    double seenDuringSignal = -1;
    QObject::connect(&spin, &FluSpinBox::valueChanged, [&] { seenDuringSignal = spin.value(); });

    // Above the maximum of 99.9: up shows the maximum without a signal.
    click(arrows[0]);
    EXPECT_EQ(edit->text(), QStringLiteral("99.9"));
    EXPECT_EQ(changed.count(), 0);
    // The up click left 99.9 in the edit, so one step down gives 98.9, which is inside the bounds
    // and is signalled.
    click(arrows[1]);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 98.9);
    // The signal carries 98.9 while value() still gives 99.9, because value() reads the text and
    // the text is replaced only after the signal. A handler that needs the new number must take it
    // from the argument.
    EXPECT_DOUBLE_EQ(seenDuringSignal, 99.9);
    EXPECT_EQ(edit->text(), QStringLiteral("98.9"));
}

// The new value is the number in the edit plus or minus the step. Within the bounds it is
// signalled and shown with one decimal; outside them the nearer bound is shown and nothing is
// signalled. So "0.5" down by 1 gives -0.5 and shows "0.0" silently, while "50.00" with a maximum
// of 10 shows "10.0" in either direction, as both 49 and 51 are too high. Empty or non-numeric
// text counts as 0, and a step of 0 still signals the unchanged 7.
TEST_F(FluSpinBoxTest, StepTable)
{
    const struct {
        const char* start;
        double minimum, maximum;
        int step;
        bool up;
        const char* shown;
        bool signalled;
        // Compared only in rows with signalled set; the 0 in the other rows is filler.
        double reported;
    } cases[] = {
        {"100.0", 0, 99.9, 1, false, "99.0", true, 99.0}, {"30.00", 0, 99.9, 1, true, "31.0", true, 31.0},
        {"0.5", 0, 99.9, 1, false, "0.0", false, 0},      {"50.00", 0, 10, 1, true, "10.0", false, 0},
        {"50.00", 0, 10, 1, false, "10.0", false, 0},     {"", 0, 99.9, 5, true, "5.0", true, 5.0},
        {"abc", -10, 10, 2, false, "-2.0", true, -2.0},   {"7", 0, 99.9, 0, true, "7.0", true, 7.0},
    };
    for (const auto& c : cases) {
        FluSpinBox spin;
        spin.setMinimum(c.minimum);
        spin.setMaximum(c.maximum);
        spin.setSingleStep(c.step);
        // The text goes in through the edit because setValue would reformat it and could never
        // produce "" or "abc".
        editOf(&spin)->setText(QString::fromLatin1(c.start));
        // Attached after the setup, so it counts only what the click causes.
        QSignalSpy changed(&spin, &FluSpinBox::valueChanged);
        click(arrowsOf(spin)[c.up ? 0 : 1]);
        EXPECT_EQ(editOf(&spin)->text(), QString::fromLatin1(c.shown)) << c.start << (c.up ? " up" : " down");
        // This has to be an ASSERT: the check below reads the first signal, which doesn't exist if
        // the count is 0.
        ASSERT_EQ(changed.count(), c.signalled ? 1 : 0) << c.start;
        if (c.signalled)
            EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), c.reported);
    }
}

TEST_F(FluSpinBoxTest, SetValueShowsTwoDecimalsQuietly)
{
    FluSpinBox spin;
    QSignalSpy changed(&spin, &FluSpinBox::valueChanged);
    // setValue writes two decimals, while an arrow step writes one: 30 shows as "30.00" here, and
    // as "31.0" after a step up.
    spin.setValue(30);
    EXPECT_EQ(editOf(&spin)->text(), QStringLiteral("30.00"));
    // The double nearest to -1.005 lies slightly closer to zero, so rounding to two decimals gives
    // -1.00 and not -1.01.
    spin.setValue(-1.005);
    EXPECT_EQ(editOf(&spin)->text(), QStringLiteral("-1.00"));
    // No clamping: the bounds apply to arrow steps only.
    spin.setValue(500);
    EXPECT_DOUBLE_EQ(spin.value(), 500.0);
    EXPECT_EQ(changed.count(), 0);
    // An emptied edit reads as 0, the same starting point an arrow step uses.
    editOf(&spin)->setText(QString());
    EXPECT_DOUBLE_EQ(spin.value(), 0.0);
    spin.setEditToolTip(QStringLiteral("Threshold"));
    EXPECT_EQ(editOf(&spin)->toolTip(), QStringLiteral("Threshold"));
}

// Disabled outranks pressed, and pressed outranks hovered. The pressed border differs by theme:
// #FF0084FF in light, #FF34AEFF in dark, where the latter is the light theme's hover colour. In
// dark, an idle border has the background's colour and so can't be seen.
TEST_F(FluSpinBoxTest, FrameBorderFollowsPressHoverAndTheme)
{
    const struct {
        FluThemeType::ThemeMode theme;
        bool enabled, hovered, pressed;
        const char *background, *border, *text;
    } cases[] = {
        {FluThemeType::Light, true, false, false, "#FFFFFFFF", "#FFD7D7D7", "#FF333333"},
        {FluThemeType::Light, true, true, false, "#FFFFFFFF", "#FF34AEFF", "#FF333333"},
        {FluThemeType::Light, true, true, true, "#FFFFFFFF", "#FF0084FF", "#FF333333"},
        {FluThemeType::Light, false, true, true, "#FFFFFFFF", "#FFD7D7D7", "#FF999999"},
        {FluThemeType::Dark, true, false, true, "#FF363636", "#FF34AEFF", "#FFDDDEE0"},
        {FluThemeType::Dark, true, false, false, "#FF363636", "#FF363636", "#FFDDDEE0"},
        {FluThemeType::Dark, false, false, false, "#FF363636", "#FF363636", "#FF888888"},
    };
    for (const auto& c : cases) {
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluSpinBox spin;
        if (c.hovered)
            sendEnter(&spin);
        if (c.pressed)
            sendMouse(&spin, QEvent::MouseButtonPress, QPoint(2, 2));
        // Disabling comes after the hover and press because a disabled widget drops mouse presses.
        // The disabled light row thus proves that the disabled colours win over states already
        // set.
        spin.setEnabled(c.enabled);
        // Rebuilds the sheet from the final state, so a row doesn't depend on which earlier event
        // already refreshed it.
        spin.applyStyleSheet();
        EXPECT_EQ(spin.styleSheet(),
                  QStringLiteral("#FluSpinBox{background:%1;border:1px solid %2;border-radius:2px;}#FluSpinBox "
                                 "QLineEdit{background:transparent;border:none;color:%3;padding-left:6px}")
                      .arg(QLatin1String(c.background), QLatin1String(c.border), QLatin1String(c.text)));
    }
    // A press on an arrow reaches the frame: the border shows it while the arrow is held.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluSpinBox spin;
    spin.resize(100, 30);
    spin.show();
    auto* up = arrowsOf(spin)[0];
    // No release follows, so the arrow is still held when the border is checked.
    sendMouse(up, QEvent::MouseButtonPress, QPoint(1, 1));
    // applyStyleSheet isn't called in this part: the frame has to rebuild its own sheet when the
    // arrow is pressed.
    EXPECT_TRUE(spin.styleSheet().contains(QStringLiteral("solid #FF0084FF")));
}

TEST_F(FluSpinBoxTest, DoubleSpinBoxFinishesOnReturnAndReportsFocusOut)
{
    FluDoubleSpinBox spin;
    EXPECT_EQ(spin.objectName(), QStringLiteral("FluDoubleSpinBox"));
    spin.setRange(0, 1000);
    spin.setDecimals(1);
    // Set before the spies are attached, so this change isn't counted below.
    spin.setValue(12.5);
    // Without keyboard tracking typed text is read only when the edit finishes.
    spin.setKeyboardTracking(false);
    QSignalSpy finished(&spin, SIGNAL(valueFinished(double)));
    QSignalSpy focusOut(&spin, SIGNAL(focusOut()));
    QSignalSpy changed(&spin, SIGNAL(valueChanged(double)));
    // Return reports the value held when it arrived, before the box reads the typed text.
    auto* edit = editOf(&spin);
    edit->setText(QStringLiteral("40.0"));
    // The key goes to the spin box itself and not to its line edit, as the signal comes from the
    // box's own key handling.
    sendSpinKey(&spin, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_DOUBLE_EQ(finished.at(0).at(0).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(spin.value(), 40.0);
    // The first Return stored 40.0, so a second finishing key reports that value. Return and the
    // keypad's Enter are separate key codes, and both must finish the edit.
    sendSpinKey(&spin, Qt::Key_Enter);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_DOUBLE_EQ(finished.at(1).at(0).toDouble(), 40.0);
    // Arrow keys and steps change the value without finishing.
    sendSpinKey(&spin, Qt::Key_Up);
    spin.stepBy(2);
    EXPECT_EQ(finished.count(), 2);
    // Only a lower bound is checked: the key and the step change the value once each, and taking
    // over the typed 40.0 is a change as well.
    EXPECT_GE(changed.count(), 2);
    EXPECT_EQ(focusOut.count(), 0);
    // Sent directly, so the test needs no active window and no second widget to take the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&spin, &out);
    EXPECT_EQ(focusOut.count(), 1);
}

// Here focus takes the place the press has in the frame spin box: disabled outranks focused, and
// focused outranks hovered. The focused border is #FF0084FF in both themes.
TEST_F(FluSpinBoxTest, DoubleSpinBoxSheetByFocusHoverAndTheme)
{
    const struct {
        FluThemeType::ThemeMode theme;
        bool enabled, hovered, focused;
        const char *images, *background, *border, *text;
    } cases[] = {
        {FluThemeType::Light, true, false, false, "button2_", "#FFFFFFFF", "#FFD7D7D7", "#FF333333"},
        {FluThemeType::Light, true, true, false, "button2_", "#FFFFFFFF", "#FF34AEFF", "#FF333333"},
        {FluThemeType::Light, true, true, true, "button2_", "#FFFFFFFF", "#FF0084FF", "#FF333333"},
        {FluThemeType::Light, false, true, true, "button2_", "#FFFFFFFF", "#FFD7D7D7", "#FF999999"},
        {FluThemeType::Dark, true, false, true, "button_night_", "#FF363636", "#FF0084FF", "#FFDDDEE0"},
        {FluThemeType::Dark, true, true, false, "button_night_", "#FF363636", "#FF34AEFF", "#FFDDDEE0"},
        {FluThemeType::Dark, false, false, false, "button_night_", "#FF363636", "#FF363636", "#FF888888"},
    };
    for (const auto& c : cases) {
        FluTheme::getInstance()->setThemeMode(c.theme);
        FluDoubleSpinBox spin;
        if (c.hovered)
            sendEnter(&spin);
        if (c.focused) {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(&spin, &in);
        }
        // Disabled last, so the hover and focus of the disabled light row are already set and must
        // be overridden.
        spin.setEnabled(c.enabled);
        spin.applyStyleSheet();
        // Completes the file name that the sheet prefixes with spinbox_up_ or spinbox_down_:
        // "button2_" becomes "button2_1x.png".
        const QString images = QString::fromLatin1(c.images) + QStringLiteral("1x.png");
        // Both sides are turned into std::string, which gtest prints as readable text when they
        // differ.
        EXPECT_EQ(spin.styleSheet().toStdString(),
                  QStringLiteral("#FluDoubleSpinBox::up-button{image:url(:/resources/image/spinbox_up_%1);}"
                                 "#FluDoubleSpinBox::down-button{image:url(:/resources/image/spinbox_down_%1);}"
                                 "#FluDoubleSpinBox{background:%2;border:1px solid %3;padding-left:6px;}"
                                 "#FluDoubleSpinBox{border-radius:2px;color:%4;font-size:13px}")
                      .arg(images, QLatin1String(c.background), QLatin1String(c.border), QLatin1String(c.text))
                      .toStdString());
    }
    // The images of the sheet exist.
    for (const char* image :
         {":/resources/image/spinbox_up_button2_1x.png", ":/resources/image/spinbox_down_button_night_1x.png"})
        EXPECT_FALSE(QImage(QString::fromLatin1(image)).isNull()) << image;
}

// In the 120 by 30 box the buttons are 22 pixels square and 4 pixels from the edges: down covers x
// 4 to 25, up covers 94 to 115. The edit field takes 30 to 89, which leaves a gap of 4 pixels on
// either side.
TEST_F(FluSpinBoxTest, ZoomSpinBoxButtonsSitAtBothEnds)
{
    FluZoomSpinBox spin;
    EXPECT_EQ(spin.size(), QSize(120, 30));
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.rect = spin.rect();
    option.subControls = QStyle::SC_All;
    auto spans = [&](QStyle::SubControl control) {
        const QRect r = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, control, &spin);
        // QRect::right() is the last pixel inside, left + width - 1, so 4 and 25 mean a width of
        // 22.
        return std::make_pair(r.left(), r.right());
    };
    EXPECT_EQ(spans(QStyle::SC_SpinBoxDown), std::make_pair(4, 25));
    EXPECT_EQ(spans(QStyle::SC_SpinBoxUp), std::make_pair(94, 115));
    EXPECT_EQ(spans(QStyle::SC_SpinBoxEditField), std::make_pair(30, 89));
    const QRect up = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    EXPECT_EQ(up.top(), 4);
    EXPECT_EQ(up.bottom(), 25);
    EXPECT_EQ(editOf(&spin)->alignment(), Qt::AlignCenter);
}

// A button darkens only when it is the active sub-control and the state has State_MouseOver; the
// second row has the first without the second and stays light.
TEST_F(FluSpinBoxTest, ZoomButtonsDarkenOnlyUnderThePointer)
{
    FluZoomSpinBox spin;
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.rect = spin.rect();
    option.subControls = QStyle::SC_All;
    const struct {
        QStyle::SubControl active;
        bool over;
        QColor up, down;
    } cases[] = {
        {QStyle::SC_SpinBoxUp, true, QColor(0xCC, 0xCC, 0xCC), QColor(0xE8, 0xE8, 0xE8)},
        {QStyle::SC_SpinBoxUp, false, QColor(0xE8, 0xE8, 0xE8), QColor(0xE8, 0xE8, 0xE8)},
        {QStyle::SC_SpinBoxDown, true, QColor(0xE8, 0xE8, 0xE8), QColor(0xCC, 0xCC, 0xCC)},
        {QStyle::SC_SpinBoxEditField, true, QColor(0xE8, 0xE8, 0xE8), QColor(0xE8, 0xE8, 0xE8)},
    };
    for (const auto& c : cases) {
        option.activeSubControls = c.active;
        // Replaces the state taken by initFrom, so the real pointer or focus can't affect the
        // result.
        option.state = QStyle::State_Enabled | (c.over ? QStyle::State_MouseOver : QStyle::State_None);
        QImage image(120, 30, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::white);
        QPainter painter(&image);
        spin.style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, &spin);
        painter.end();
        // Corners of the buttons, clear of their glyphs.
        EXPECT_TRUE(near(pixel(image, QPoint(97, 8)), c.up)) << describe(pixel(image, QPoint(97, 8))).toStdString();
        EXPECT_TRUE(near(pixel(image, QPoint(7, 8)), c.down)) << describe(pixel(image, QPoint(7, 8))).toStdString();
        // At y 3 this point lies above the buttons and the edit field, which start at y 4, so it
        // shows the box's background, the same in every row.
        EXPECT_TRUE(near(pixel(image, QPoint(60, 3)), QColor(0xF7, 0xF7, 0xF7)));
    }
}

// Each entry pairs a text with its enabled flag, and "-" stands for a separator. With the value at
// the maximum of 400 the increase command is greyed and decrease is not. Nothing is selected, so
// cut, copy and delete are greyed too.
TEST_F(FluSpinBoxTest, ZoomMenuOffersEditAndStepCommands)
{
    FluZoomSpinBox spin;
    spin.setRange(10, 400);
    spin.setValue(400);
    spin.show();
    // Paste is enabled only with text on the clipboard, so the test supplies some.
    QGuiApplication::clipboard()->setText(QStringLiteral("120"));
    const QList<MenuEntry> editable = runContextMenu(&spin, QPoint(60, 15), QString());
    const QList<MenuEntry> expected = {
        {QStringLiteral("撤销"), false}, {QStringLiteral("恢复"), false}, {QStringLiteral("-"), true},
        {QStringLiteral("剪切"), false}, {QStringLiteral("复制"), false}, {QStringLiteral("粘贴"), true},
        {QStringLiteral("删除"), false}, {QStringLiteral("-"), true},     {QStringLiteral("全选"), true},
        {QStringLiteral("-"), true},     {QStringLiteral("增加"), false}, {QStringLiteral("减少"), true},
        {QStringLiteral("-"), true},
    };
    EXPECT_EQ(editable, expected);

    // Read-only: copy and select all are the only edit commands.
    spin.setReadOnly(true);
    // With everything selected, copy becomes available and select all has nothing left to do,
    // hence the true and false below.
    spin.selectAll();
    const QList<MenuEntry> readOnly = runContextMenu(&spin, QPoint(60, 15), QString());
    ASSERT_GE(readOnly.size(), 3);
    EXPECT_EQ(readOnly.at(0), (MenuEntry{QStringLiteral("复制"), true}));
    EXPECT_EQ(readOnly.at(1).text, QStringLiteral("-"));
    EXPECT_EQ(readOnly.at(2), (MenuEntry{QStringLiteral("全选"), false}));
    // Three edit entries plus four more, as many as follow select all in the editable menu.
    EXPECT_EQ(readOnly.size(), 7);
}

TEST_F(FluSpinBoxTest, ZoomMenuOpensAtThePointerOrMidSpinBox)
{
    FluZoomSpinBox spin;
    spin.move(100, 100);
    spin.show();
    // The menu itself shifts its panel a few pixels left when it shows, whatever opened it; compare the two.
    QPoint byMouse;
    runContextMenu(&spin, QPoint(20, 10), QString(), QContextMenuEvent::Mouse, &byMouse);
    QPoint byKey;
    // The event is at (20, 10). The mouse opens the menu there, the key at (20 + 60, 15) in the
    // 120 by 30 box, so the difference is (60, 5) and the panel's own shift cancels out.
    runContextMenu(&spin, QPoint(20, 10), QString(), QContextMenuEvent::Keyboard, &byKey);
    // From the key: half the width to the right of the event's x, at half the height.
    EXPECT_EQ(byKey - byMouse, QPoint(60, 15 - 10));
}

TEST_F(FluSpinBoxTest, ZoomMenuStepsAndDeletes)
{
    FluZoomSpinBox spin;
    spin.setRange(10, 400);
    spin.setSingleStep(10);
    spin.setValue(100);
    spin.show();
    // The last argument names the entry to trigger: 100 + 10 gives 110, and the two decreases
    // after it give 90.
    runContextMenu(&spin, QPoint(60, 15), QStringLiteral("增加"));
    EXPECT_EQ(spin.value(), 110);
    runContextMenu(&spin, QPoint(60, 15), QStringLiteral("减少"));
    runContextMenu(&spin, QPoint(60, 15), QStringLiteral("减少"));
    EXPECT_EQ(spin.value(), 90);
    // Nothing chosen: nothing changes, and the menu is gone.
    runContextMenu(&spin, QPoint(60, 15), QString());
    EXPECT_EQ(spin.value(), 90);
    // Several menus have been opened by now; one left behind as a child of the spin box would be
    // found here.
    EXPECT_EQ(spin.findChildren<FluMenu*>().size(), 0);
    // Delete removes the selected characters.
    editOf(&spin)->setText(QStringLiteral("345"));
    // Start 1, length 1 selects the "4" of "345", so deleting it leaves "35".
    editOf(&spin)->setSelection(1, 1);
    runContextMenu(&spin, QPoint(60, 15), QStringLiteral("删除"));
    EXPECT_EQ(editOf(&spin)->text(), QStringLiteral("35"));
}

TEST_F(FluSpinBoxTest, ZoomTextColoursArriveAfterAThemeChange)
{
    FluZoomSpinBox hidden;
    // A transparent base colour in the edit's palette is the sign that the spin box has applied
    // its colours.
    auto transparentBase = [](FluZoomSpinBox& spin) {
        return editOf(&spin)->palette().color(QPalette::Base) == QColor(Qt::transparent);
    };
    EXPECT_FALSE(transparentBase(hidden));
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    // Hidden, the colours come once the event loop runs.
    EXPECT_FALSE(transparentBase(hidden));
    EXPECT_TRUE(waitUntil([&] { return transparentBase(hidden); }, 5000));
    EXPECT_EQ(editOf(&hidden)->palette().color(QPalette::Text), QColor(Qt::black));

    FluZoomSpinBox shown;
    shown.show();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    // No wait here: on a visible box the colours must be in place as soon as setThemeMode returns.
    EXPECT_TRUE(transparentBase(shown));
}
