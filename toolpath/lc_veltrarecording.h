// A vendor controller job kept as its calls: written where the drawing lives, streamed later where the link's calls
// run, once the machine rules let it go.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lc_veltraoutput.h"
#include "lc_veltrarecord.h"

class MachinePass;

class LC_VeltraRecording : public LC_VeltraOutput {
public:
    // Keeps the call and takes it.
    int put(const LC_VeltraRecord& record) override;
    // Hands the kept calls to output in their order, up to the first one it refuses: false then, with why.
    bool replay(LC_VeltraOutput& output, std::string& error) const;
    // What streams the kept calls to the controller over the open link, held for the whole job: false, with why, when
    // a call is refused. Called on the thread where the link's calls run; handed out only with the pass the machine
    // rules made for this job's start.
    using Stream = std::function<bool(std::string& error)>;
    static Stream streamer(const std::shared_ptr<const LC_VeltraRecording>& job, const MachinePass& pass);
    const std::vector<LC_VeltraRecord>& calls() const { return records; }

private:
    std::vector<LC_VeltraRecord> records;
};
