// The clock texts of the job pages and the preview: hours, minutes and seconds, hours not wrapped.
#include <gtest/gtest.h>

#include "jobtimetext.h"

TEST(JobTimeTextTest, HoursMinutesSecondsUnwrapped)
{
    const std::pair<qint64, const char*> cases[] = {{0, "00:00:00"},    {59, "00:00:59"},    {3661, "01:01:01"},
                                                    {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
                                                    {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(JobTimeText::fromSeconds(seconds), QLatin1String(text)) << seconds;
}
