// Every style sheet the widgets build, in every type, state and theme, parses: polishing them raises no
// "Could not parse stylesheet" warning.
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <functional>
#include <vector>

#include "fluappbar.h"
#include "fluhomebutton.h"
#include "fluimagesizebutton.h"
#include "flulayerbutton.h"
#include "flulineedit.h"
#include "flumaskwidget.h"
#include "fluplaintextedit.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "flutooltip.h"
#include "messagecatcher.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Brings a widget into one of its states through its own events and setters.
using StateStep = std::function<void(QWidget*)>;

// The steps are idle, hovered, pressed and disabled. They take a plain QWidget so that one list
// serves all the widget classes, and each is run on a newly built widget, so states don't add up.
// The list is static, which keeps the returned reference valid.
const std::vector<StateStep>& pointerStates()
{
    static const std::vector<StateStep> steps = {
        [](QWidget*) {},
        [](QWidget* w) { sendEnter(w); },
        [](QWidget* w) { sendMouse(w, QEvent::MouseButtonPress, QPoint(2, 2)); },
        [](QWidget* w) { w->setEnabled(false); },
    };
    return steps;
}

// Builds, styles and polishes one widget; a sheet Qt cannot parse shows up as a warning.
void polish(QWidget* widget, const std::function<void()>& applyStyleSheet)
{
    // The sheet is set first, so that grab() below meets it: grab() renders the widget without
    // showing it, and that makes Qt polish it and parse the sheet.
    applyStyleSheet();
    widget->resize(120, 40);
    widget->grab();
}

class FluStyleSheetsTest : public ThemedTest {};
} // namespace

TEST_F(FluStyleSheetsTest, EveryBuiltSheetParses)
{
    // Created before the first widget, so warnings raised by constructors are caught as well.
    MessageCatcher catcher;
    int polished = 0;
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        for (const StateStep& state : pointerStates()) {
            // Reading the modes from the meta enum brings new ones into the test by themselves.
            // The loop goes through value(t) because enum values need not run from 0 without gaps.
            const QMetaEnum toolTypes = QMetaEnum::fromType<FluToolButtonType::ButtonMode>();
            for (int t = 0; t < toolTypes.keyCount(); ++t)
                for (auto indicator : {FluToolButtonIndicatorType::None, FluToolButtonIndicatorType::SeparateMove}) {
                    FluToolButton button;
                    button.setButtonType(static_cast<FluToolButtonType::ButtonMode>(toolTypes.value(t)));
                    button.setIndicatorType(indicator);
                    // The state comes before polish() so that applyStyleSheet builds the sheet for
                    // that state.
                    state(&button);
                    polish(&button, [&] { button.applyStyleSheet(); });
                    ++polished;
                }
            // This range is fixed at types 0 to 6, so a layer type added later needs the bound
            // raised by hand.
            for (int t = 0; t < 7; ++t) {
                FluLayerButton layer;
                layer.setButtonType(static_cast<FluLayerButtonType::ButtonMode>(t));
                state(&layer);
                polish(&layer, [&] { layer.applyStyleSheet(); });
                ++polished;
            }
            for (bool checked : {false, true}) {
                FluHomeButton home;
                // Must precede setChecked, which Qt ignores on a button that isn't checkable.
                home.setCheckable(true);
                home.setChecked(checked);
                state(&home);
                polish(&home, [&] { home.applyStyleSheet(); });
                FluImageSizeButton ratio;
                ratio.setCheckable(true);
                ratio.setChecked(checked);
                state(&ratio);
                polish(&ratio, [&] { ratio.applyStyleSheet(); });
                polished += 2;
            }
            FluLineEdit edit;
            state(&edit);
            edit.setFocus();
            polish(&edit, [&] { edit.applyStyleSheet(); });
            FluPlainTextEdit plain;
            state(&plain);
            polish(&plain, [&] { plain.applyStyleSheet(); });
            polished += 2;
        }
        for (auto textType : {FluTextType::General, FluTextType::Highlight}) {
            FluText text(QStringLiteral("Power"));
            text.setTextType(textType);
            polish(&text, [&] { text.applyStyleSheet(); });
            ++polished;
        }
        FluTabBar bar;
        bar.resize(300, 32);
        bar.addTab(QStringLiteral("A"));
        bar.addTab(QStringLiteral("B"));
        bar.applyItemData();
        bar.setCurrentIndex(1);
        polish(&bar, [&] { bar.applyStyleSheet(); });
        for (auto barType : {FluAppBarType::WindowBar, FluAppBarType::DialogBar}) {
            QWidget window;
            window.setWindowTitle(QStringLiteral("Title"));
            // The window owns the bar and deletes it at the end of the iteration. The whole window
            // is polished, and its children are rendered with it.
            auto* appBar = new FluAppBar(&window);
            appBar->addProjectTab(QStringLiteral("Plate"));
            polish(&window, [&] { appBar->setBarStyle(barType); });
        }
        FluMaskWidget mask;
        // Nothing to apply: the mask is polished just as its constructor left it.
        polish(&mask, [] {});
        FluToolTip tip;
        polish(&tip, [&] { tip.applyStyleSheet(); });
        // The tab bar, the two windows, the mask and the tool tip.
        polished += 5;
    }
    // Guards against loops that silently run empty. Without the tool buttons the count is 118: per
    // theme 4 states of 13 widgets, 2 texts and 5 others. Each tool button mode adds 16, so 12
    // modes give 310.
    EXPECT_GT(polished, 300);
    EXPECT_TRUE(catcher.matching(QStringLiteral("Could not parse")).isEmpty())
        << catcher.all().join(QLatin1Char('\n')).toStdString();
}
