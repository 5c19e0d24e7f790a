// The logging category of the geometry folder ("tk.geometry"): diagnostics that are no error of the caller's.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGeometry)
