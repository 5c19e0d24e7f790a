// The preview folder's logging category.
#include "lc_previewlog.h"

Q_LOGGING_CATEGORY(lcPreview, "tk.preview")
