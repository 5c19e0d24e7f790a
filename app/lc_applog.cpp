// The app folder's logging category.
#include "lc_applog.h"

Q_LOGGING_CATEGORY(lcApp, "tk.app")
