// The canvas tools' logging category ("tk.view.tools").
#include "lc_toolslog.h"

Q_LOGGING_CATEGORY(lcTools, "tk.view.tools")
