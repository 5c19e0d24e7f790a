// The CNC folder's logging category ("tk.cnc").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCnc)
