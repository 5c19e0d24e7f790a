// The logging category of the widget library's diagnostics.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcVelumkit)
