// Pictures of the main window and its menus in both themes and both languages, for a person to look at.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "app_test_support.h"
#include "flumenu.h"
#include "flutheme.h"

namespace {
QString windowPicturePath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}
} // namespace

TEST(MainWindowPicturesTest, WindowAndMenusInBothThemesAndLanguages)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    window->resize(1300, 984);
    window->show();
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");
            QCoreApplication::processEvents();
            EXPECT_TRUE(window->grab().save(windowPicturePath(QStringLiteral("mainwindow_") + suffix)));

            FluMenu* menu = window->getMenuMain();
            menu->popup(window->mapToGlobal(QPoint(40, 60)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(menu->grab().save(windowPicturePath(QStringLiteral("mainmenu_") + suffix)));
            QMenu* file = menu->actions().at(0)->menu();
            file->popup(window->mapToGlobal(QPoint(260, 60)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(file->grab().save(windowPicturePath(QStringLiteral("filemenu_") + suffix)));
            file->close();
            menu->close();
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}
