// What the main window asks of a job page (the laser and the CNC workflow), and the makers of the job pages and
// the console that the higher folders register.
#include "workflowpagebase.h"

#include <QMutex>

namespace {
// Keeps one process-wide set of makers behind a single mutex. The public setters and creators go
// through setMaker and makerOf, which pick the field by member pointer. Creators copy the maker
// under the lock and call it after release.
struct Makers {
    WorkflowPageBase::Factory laserPage;
    WorkflowPageBase::Factory cncPage;
    std::function<QDialog*(QWidget*)> console;
    WorkflowPageBase::PanelFactory deviceControl;
};

QMutex& makersMutex()
{
    static QMutex mutex;
    return mutex;
}

Makers& makers()
{
    // Built on first use, so a maker can be registered even while other static objects are still
    // being initialised.
    static Makers registered;
    return registered;
}

// Returns a copy, made while the lock is held. The maker then runs unlocked, so it may itself
// register or create through this class without deadlocking on the non-recursive mutex.
template <typename Member> auto makerOf(Member member)
{
    QMutexLocker lock(&makersMutex());
    return makers().*member;
}

template <typename Member, typename Factory> void setMaker(Member member, Factory factory)
{
    QMutexLocker lock(&makersMutex());
    makers().*member = std::move(factory);
}
} // namespace

void WorkflowPageBase::setLaserPageFactory(Factory factory) { setMaker(&Makers::laserPage, std::move(factory)); }

void WorkflowPageBase::setCNCPageFactory(Factory factory) { setMaker(&Makers::cncPage, std::move(factory)); }

WorkflowPageBase* WorkflowPageBase::createLaserPage(QWidget* parent)
{
    // The copy stays callable even if another thread replaces the registered maker meanwhile.
    const Factory factory = makerOf(&Makers::laserPage);
    return factory ? factory(parent) : nullptr;
}

WorkflowPageBase* WorkflowPageBase::createCNCPage(QWidget* parent)
{
    const Factory factory = makerOf(&Makers::cncPage);
    return factory ? factory(parent) : nullptr;
}

void WorkflowPageBase::setConsoleFactory(std::function<QDialog*(QWidget*)> factory)
{
    setMaker(&Makers::console, std::move(factory));
}

QDialog* WorkflowPageBase::createConsole(QWidget* parent)
{
    const auto factory = makerOf(&Makers::console);
    return factory ? factory(parent) : nullptr;
}

void WorkflowPageBase::setDeviceControlFactory(PanelFactory factory)
{
    setMaker(&Makers::deviceControl, std::move(factory));
}

QDialog* WorkflowPageBase::createDeviceControl(QWidget* parent, int cutOrigin, int alignH, int alignV)
{
    const PanelFactory factory = makerOf(&Makers::deviceControl);
    return factory ? factory(parent, cutOrigin, alignH, alignV) : nullptr;
}
