// A job preview's picture: its lines among the strip's points.
#include "lc_previewpicture.h"

#include <algorithm>

int LC_PreviewPicture::linesWithin(int points) const
{
    // The ends grow line by line: the lines done are those whose end is within the points.
    return static_cast<int>(std::upper_bound(lineEnds.begin(), lineEnds.end(), points) - lineEnds.begin());
}

void LC_PreviewPicture::shift(int offset)
{
    firstPoint += offset;
    endPoint += offset;
    for (int& end : lineEnds)
        end += offset;
}
