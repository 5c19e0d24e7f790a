// Where a vendor controller job goes: the link library (LC_VeltraLink), or, in tests, a record of the calls.
#pragma once

#include "lc_veltrarecord.h"

class LC_VeltraOutput {
public:
    virtual ~LC_VeltraOutput() = default;
    // Hands one call on; its result as the link library gives it: 0 taken, anything else refused.
    virtual int put(const LC_VeltraRecord& record) = 0;
};
