// The toolpath folder's logging category ("tk.toolpath").
#include "lc_toolpathlog.h"

Q_LOGGING_CATEGORY(lcToolpath, "tk.toolpath")
