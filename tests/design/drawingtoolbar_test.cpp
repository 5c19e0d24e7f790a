// The drawing tool bar: which tool each button starts, which button stays checked, the basic-shape menu's
// remembered shape, and the theme colours.
#include <QAction>
#include <QDir>
#include <QTranslator>
#include <QTest>
#include <gtest/gtest.h>

#include "drawingtoolbar.h"
#include "fake_project_window.h"
#include "fake_view_window.h"
#include "fluapplication.h"
#include "flulocale.h"
#include "flumenu.h"
#include "fluscale.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "page_pictures.h"

namespace {
// The buttons top to bottom.
enum DrawingBarButton {
    // The values index ToolBarFixture::buttons and are also what checked() returns, so their order
    // must match the order in which findChildren lists the buttons. A button added to the bar
    // needs its entry here at the same position.
    SelectButton,
    ImageButton,
    BasicButton,
    TextButton,
    PenButton,
    NodeButton,
    OffsetButton,
    ClipartButton,
    PluginButton,
    TextToImageButton
};

// Members are built top to bottom and destroyed in reverse, so the fake window exists before the
// bar and outlives it. The two lists hold borrowed pointers to widgets and actions of the bar.
struct ToolBarFixture {
    FakeProjectWindow window;
    DrawingToolBar bar;
    QList<FluToolButton*> buttons;
    QList<QAction*> shapes;

    ToolBarFixture()
    {
        // Showing the bar and draining the event queue gives the buttons their final geometry,
        // which QTest needs because it clicks at a widget's centre.
        bar.show();
        QCoreApplication::processEvents();
        buttons = bar.findChildren<FluToolButton*>();
        // The first menu found is taken as the shape menu; its actions are used by index below: 0
        // line, 1 rectangle, 2 ellipse.
        shapes = bar.findChild<FluMenu*>()->actions();
    }

    // Which buttons show their checked state.
    QList<int> checked() const
    {
        // Indexes come out in ascending order, so a test can compare with a literal list, and a
        // second button left checked by mistake fails the comparison.
        QList<int> on;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                on << i;
        return on;
    }

    void click(DrawingBarButton tool) { QTest::mouseClick(buttons[tool], Qt::LeftButton); }

    // A press on Basic also opens its menu; the test closes it.
    void pressBasic()
    {
        // The menu already opens on the press. It is hidden after the release, because an open
        // popup would take the next mouse input meant for the bar.
        QTest::mousePress(buttons[BasicButton], Qt::LeftButton);
        QTest::mouseRelease(buttons[BasicButton], Qt::LeftButton);
        bar.findChild<FluMenu*>()->hide();
    }
};
} // namespace

TEST(DrawingToolBarTest, StartsOnSelectAndBasicStartsTheRememberedShape)
{
    ToolBarFixture f;
    // Fatal checks: the enum values and shape indexes used below would run past the end of a
    // shorter list.
    ASSERT_EQ(f.buttons.size(), 10);
    ASSERT_EQ(f.shapes.size(), 3);
    EXPECT_EQ(f.checked(), QList<int>{SelectButton});
    EXPECT_EQ(f.bar.width(), FluScale::scaled(56));
    // Rectangle is the remembered shape before the user has picked one, which is why the first
    // press on Basic below starts it.
    EXPECT_EQ(f.shapes[1]->isChecked(), true);

    f.pressBasic();
    EXPECT_EQ(f.window.calls, QStringList{QStringLiteral("onDrawLineRectangle")});
    EXPECT_EQ(f.checked(), QList<int>{BasicButton});

    struct Case {
        int shape;
        const char* call;
    };
    // The list begins with a shape other than the default and no shape follows itself, so each
    // case has to change the remembered one.
    const Case cases[] = {{2, "onDrawEllipse"}, {0, "onDrawLine"}, {1, "onDrawLineRectangle"}, {2, "onDrawEllipse"}};
    for (const Case& c : cases) {
        // Cleared before the first Select click, so the comparison at the end of the case covers
        // the whole sequence.
        f.window.calls.clear();
        f.click(SelectButton);
        f.shapes[c.shape]->trigger();
        EXPECT_EQ(f.checked(), QList<int>{BasicButton}) << c.call;
        EXPECT_EQ(f.shapes[0]->isChecked(), c.shape == 0);
        EXPECT_EQ(f.shapes[1]->isChecked(), c.shape == 1);
        EXPECT_EQ(f.shapes[2]->isChecked(), c.shape == 2);
        // Every later press on Basic starts the chosen shape again.
        f.click(SelectButton);
        f.pressBasic();
        // For shape 2 this reads: Select ends the tools, the menu entry starts onDrawEllipse,
        // Select ends them again, Basic starts onDrawEllipse. Exactly four entries also means that
        // opening the menu records no call of its own.
        EXPECT_EQ(f.window.calls,
                  (QStringList{QStringLiteral("onEditKillAllActions"), QString::fromLatin1(c.call),
                               QStringLiteral("onEditKillAllActions"), QString::fromLatin1(c.call)}));
    }
}

