// The camera folder's logging category.
#include "lc_cameralog.h"

Q_LOGGING_CATEGORY(lcCamera, "tk.camera")
