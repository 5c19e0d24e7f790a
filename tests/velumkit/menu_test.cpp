// Menu: item sizes, icon and sub-menu detection, the show offset, and rendered menus in both themes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>

#include "appsetup.h"
#include "fluicon.h"
#include "flumenu.h"
#include "flumenustyle.h"
#include "flutheme.h"
#include "testoutput.h"

namespace {
// Checks menus through their public calls, through the sizes their style reports and through
// pixels of rendered images. The theme is one object shared by the whole program, so the fixture
// puts it back to light before and after a test. Sizes are read after adjustSize without showing
// the menu, while position, signals and rendering need a real popup followed by processEvents. The
// rendering test saves an image for each theme and direction and samples its colours, counting on
// the order in which fillSampleMenu adds its entries.
class FluMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before a widget can be created.
        ensureFluApplication();
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    }
    // Also runs when a test stops early, so a dark theme cannot leak into the next one.
    void TearDown() override { FluTheme::getInstance()->setThemeMode(FluThemeType::Light); }
};

// The order matters to the rendering test: entry 0 is "Copy", which it highlights, and entry 2 is
// the separator it samples beside. New entries belong at the end.
void fillSampleMenu(FluMenu* menu)
{
    menu->addFluIconAction(FluIconType::Copy, QStringLiteral("Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    menu->addFluIconAction(FluIconType::Paste, QStringLiteral("Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    menu->addSeparator();
    QAction* grid = menu->addAction(QStringLiteral("Show grid"));
    grid->setCheckable(true);
    grid->setChecked(true);
    QAction* disabled = menu->addFluIconAction(FluIconType::LayerDelete, QStringLiteral("Delete layer"));
    disabled->setEnabled(false);
    FluMenu* sub = menu->addMenu(FluIconType::Settings, QStringLiteral("More"));
    sub->addAction(QStringLiteral("First"));
}
} // namespace

TEST_F(FluMenuTest, ConstructionFlagsAndDefaults)
{
    FluMenu menu(QStringLiteral("Edit"));
    EXPECT_EQ(menu.objectName(), QStringLiteral("FluMenu"));
    EXPECT_EQ(menu.title(), QStringLiteral("Edit"));
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    EXPECT_TRUE(menu.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(menu.getMenuDirection(), FluMenuDirectionType::Bottom);
    EXPECT_EQ(menu.getMenuItemHeight(), 32);
    ASSERT_NE(qobject_cast<FluMenuStyle*>(menu.style()), nullptr);
    EXPECT_EQ(menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth), 9);
    EXPECT_EQ(menu.style()->pixelMetric(QStyle::PM_SmallIconSize), 22);
}

TEST_F(FluMenuTest, IconAndSubMenuDetection)
{
    FluMenu menu;
    menu.addAction(QStringLiteral("Plain"));
    menu.addSeparator()->setIcon(FluIcon::getFluIcon(FluIconType::Check));
    EXPECT_FALSE(menu.isHasIcon()); // an icon on a separator does not count
    EXPECT_FALSE(menu.isHasChildMenu());

    QAction* glyph = menu.addFluIconAction(FluIconType::Cut, QStringLiteral("Cut"));
    // The icon is kept as a string of one character whose code is the enum value.
    EXPECT_EQ(glyph->property("FluIconType").toString(), QString(QChar(char16_t(FluIconType::Cut))));
    EXPECT_EQ(glyph->parent(), &menu);
    EXPECT_TRUE(menu.isHasIcon());

    // A second menu is needed, because the first already has an icon and could not show that a
    // plain sub-menu adds none.
    FluMenu other;
    FluMenu* sub = other.addMenu(QStringLiteral("Sub"));
    EXPECT_EQ(sub->parent(), &other);
    EXPECT_EQ(sub->title(), QStringLiteral("Sub"));
    EXPECT_TRUE(other.isHasChildMenu());
    EXPECT_FALSE(other.isHasIcon());
    // An icon on a sub-menu's own entry counts as an icon of the menu that holds it.
    FluMenu* withIcon = other.addMenu(FluIcon::getFluIcon(FluIconType::Camera), QStringLiteral("Camera"));
    EXPECT_FALSE(withIcon->icon().isNull());
    EXPECT_TRUE(other.isHasIcon());
}

TEST_F(FluMenuTest, ItemHeightsAndSubMenuWidth)
{
    FluMenu plain;
    plain.addAction(QStringLiteral("Alpha"));
    plain.addAction(QStringLiteral("Beta"));
    plain.ensurePolished();
    // Lays the entries out without showing the menu, so that actionGeometry has values to return.
    plain.adjustSize();
    EXPECT_EQ(plain.actionGeometry(plain.actions().at(0)).height(), 32);

    FluMenu withSub;
    withSub.addAction(QStringLiteral("Alpha"));
    withSub.addAction(QStringLiteral("Beta"));
    withSub.addMenu(QStringLiteral("Gamma"));
    // Set after the entries were added: the new height applies to existing entries too.
    withSub.setMenuItemHeight(40);
    EXPECT_EQ(withSub.getMenuItemHeight(), 40);
    withSub.adjustSize();
    EXPECT_EQ(withSub.actionGeometry(withSub.actions().at(0)).height(), 40);

    // Each item is measured 20 px wider when the menu has a sub-menu.
    QStyleOptionMenuItem option;
    option.initFrom(&plain);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Alpha");
    // Option and contents size are the same in both calls, so the 20 pixels can come only from the
    // menu passed along. The contents are 20 high, yet the result is 32: the item height replaces
    // the measured one.
    const QSize without = plain.style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(50, 20), &plain);
    const QSize with = withSub.style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(50, 20), &withSub);
    EXPECT_EQ(with.width() - without.width(), 20);
    EXPECT_EQ(without.height(), 32);
}

