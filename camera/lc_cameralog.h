// The camera folder's logging category ("tk.camera"): cameras that could not be opened or read, and why.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCamera)
