// A vendor controller job kept as its calls: written where the drawing lives, streamed later where the link's calls
// run, once the machine rules let it go.
#pragma once

#include <string>
#include <vector>

#include "lc_veltraoutput.h"
#include "lc_veltrarecord.h"

class LC_VeltraRecording : public LC_VeltraOutput {
public:
    // Keeps the call and takes it.
    int put(const LC_VeltraRecord& record) override;
    // Hands the kept calls to output in their order, up to the first one it refuses: false then, with why.
    bool replay(LC_VeltraOutput& output, std::string& error) const;
    // Streams the kept calls to the controller over the open link, held for the whole job. On the thread where the
    // link's calls run.
    bool stream(std::string& error) const;
    const std::vector<LC_VeltraRecord>& calls() const { return records; }

private:
    std::vector<LC_VeltraRecord> records;
};
