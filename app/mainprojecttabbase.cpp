// What the main window asks of a project tab's design page; the design folder implements it and registers
// its maker, which the main window uses for every new project tab.
#include "mainprojecttabbase.h"

#include <QMutex>

#include "canvasprojecttab.h"

namespace {
QMutex& pageMutex()
{
    static QMutex mutex;
    return mutex;
}

MainProjectTabBase::Factory& projectTabFactory()
{
    static MainProjectTabBase::Factory factory;
    return factory;
}

std::function<QWidget*(QWidget*)>& homePageFactory()
{
    static std::function<QWidget*(QWidget*)> factory;
    return factory;
}
} // namespace

void MainProjectTabBase::setFactory(Factory factory)
{
    QMutexLocker lock(&pageMutex());
    projectTabFactory() = std::move(factory);
}

MainProjectTabBase* MainProjectTabBase::create(QWidget* parent)
{
    Factory factory;
    {
        QMutexLocker lock(&pageMutex());
        factory = projectTabFactory();
    }
    MainProjectTabBase* tab = factory ? factory(parent) : nullptr;
    return tab ? tab : new CanvasProjectTab(parent);
}

void MainProjectTabBase::setHomePageFactory(std::function<QWidget*(QWidget*)> factory)
{
    QMutexLocker lock(&pageMutex());
    homePageFactory() = std::move(factory);
}

QWidget* MainProjectTabBase::createHomePage(QWidget* parent)
{
    std::function<QWidget*(QWidget*)> factory;
    {
        QMutexLocker lock(&pageMutex());
        factory = homePageFactory();
    }
    // The home page is never shown before the design folder provides it: its app bar tab is disabled.
    QWidget* page = factory ? factory(parent) : nullptr;
    return page ? page : new QWidget(parent);
}
