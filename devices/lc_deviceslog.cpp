// The devices folder's logging category.
#include "lc_deviceslog.h"

Q_LOGGING_CATEGORY(lcDevices, "tk.devices")