TEST(DrawingToolBarTest, ButtonsStartTheirToolsAndKeepOneChecked)
{
    ToolBarFixture f;
    struct Step {
        DrawingBarButton tool;
        QStringList calls;
        QList<int> checked;
    };
    // The steps share one bar, and each starts from the state the step before left. The second
    // Node click, for example, turns the tool off only because the first turned it on, so rows
    // cannot be reordered freely.
    const Step steps[] = {
        {PenButton, {QStringLiteral("onDrawBezier")}, {PenButton}},
        // Pen stays checked when clicked again.
        {PenButton, {QStringLiteral("onDrawBezier")}, {PenButton}},
        // Text on, then Pen: the panel stays open; Text again opens it once more.
        {TextButton, {QStringLiteral("onDrawText(1)")}, {TextButton}},
        {PenButton, {QStringLiteral("onDrawBezier")}, {PenButton}},
        {TextButton, {QStringLiteral("onDrawText(1)")}, {TextButton}},
        // A second click turns it off and checks Select.
        {TextButton, {QStringLiteral("onDrawText(0)")}, {SelectButton}},
        {NodeButton, {QStringLiteral("setParamsWidgetDoneShow(1)"), QStringLiteral("onModifyRefPoint")}, {NodeButton}},
        {NodeButton,
         {QStringLiteral("setParamsWidgetDoneShow(0)"), QStringLiteral("onEditKillAllActions")},
         {SelectButton}},
        // Image asks the window for a picture and leaves the checked tool alone.
        {PenButton, {QStringLiteral("onDrawBezier")}, {PenButton}},
        {ImageButton, {QStringLiteral("onDrawImage()")}, {PenButton}},
        {SelectButton, {QStringLiteral("onEditKillAllActions")}, {SelectButton}},
        // Offset and the creation dialog leave the checked tool alone; clip-art is a tool of the group.
        {OffsetButton, {QStringLiteral("onModifyOffset")}, {SelectButton}},
        {PluginButton, {QStringLiteral("onDrawCreation")}, {SelectButton}},
        {ClipartButton, {QStringLiteral("onDrawClipart(1)")}, {ClipartButton}},
        {ClipartButton, {QStringLiteral("onDrawClipart(0)")}, {SelectButton}},
    };
    for (const Step& s : steps) {
        // Leaves only the calls of this one click to compare.
        f.window.calls.clear();
        f.click(s.tool);
        EXPECT_EQ(f.window.calls, s.calls) << s.tool;
        EXPECT_EQ(f.checked(), s.checked) << s.tool;
    }

    // The canvas ending its tools checks Select without a call.
    f.click(PenButton);
    // Drops the call made by the Pen click, so the emptiness check below speaks for
    // toggleSelectTool alone.
    f.window.calls.clear();
    f.bar.toggleSelectTool();
    EXPECT_EQ(f.checked(), QList<int>{SelectButton});
    EXPECT_TRUE(f.window.calls.isEmpty());
    // With a null action the remembered shape is kept, here still the initial Rectangle.
    f.bar.toggleBasicTool(nullptr);
    EXPECT_TRUE(f.shapes[1]->isChecked());
}

TEST(DrawingToolBarTest, EveryButtonCanBePressedAndTextToImageOpensItsPanel)
{
    ToolBarFixture f;
    for (FluToolButton* button : f.buttons)
        EXPECT_TRUE(button->isEnabled()) << f.buttons.indexOf(button);
    // Text to image opens the main window's panel and leaves the current tool as it is.
    FakeViewWindow view(&f.window.log);
    f.click(TextToImageButton);
    // A single entry: the click does not end the running tool first, as Select does with
    // onEditKillAllActions.
    EXPECT_EQ(f.window.calls, QStringList{QStringLiteral("onViewChatGPTClicked")});
    EXPECT_EQ(f.checked(), QList<int>{SelectButton});
}

