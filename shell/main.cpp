// The program's entry point: the splash first, then the file filters and the main window, which makes the pages
// while the splash shows; the splash shows the window when it ends, and the job page's first entry is prepared once
// it shows.
#include <QApplication>

#include "dlgvideosplash.h"
#include "fludimension.h"
#include "jobpageprepare.h"
#include "lc_filefilters.h"
#include "mainwindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names the user's folders, where the program keeps its settings, database and cache.
    QCoreApplication::setApplicationName(QStringLiteral("TavrinKep"));
    FluDimension::getInstance()->getLogicPixelRatio();
    DlgVideoSplash splash(nullptr);
    LC_FileFilters::registerAll();

    std::unique_ptr<MainWindow>& owner = MainWindow::getWindow();
    owner->onProjectTabAddClicked();
    owner->hide();
    prepareJobPageWhenShown(owner.get());
    splash.setMainWindow(owner.get());
    splash.show();
    const int result = app.exec();
    owner.reset();
    return result;
}
