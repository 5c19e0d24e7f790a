// The shell folder's logging category.
#include "lc_shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "tk.shell")
