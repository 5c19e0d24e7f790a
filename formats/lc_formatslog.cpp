// The logging category of the file formats.
#include "lc_formatslog.h"

Q_LOGGING_CATEGORY(lcFormats, "tk.formats")
