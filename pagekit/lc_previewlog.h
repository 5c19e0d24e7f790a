// The preview folder's logging category ("tk.preview"): shader builds that failed, and why.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPreview)
