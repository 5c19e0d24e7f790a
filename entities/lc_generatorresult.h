// What one run of a box or gear generator came to: its drawing, or why the parameters were refused.
#pragma once

#include <string>

struct LC_GeneratorResult {
    // False: the parameters were refused and the container was left empty.
    bool created = false;
    // Why the parameters were refused, for the user; empty on success.
    std::string reason;
};
