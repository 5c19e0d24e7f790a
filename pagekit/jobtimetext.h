// The clock texts of the job pages and the preview: hours, minutes and seconds as "hh:mm:ss".
#pragma once

#include <QString>
#include <QtGlobal>

namespace JobTimeText {
// Hours are not wrapped (360000 s is "100:00:00"); a negative time shows as zero.
QString fromSeconds(qint64 seconds);
} // namespace JobTimeText