TEST(DrawingToolBarTest, ThemeSwitchRecoloursAtOnce)
{
    FakeProjectWindow window;
    DrawingToolBar bar;
    // Colours are written as #AARRGGBB, with FF for opaque. The whole sheet is compared as one
    // string, so a change in spacing or rule order fails too.
    const QString light = QStringLiteral("#Body{background:#FFFFFFFF;border-right:1px solid #FFE8E8E8;}"
                                         "#Separator{background:#FFEBEBEB;}QToolTip{font-size:13px;}");
    // In the dark theme the border has the body's own colour, so no edge line is visible.
    const QString dark = QStringLiteral("#Body{background:#FF434343;border-right:1px solid #FF434343;}"
                                        "#Separator{background:#FF666666;}QToolTip{font-size:13px;}");
    // The sheets contain pixel sizes. The skip comes before the first theme switch, so it leaves
    // the shared theme untouched.
    if (FluScale::ratio() != 1.0f)
        GTEST_SKIP() << "the expected sheets are written for a ratio of 1";
    EXPECT_EQ(bar.styleSheet(), light);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(bar.styleSheet(), dark);
    // The theme is a singleton: this step checks the way back and also restores Light for the
    // tests that run later.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_EQ(bar.styleSheet(), light);
}

TEST(DrawingToolBarTest, Pictures)
{
    FakeProjectWindow window;
    EXPECT_EQ(grabPagePictures(QStringLiteral("drawingtoolbar"), QSize(56, 640),
                               [] {
                                   auto* bar = new DrawingToolBar();
                                   // Checks Pen in place of the initial Select, so the pictures
                                   // show a tool chosen by the user.
                                   bar->toggleDrawTool(bar->findChildren<FluToolButton*>().at(PenButton));
                                   return bar;
                               })
                  .size(),
              4);
}

TEST(DrawingToolBarTest, BasicMenuPictures)
{
    FakeProjectWindow window;
    FluApplication::getInstance()->init();
    // Saving a pixmap does not create directories, so the output path has to exist first. mkpath
    // also succeeds when it already does.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool chinese : {false, true}) {
        // One translator per language, living for both themes. The application keeps only a
        // pointer to it, so it is removed at the end of the pass.
        QTranslator translator;
        ASSERT_TRUE(translator.load(chinese ? QStringLiteral("Tavrinkep_zh_CN") : QStringLiteral("Tavrinkep_en_US"),
                                    QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
        QCoreApplication::installTranslator(&translator);
        FluLocale::getInstance()->setLocaleMode(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            // A new bar for each combination, built after language and theme are set, so the
            // picture does not depend on live switching.
            DrawingToolBar bar;
            bar.resize(56, 640);
            bar.show();
            // Only the press is sent here, as it is enough to open the menu; the release follows
            // once the picture is saved and the menu hidden.
            QTest::mousePress(bar.findChildren<FluToolButton*>().at(BasicButton), Qt::LeftButton);
            auto* menu = bar.findChild<FluMenu*>();
            ASSERT_TRUE(menu->isVisible());
            // The entry reads Circle although it starts onDrawEllipse. Checking its text also
            // proves that the picture is in the intended language.
            EXPECT_EQ(menu->actions().at(2)->text(), chinese ? QStringLiteral("圆形") : QStringLiteral("Circle"));
            // For example, dark and Chinese give drawingtoolbar_menu_dark_zh.png, so the four
            // passes write four different files.
            const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/drawingtoolbar_menu_%1_%2.png")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            EXPECT_TRUE(menu->grab().save(path));
            menu->hide();
            QTest::mouseRelease(bar.findChildren<FluToolButton*>().at(BasicButton), Qt::LeftButton);
        }
        QCoreApplication::removeTranslator(&translator);
    }
    // Theme and locale are process-wide, so both go back to the values that other tests start
    // from.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}

TEST(DrawingToolBarTest, LanguageSwitchRetranslatesShapesAndTips)
{
    ToolBarFixture f;
    // No translator is installed yet, so this is the English source text.
    EXPECT_EQ(f.buttons[SelectButton]->toolTip(), QStringLiteral("Select"));
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("Tavrinkep_zh_CN"), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
    // Installed before the locale switch, so texts fetched in response to the switch already come
    // from the Chinese catalogue.
    QCoreApplication::installTranslator(&translator);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    EXPECT_EQ(f.shapes[1]->text(), QStringLiteral("矩形"));
    EXPECT_EQ(f.buttons[SelectButton]->toolTip(), QStringLiteral("选择"));
    EXPECT_EQ(f.buttons[TextToImageButton]->toolTip(), QStringLiteral("文生图"));
    // Removed before switching back, so the refreshed texts fall back to the English source
    // strings without an English catalogue being loaded.
    QCoreApplication::removeTranslator(&translator);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    EXPECT_EQ(f.shapes[1]->text(), QStringLiteral("Rectangle"));
    // The chosen shape stays chosen.
    EXPECT_TRUE(f.shapes[1]->isChecked());
}
