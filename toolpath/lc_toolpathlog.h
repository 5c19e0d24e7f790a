// The toolpath folder's logging category ("tk.toolpath"): what a job left out and why, for those who look.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcToolpath)
