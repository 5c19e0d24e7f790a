// One-time application set-up of the widget library: icon font and interface font.
#pragma once

#include <QObject>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluApplication : public QObject {
    Q_OBJECT
public:
    static FluApplication* getInstance();

    // Called once by the program's main window, after the application object exists.
    void init();

private:
    FluApplication() = default;
    ~FluApplication() override = default;
};
