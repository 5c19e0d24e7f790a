// Fixed sizes in logical pixels: every styled widget, held as a plain QWidget*, at the ratios 1 and 2.
// The ratio follows the screen, so the sizes are taken in a child process with a 1080-line and a 2880-line screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

#include "childrun.h"
#include "appsetup.h"
#include "flubasepoint.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "fludimension.h"
#include "fludoublespinbox.h"
#include "flufontcombobox.h"
#include "flufontpopup.h"
#include "fluhomebutton.h"
#include "fluimagesizebutton.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "flumaterialcombobox.h"
#include "flumaterialpopup.h"
#include "flumaterialpopupitem.h"
#include "flumodecombobox.h"
#include "flumodepopup.h"
#include "flumodepopupitem.h"
#include "flupivot.h"
#include "fluplaintextedit.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "fluprogressbar.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "fluspinbox.h"
#include "flutabbar.h"
#include "flutabbaritem.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "fluwindowbutton.h"

namespace {
// The parent test sets this variable in the environment of the process it starts, and both tests
// look only at whether it is set, so its value has no meaning. It decides which of the two tests
// does its work and which one skips.
const char* const kFixedSizesChildVariable = "TK_VELUMKIT_FIXED_SIZES";

bool inFixedSizesChild() { return qEnvironmentVariableIsSet(kFixedSizesChildVariable); }

// A class that declared its own setFixedSize would be sized unscaled through a QWidget*: Qt's setters are not
// virtual. Naming the member through the class finds QWidget's only while the class hides none of them.
template <class W> constexpr bool keepsQtFixedSetters()
{
    // The type of &W::setFixedWidth names the class that declares the member, not W. An inherited
    // setter gives void (QWidget::*)(int), while one redeclared in W gives void (W::*)(int) and
    // the comparison fails. setFixedSize has a QSize overload as well, so qOverload has to pick
    // the two-int form first.
    return std::is_same_v<
               decltype(qOverload<int, int>(&W::setFixedSize)),
               void (QWidget::*)(
                   int,
                   int)> && std::is_same_v<decltype(&W::setFixedWidth), void (QWidget::*)(int)> && std::is_same_v<decltype(&W::setFixedHeight), void (QWidget::*)(int)>;
}

// Holds a factory and not a widget because the table below is filled before main, when no
// application object exists and Qt cannot construct widgets. The caller owns what make() returns.
struct WidgetCase {
    const char* name;
    std::function<QWidget*()> make;
};

template <class W> WidgetCase widgetCase(const char* name)
{
    // Checked when the table row is compiled, so a class that hides a setter stops the build
    // before any test runs.
    static_assert(keepsQtFixedSetters<W>(), "a styled widget hides Qt's fixed-size setters");
    return {name, [] { return new W; }};
}

// Both the compile-time check and the size test cover just the classes with a row here, so a new
// styled widget needs one too. Each class must be default constructible.
const WidgetCase kStyledWidgets[] = {
    widgetCase<FluBasePoint>("FluBasePoint"),
    widgetCase<FluCheckBox>("FluCheckBox"),
    widgetCase<FluComboBox>("FluComboBox"),
    widgetCase<FluDoubleSpinBox>("FluDoubleSpinBox"),
    widgetCase<FluFontComboBox>("FluFontComboBox"),
    widgetCase<FluFontPopup>("FluFontPopup"),
    widgetCase<FluHomeButton>("FluHomeButton"),
    widgetCase<FluImageSizeButton>("FluImageSizeButton"),
    widgetCase<FluLayerButton>("FluLayerButton"),
    widgetCase<FluLineEdit>("FluLineEdit"),
    widgetCase<FluMaterialComboBox>("FluMaterialComboBox"),
    widgetCase<FluMaterialPopup>("FluMaterialPopup"),
    widgetCase<FluMaterialPopupItem>("FluMaterialPopupItem"),
    widgetCase<FluModeComboBox>("FluModeComboBox"),
    widgetCase<FluModePopup>("FluModePopup"),
    widgetCase<FluModePopupItem>("FluModePopupItem"),
    widgetCase<FluPivot>("FluPivot"),
    widgetCase<FluPlainTextEdit>("FluPlainTextEdit"),
    widgetCase<FluPopup>("FluPopup"),
    widgetCase<FluPopupItem>("FluPopupItem"),
    widgetCase<FluProgressBar>("FluProgressBar"),
    widgetCase<FluPushButton>("FluPushButton"),
    widgetCase<FluSpinBox>("FluSpinBox"),
    widgetCase<FluTabBar>("FluTabBar"),
    widgetCase<FluTabBarItem>("FluTabBarItem"),
    widgetCase<FluText>("FluText"),
    widgetCase<FluToolButton>("FluToolButton"),
    widgetCase<FluWindowButton>("FluWindowButton"),
};
} // namespace

