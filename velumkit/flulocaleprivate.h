// State of the locale singleton.
#pragma once

#include <QObject>

#include "flulocaletype.h"

// Keeps the language FluLocale::getLocaleMode() returns, en_US until setLocaleMode() replaces it;
// owned by the singleton.
class FluLocale;

class FluLocalePrivate : public QObject {
    Q_OBJECT
public:
    explicit FluLocalePrivate(FluLocale* q) : q_ptr(q) {}

    FluLocale* q_ptr = nullptr;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
