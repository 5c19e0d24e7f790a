// What an export reports back: the reason of a refusal made whole with what no writer meets.
#include "lc_exportresult.h"

void LC_ExportResult::noteLayersOff(std::size_t shapes)
{
    content.onLayersOff = shapes;
    if (!saved && failure == LC_FileFailure::NothingToWrite) {
        error = content.nothingReason();
    }
}
