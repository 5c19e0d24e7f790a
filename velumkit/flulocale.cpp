// Process-wide interface language; the program re-translates its texts when it changes.
#include "flulocale.h"

#include <QMutex>

#include "flulocaleprivate.h"

FluLocale* FluLocale::getInstance()
{
    // Function-level statics: built on first use, thread-safely; the instance is never deleted.
    static QMutex mutex;
    static FluLocale* instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new FluLocale();
    return instance;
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

FluLocaleType::LocaleMode FluLocale::getLocaleMode() const { return d->localeMode; }
