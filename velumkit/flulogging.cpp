// The logging category of the widget library's diagnostics.
#include "flulogging.h"

Q_LOGGING_CATEGORY(lcVelumkit, "tk.velumkit")
