// The controller link library as the output of a vendor controller job.
#pragma once

#include "lc_veltraoutput.h"

// Every call goes to the library's export of the same name. The link is held for the constructing thread from
// construction to destruction, so that a status poll or any other thread's call waits until the job is over
// instead of reaching the controller between its records. Construct it on the thread that writes the job.
class LC_VeltraLink : public LC_VeltraOutput {
public:
    LC_VeltraLink();
    ~LC_VeltraLink() override;
    LC_VeltraLink(const LC_VeltraLink&) = delete;
    LC_VeltraLink& operator=(const LC_VeltraLink&) = delete;

    int put(const LC_VeltraRecord& record) override;
};
