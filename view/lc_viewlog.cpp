// The canvas folder's logging category ("tk.view").
#include "lc_viewlog.h"

Q_LOGGING_CATEGORY(lcView, "tk.view")
