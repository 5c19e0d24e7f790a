// The CNC folder's logging category.
#include "lc_cnclog.h"

Q_LOGGING_CATEGORY(lcCnc, "tk.cnc")
