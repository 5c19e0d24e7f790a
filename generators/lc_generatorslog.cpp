// The generators folder's logging category.
#include "lc_generatorslog.h"

Q_LOGGING_CATEGORY(lcGenerators, "tk.generators")
