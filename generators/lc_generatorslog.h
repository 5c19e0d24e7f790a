// The generators folder's logging category, "tk.generators".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGenerators)
