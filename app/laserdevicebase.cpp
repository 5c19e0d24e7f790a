// A configured machine as the main window keeps it: identity, model, work area, axes and settings, and the
// commands the main window sends it.
#include "laserdevicebase.h"

#include <QMutex>
#include <QSerialPortInfo>
#include <boost/uuid/random_generator.hpp>

namespace {
QMutex& factoryMutex()
{
    static QMutex mutex;
    return mutex;
}

LaserDeviceBase::Factory& registeredFactory()
{
    static LaserDeviceBase::Factory factory;
    return factory;
}
} // namespace

LaserDeviceBase::LaserDeviceBase() : uuid(boost::uuids::random_generator()()) {}

LaserDeviceBase::~LaserDeviceBase() = default;

void LaserDeviceBase::setFactory(Factory factory)
{
    QMutexLocker lock(&factoryMutex());
    registeredFactory() = std::move(factory);
}

std::shared_ptr<LaserDeviceBase> LaserDeviceBase::create()
{
    Factory factory;
    {
        QMutexLocker lock(&factoryMutex());
        factory = registeredFactory();
    }
    if (factory) {
        if (std::shared_ptr<LaserDeviceBase> device = factory())
            return device;
    }
    return std::make_shared<LaserDeviceBase>();
}

QString LaserDeviceBase::getThumbnailPath() const
{
    static const struct {
        const char* type;
        const char* picture;
    } kPictures[] = {
        {"KivoMax", ":/res/drawable/img_device_kivomax.png"},
        {"Quenby", ":/res/drawable/img_device_quenby.png"},
        {"Kivo", ":/res/drawable/img_device_kivot3.png"},
        {"Drumlin", ":/res/drawable/img_device_drumlin.png"},
    };
    for (const auto& entry : kPictures) {
        if (deviceType == QLatin1String(entry.type))
            return QString::fromLatin1(entry.picture);
    }
    return unknownThumbnailPath();
}

QString LaserDeviceBase::unknownThumbnailPath() { return QStringLiteral(":/res/drawable/img_device_unknown.png"); }

void LaserDeviceBase::initController(LaserDef::ControlType type, const QSerialPortInfo& port)
{
    // Without a controller class to make, only the type is recorded, as for the known types.
    if (type >= LaserDef::GRBL && type <= LaserDef::VELTRA)
        controlType = type;
}