TEST_F(FluMenuTest, EveryShowShiftsSixPixelsLeftAndSignals)
{
    FluMenu menu;
    menu.addAction(QStringLiteral("One"));
    QSignalSpy shown(&menu, &FluMenu::menuShow);
    QSignalSpy closed(&menu, &FluMenu::menuClose);
    menu.popup(QPoint(300, 200));
    QApplication::processEvents();
    // Read back instead of assumed, as Qt may move a popup to keep it on the screen.
    const int first = menu.x();
    EXPECT_EQ(shown.count(), 1);
    const int widthAfterFirstShow = menu.minimumWidth();
    menu.close();
    EXPECT_EQ(closed.count(), 1);
    menu.show(); // shown again where it was
    QApplication::processEvents();
    // The shift adds up over shows: if the first one ended at x = 294, this one ends at 288.
    EXPECT_EQ(menu.x(), first - 6);
    EXPECT_EQ(menu.minimumWidth(), widthAfterFirstShow); // fixed on the first show only
    menu.close();
    EXPECT_EQ(shown.count(), 2);
}

TEST_F(FluMenuTest, RenderMenusInBothThemes)
{
    const struct {
        FluMenuDirectionType::DirectionMode direction;
        const char* name;
    } directions[] = {{FluMenuDirectionType::Top, "top"},
                      {FluMenuDirectionType::Left, "left"},
                      {FluMenuDirectionType::TopCenter, "topcenter"},
                      {FluMenuDirectionType::Bottom, "plain"}};
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        // Set before the menu is built, so the menu is created and painted under one theme.
        FluTheme::getInstance()->setThemeMode(theme);
        for (const auto& d : directions) {
            // A fresh menu for each direction, because the first show fixes the minimum width and
            // a further show would move the menu.
            FluMenu menu;
            menu.setMenuDirection(d.direction);
            fillSampleMenu(&menu);
            menu.popup(QPoint(100, 100));
            QApplication::processEvents();
            // Hover the first item so the highlight shows.
            menu.setActiveAction(menu.actions().at(0));
            QApplication::processEvents();
            QImage image(menu.size(), QImage::Format_ARGB32);
            // The menu's background is translucent, so the image needs a backdrop of its own where
            // the menu paints nothing.
            image.fill(theme == FluThemeType::Dark ? QColor("#2B2B2B") : QColor(Qt::white));
            {
                // The inner block ends the painter before the image is saved and sampled.
                QPainter painter(&image);
                painter.drawPixmap(0, 0, menu.grab());
            }
            const QString file =
                QStringLiteral("menu_%1_%2.png")
                    .arg(theme == FluThemeType::Dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         QLatin1String(d.name));
            EXPECT_TRUE(saveTestImage(image, file));

            // The panel colour fills the menu beside its separator.
            const QColor panel = theme == FluThemeType::Dark ? QColor("#434343") : QColor("#232327");
            // Entry 2 is the separator. In an item 200 pixels wide its bar starts 11 pixels in, so
            // the sample at 2 pixels shows the bare panel.
            const QRect separator = menu.actionGeometry(menu.actions().at(2));
            // Left of the separator bar, which starts 5.5 % of the item width in.
            const QColor sample = image.pixelColor(separator.left() + 2, separator.center().y());
            EXPECT_EQ(sample, panel) << file.toStdString();
            if (d.direction == FluMenuDirectionType::TopCenter) {
                // The pointer tip sits on the centre line, above the panel's top edge.
                const int g = 6;
                // Both points lie in row 4, above the panel: the centre one must hit the pointer,
                // the one at x = 8 is far to its left. Different colours show that the tip was
                // drawn.
                EXPECT_NE(image.pixelColor(menu.width() / 2, g - 2), image.pixelColor(g + 2, g - 2));
            }
            menu.close();
        }
    }
}
