// The canvas tools' logging category ("tk.view.tools"): requests a tool could not carry out, and why.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTools)
