// What one run of a box or gear generator came to: its drawing, or why the parameters were refused.
#pragma once

#include <string>

struct LC_GeneratorResult {
    // False: the parameters were refused and the container was left empty.
    bool created = false;
    // Why the parameters were refused, for the user, in English; empty on success. Each reason is marked for the
    // catalogues under the context "LC_GeneratorResult", where the dialog finds its translation.
    std::string reason;
};
