// Runs the library's one-time application set-up once per test program (icon font, interface font).
#pragma once

#include "fluapplication.h"

inline void ensureFluApplication()
{
    static const bool done = [] {
        FluApplication::getInstance()->init();
        return true;
    }();
    (void)done;
}
