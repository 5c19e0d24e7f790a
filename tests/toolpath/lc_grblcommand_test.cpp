// Tests of the G-code line model: a job's line kept as its text, trimmed and upper-cased but for comments.
#include "lc_grblcommand.h"

#include <gtest/gtest.h>

TEST(GrblCommand, ConstructorTrimsAndUpperCasesExceptComments)
{
    struct Case {
        const char* in;
        bool keepCase;
        const char* out;
    };
    const Case cases[] = {
        {" g1 x1 ", false, "G1 X1"},
        {"; Layer c01", false, "; Layer c01"},
        {"\t ; comment \r\n", false, "; comment"},
        {" \t\r\n\v\f", false, ""},
        {"g0 x1", true, "g0 x1"},
        {"$h", false, "$H"},
    };
    for (const Case& c : cases) {
        LC_GrblCommand command(c.in, 0, c.keepCase);
        EXPECT_EQ(command.toString(), c.out) << c.in;
    }
    EXPECT_TRUE(LC_GrblCommand(" \t ", 0, false).isEmpty());
    EXPECT_TRUE(LC_GrblCommand().isEmpty());
}
