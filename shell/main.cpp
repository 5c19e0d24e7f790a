// The program's entry point: the file filters registered, then the main window, which makes the pages.
#include <QApplication>

#include "fludimension.h"
#include "lc_filefilters.h"
#include "mainwindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names the user's folders, where the program keeps its settings, database and cache.
    QCoreApplication::setApplicationName(QStringLiteral("TavrinKep"));
    FluDimension::getInstance()->getLogicPixelRatio();
    LC_FileFilters::registerAll();

    std::unique_ptr<MainWindow>& owner = MainWindow::getWindow();
    owner->onProjectTabAddClicked();
    owner->show();
    const int result = app.exec();
    owner.reset();
    return result;
}
