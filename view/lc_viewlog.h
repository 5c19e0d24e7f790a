// The canvas folder's logging category ("tk.view"): requests a tool could not carry out, and why.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcView)
