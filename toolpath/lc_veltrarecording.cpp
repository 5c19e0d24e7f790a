// A vendor controller job kept as its calls.
#include "lc_veltrarecording.h"

#include <cstddef>

#include "lc_veltralink.h"

int LC_VeltraRecording::put(const LC_VeltraRecord& record)
{
    LC_VeltraRecord kept = record;
    // A kept job is streamed: a job file's name, valid only during the call, is not kept.
    kept.path = nullptr;
    records.push_back(kept);
    return 0;
}

bool LC_VeltraRecording::replay(LC_VeltraOutput& output, std::string& error) const
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (output.put(records[i]) != 0) {
            error = records[i].refusalText(i + 1, false);
            return false;
        }
    }
    return true;
}

LC_VeltraRecording::Stream LC_VeltraRecording::streamer(const std::shared_ptr<const LC_VeltraRecording>& job,
                                                        const MachinePass&)
{
    return [job](std::string& error) {
        LC_VeltraLink link;
        return job->replay(link, error);
    };
}
