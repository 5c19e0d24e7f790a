// What the main window asks of the settings dialog of one engrave layer; the laser folder implements it and
// registers its maker.
#include "layersettingsdialogbase.h"

#include <QMutex>

namespace {
QMutex& layerDialogMutex()
{
    static QMutex mutex;
    return mutex;
}

LayerSettingsDialogBase::Factory& layerDialogFactory()
{
    static LayerSettingsDialogBase::Factory factory;
    return factory;
}
} // namespace

void LayerSettingsDialogBase::setFactory(Factory factory)
{
    QMutexLocker lock(&layerDialogMutex());
    layerDialogFactory() = std::move(factory);
}

LayerSettingsDialogBase* LayerSettingsDialogBase::create(QWidget* parent)
{
    Factory factory;
    {
        QMutexLocker lock(&layerDialogMutex());
        factory = layerDialogFactory();
    }
    return factory ? factory(parent) : nullptr;
}
