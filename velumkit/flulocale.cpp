// Process-wide interface language; the program re-translates its texts when it changes.
#include "flulocale.h"

#include <QMutex>

#include "flulocaleprivate.h"

namespace {
FluLocale* s_instance = nullptr;

QMutex& instanceMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

FluLocale* FluLocale::getInstance()
{
    QMutexLocker lock(&instanceMutex());
    if (!s_instance)
        s_instance = new FluLocale();  // lives until the process ends
    return s_instance;
}

FluLocale::FluLocale() : d(std::make_unique<FluLocalePrivate>(this))
{
    qRegisterMetaType<FluLocaleType::LocaleMode>("FluLocaleType::LocaleMode");
}

FluLocale::~FluLocale() = default;

void FluLocale::setLocaleMode(FluLocaleType::LocaleMode localeMode)
{
    d->localeMode = localeMode;
    emit localeModeChanged(localeMode);
}

FluLocaleType::LocaleMode FluLocale::getLocaleMode() const
{
    return d->localeMode;
}
