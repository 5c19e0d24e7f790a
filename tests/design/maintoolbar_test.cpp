// The main tool bar: its buttons reach the main window and the facade, the mode selector lists the device's
// modes and reports only the user's pick, and the strip looks the same in both themes.
#include <QImage>
#include <QLabel>
#include <QTranslator>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "flulocale.h"
#include "flumenu.h"
#include "flumodecombobox.h"
#include "flumodepopup.h"
#include "flumodepopupitem.h"
#include "fluscale.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "maintoolbar.h"
#include "page_pictures.h"

namespace {
// Menu, save, undo, redo: in the order the bar makes them.
QList<FluToolButton*> barButtons(MainToolBar& bar) { return bar.findChildren<FluToolButton*>(); }

FluModeComboBox* modeCombo(MainToolBar& bar) { return bar.findChild<FluModeComboBox*>(); }

// The selector's entries as its popup shows them; no popup opens without entries.
QStringList modeEntries(MainToolBar& bar)
{
    FluModeComboBox* combo = modeCombo(bar);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* popup = combo->findChild<FluModePopup*>();
    QStringList texts;
    if (!popup || !popup->isVisible())
        return texts;
    for (FluModePopupItem* row : popup->findChildren<FluModePopupItem*>())
        texts << row->findChildren<QLabel*>().at(1)->text();
    popup->hide();
    return texts;
}
} // namespace

TEST(MainToolBarTest, StartsWithUndoAndRedoOffAndTheSelectorHidden)
{
    FakeWindows window;
    FluMenu menu;
    window.view.menuMain = &menu;
    MainToolBar bar;
    bar.show();
    QCoreApplication::processEvents();
    const QList<FluToolButton*> buttons = barButtons(bar);
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());
    EXPECT_FALSE(buttons[3]->isEnabled());
    EXPECT_FALSE(modeCombo(bar)->isVisible());
    EXPECT_EQ(bar.height(), FluScale::scaled(48));
    EXPECT_EQ(bar.objectName(), QStringLiteral("MainToolBar"));

    // Undo follows the document at once; save goes to the main window.
    bar.setUndoEnable(true);
    EXPECT_TRUE(buttons[2]->isEnabled());
    bar.setUndoEnable(false);
    EXPECT_FALSE(buttons[2]->isEnabled());
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onFileSaveClicked")});

    // The menu button opens the main window's main menu.
    QTest::mousePress(buttons[0], Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    QTest::mouseRelease(buttons[0], Qt::LeftButton);
}

TEST(MainToolBarTest, ModeNamesBecomeEntriesAndOnlyAPickReachesTheWindow)
{
    FakeWindows window;
    MainToolBar bar;
    bar.setModeVisible(true);
    bar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(modeEntries(bar),
              (QStringList{QStringLiteral("Laser Mode"), QStringLiteral("Cutter Mode"), QStringLiteral("Pen Mode")}));
    struct Case {
        QList<QString> names;
        QStringList entries;
    };
    const Case cases[] = {
        {{QStringLiteral("Laser"), QStringLiteral("CNC")}, {QStringLiteral("Laser Mode"), QStringLiteral("CNC Mode")}},
        {{QStringLiteral("Knife"), QStringLiteral("Pen"), QStringLiteral("Rotation")},
         {QStringLiteral("Cutter Mode"), QStringLiteral("Pen Mode"), QStringLiteral("Rotation Mode")}},
        // Names outside the known words (letter case counts) keep their place under their own name, so entry i
        // stays mode i.
        {{QStringLiteral("laser"), QStringLiteral("Plasma"), QStringLiteral("CNC")},
         {QStringLiteral("laser"), QStringLiteral("Plasma"), QStringLiteral("CNC Mode")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        bar.setModeNames(c.names);
        EXPECT_EQ(modeEntries(bar), c.entries) << c.names.join(',').toStdString();
        EXPECT_EQ(modeCombo(bar)->getIndex(), 0);
    }

    bar.setModeNames({QStringLiteral("Laser"), QStringLiteral("CNC")});
    window.calls.clear();
    bar.setCurrentMode(1);
    EXPECT_EQ(modeCombo(bar)->getIndex(), 1);
    EXPECT_TRUE(window.calls.isEmpty());
    // The user's pick of entry 1 selects mode 1.
    emit modeCombo(bar)->indexChanged(1);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceModeIndexChanged(1)")});

    // With an unknown name in between, picking "CNC Mode" in the popup still selects the device's CNC mode.
    bar.setModeNames({QStringLiteral("Laser"), QStringLiteral("Plasma"), QStringLiteral("CNC")});
    window.calls.clear();
    QTest::mouseClick(modeCombo(bar), Qt::LeftButton, {}, QPoint(4, 4));
    FluModePopupItem* cnc = nullptr;
    for (FluModePopupItem* row : modeCombo(bar)->findChild<FluModePopup*>()->findChildren<FluModePopupItem*>())
        if (row->getIndex() == 2 && row->isVisible())
            cnc = row;
    ASSERT_NE(cnc, nullptr);
    EXPECT_EQ(cnc->findChildren<QLabel*>().at(1)->text(), QStringLiteral("CNC Mode"));
    QTest::mouseClick(cnc, Qt::LeftButton, {}, cnc->rect().center());
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("onDeviceModeIndexChanged(2)")});
}

