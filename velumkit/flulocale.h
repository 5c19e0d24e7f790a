// Process-wide interface language; the program re-translates its texts when it changes.
#pragma once

#include <QObject>
#include <memory>

#include "flulocaletype.h"
#include "velumkit_global.h"

class FluLocalePrivate;

class VELUMKIT_EXPORT FluLocale : public QObject {
    Q_OBJECT
public:
    static FluLocale* getInstance();

    // Always emits localeModeChanged, also for the current mode.
    void setLocaleMode(FluLocaleType::LocaleMode localeMode);
    FluLocaleType::LocaleMode getLocaleMode() const;

signals:
    void localeModeChanged(FluLocaleType::LocaleMode localeMode);

private:
    FluLocale();
    ~FluLocale() override;

    std::unique_ptr<FluLocalePrivate> d;
};
