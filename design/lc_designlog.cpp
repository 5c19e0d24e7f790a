// The design folder's logging category.
#include "lc_designlog.h"

Q_LOGGING_CATEGORY(lcDesign, "tk.design")