TEST(MainToolBarTest, LooksTheSameInBothThemes)
{
    FakeWindows window;
    MainToolBar bar;
    const QString light = bar.styleSheet();
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(bar.styleSheet(), light);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_EQ(light, QStringLiteral("#Body{background:#36383B;}#Line{background:#545458;}"));
}

// The selector's glyph, text and arrow are white over the dark strip in both themes, never the palette's dark text.
TEST(MainToolBarTest, TheSelectorReadsLightOnTheDarkStrip)
{
    FakeWindows window;
    for (const FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        MainToolBar bar;
        bar.resize(700, 48);
        bar.setModeNames({QStringLiteral("Laser"), QStringLiteral("CNC")});
        bar.setModeVisible(true);
        bar.show();
        QCoreApplication::processEvents();
        FluModeComboBox* combo = modeCombo(bar);
        const QImage picture = bar.grab(combo->geometry()).toImage();
        int lightest = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lightest = std::max(lightest, qGray(picture.pixel(x, y)));
        EXPECT_GT(lightest, 200) << "theme " << int(theme);
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

TEST(MainToolBarTest, Pictures)
{
    FakeWindows window;
    EXPECT_EQ(grabPagePictures(QStringLiteral("maintoolbar"), QSize(700, 48),
                               [] {
                                   auto* bar = new MainToolBar();
                                   bar->setUndoEnable(true);
                                   bar->setModeNames({QStringLiteral("Laser"), QStringLiteral("CNC")});
                                   bar->setModeVisible(true);
                                   return bar;
                               })
                  .size(),
              4);
}

// A language switch names the device's own modes again, at the same index: the fixed first three in their place
// would show "Laser Mode" on a mill working in its CNC mode.
TEST(MainToolBarTest, LanguageSwitchTranslatesTheDevicesModesAtTheSameIndex)
{
    FakeWindows window;
    MainToolBar bar;
    bar.setModeVisible(true);
    bar.show();
    bar.setModeNames({QStringLiteral("CNC"), QStringLiteral("Laser")});
    const QLabel* shown = modeCombo(bar)->findChildren<QLabel*>().at(1);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral("Tavrinkep_zh_CN"), QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n")));
    QCoreApplication::installTranslator(&translator);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    EXPECT_EQ(modeEntries(bar), (QStringList{QStringLiteral("CNC 模式"), QStringLiteral("激光模式")}));
    EXPECT_EQ(modeCombo(bar)->getIndex(), 0);
    EXPECT_EQ(shown->text(), QStringLiteral("CNC 模式"));
    bar.setCurrentMode(1);
    QCoreApplication::removeTranslator(&translator);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    EXPECT_EQ(modeEntries(bar), (QStringList{QStringLiteral("CNC Mode"), QStringLiteral("Laser Mode")}));
    EXPECT_EQ(modeCombo(bar)->getIndex(), 1);
    EXPECT_EQ(shown->text(), QStringLiteral("Laser Mode"));
    EXPECT_TRUE(window.calls.isEmpty());
}
