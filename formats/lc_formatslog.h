// The logging category of the file formats ("tk.formats"): what a reader skipped or mended in a damaged file.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFormats)
