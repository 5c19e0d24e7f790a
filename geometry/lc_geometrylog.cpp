// The logging category of the geometry folder.
#include "lc_geometrylog.h"

Q_LOGGING_CATEGORY(lcGeometry, "tk.geometry")