// The filter given to runChild matches the suite FluFixedSizesChild and not this one, and the
// guard keeps a child from starting another child.
TEST(FluFixedSizes, AtRatiosOneAndTwoInAChild)
{
    if (inFixedSizesChild())
        GTEST_SKIP() << "inside a child";
    // The screen layout travels in QT_QPA_PLATFORM, which Qt reads while the application object is
    // built. It therefore has to be in the child's environment from the start.
    const QString platform =
        offscreenPlatform(QStringLiteral("screens_fixed_sizes.json"), QString::fromLatin1(kRatioOneAndTwoScreens));
    const ChildRun run = runChild(QStringLiteral("FluFixedSizesChild.*"),
                                  {{QString::fromLatin1(kFixedSizesChildVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform}});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(FluFixedSizesChild, EveryStyledWidgetThroughAQWidgetPointer)
{
    if (!inFixedSizesChild())
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An assertion and not an expectation, since screens.at(1) below would be out of range with a
    // single screen.
    ASSERT_EQ(screens.size(), 2);
    FluDimension* dimension = FluDimension::getInstance();
    const struct {
        QScreen* screen;
        int ratio;
    } ratios[] = {{screens.at(0), 1}, {screens.at(1), 2}};
    for (const auto& r : ratios) {
        // The slot is called directly, so no window has to move from one screen to the other.
        dimension->onCurrentScreenChanged(r.screen);
        // The expected sizes below are multiples of r.ratio, so a wrong ratio would make the
        // failures that follow meaningless.
        ASSERT_EQ(dimension->getLogicPixelRatio(), static_cast<float>(r.ratio));
        for (const WidgetCase& c : kStyledWidgets) {
            // A fresh widget for each ratio, so that limits set at ratio 1 cannot pass for those
            // of ratio 2.
            const std::unique_ptr<QWidget> widget(c.make());
            // A fixed size is an equal minimum and maximum. 90 by 30 logical pixels become 180 by
            // 60 at ratio 2.
            FluScale::setFixedSize(widget.get(), 90, 30);
            EXPECT_EQ(widget->minimumSize(), QSize(90 * r.ratio, 30 * r.ratio)) << c.name << " at " << r.ratio;
            EXPECT_EQ(widget->maximumSize(), QSize(90 * r.ratio, 30 * r.ratio)) << c.name << " at " << r.ratio;
            // Both values differ from the 90 and 30 set before, so a call without effect shows up.
            // At ratio 2 they give 142 and 34.
            FluScale::setFixedWidth(widget.get(), 71);
            FluScale::setFixedHeight(widget.get(), 17);
            EXPECT_EQ(widget->maximumSize(), QSize(71 * r.ratio, 17 * r.ratio)) << c.name << " at " << r.ratio;
        }
    }
    // The dimension object is shared by the whole process, so it goes back to the first screen.
    dimension->onCurrentScreenChanged(screens.at(0));
}
