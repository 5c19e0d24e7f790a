// The program's entry point: registers what the higher folders provide, then runs the main window.
#include <QApplication>

#include "designregistration.h"
#include "devicesregistration.h"
#include "dlgpreview.h"
#include "fludimension.h"
#include "generatordialogs.h"
#include "laserregistration.h"
#include "lc_filefilters.h"
#include "mainwindow.h"
#include "previewdialogmaker.h"
#include "previewregistration.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Names the user's folders, where the program keeps its settings, database and cache.
    QCoreApplication::setApplicationName(QStringLiteral("TavrinKep"));
    FluDimension::getInstance()->getLogicPixelRatio();
    LC_FileFilters::registerAll();
    LaserRegistration::registerAll();
    DesignRegistration::registerAll();
    PreviewRegistration::registerAll();
    DevicesRegistration::registerMakers();
    PreviewDialogMaker::set(&DlgPreview::create);

    GeneratorDialogs designDialogs([] { return MainWindow::getWindow()->getFilesDir(); });
    DesignDialogs::install(&designDialogs);

    std::unique_ptr<MainWindow>& owner = MainWindow::getWindow();
    DevicesRegistration::attachMainWindow(owner.get());
    owner->onProjectTabAddClicked();
    owner->show();
    const int result = app.exec();
    DevicesRegistration::attachMainWindow(nullptr);
    owner.reset();
    DesignDialogs::install(nullptr);
    return result;
}
