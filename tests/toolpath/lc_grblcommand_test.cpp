// Tests of the G-code line model: normalisation, the word view and the movement and laser tests.
#include "lc_grblcommand.h"

#include <gtest/gtest.h>

namespace {

LC_GrblCommand built(const std::string& line)
{
    LC_GrblCommand command(line, 0, false);
    command.buildHelper();
    return command;
}

} // namespace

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
        EXPECT_FALSE(command.justBuild());
    }
    EXPECT_TRUE(LC_GrblCommand(" \t ", 0, false).isEmpty());
    EXPECT_TRUE(LC_GrblCommand().isEmpty());
}

TEST(GrblCommand, ElementTextAndParsing)
{
    EXPECT_EQ(LC_GrblCommand::Element('G', 1).toString(), "G1");
    EXPECT_EQ(LC_GrblCommand::Element('X', 10.5f).toString(), "X10.5");
    EXPECT_EQ(LC_GrblCommand::Element('X', 1000000).toString(), "X1e+06");
    EXPECT_EQ(LC_GrblCommand::Element('Y', -0.25f).toString(), "Y-0.25");

    const LC_GrblCommand::Element g("G");
    EXPECT_EQ(g.getCommand(), 'G');
    EXPECT_EQ(g.getNumber(), 0.0f);
    const LC_GrblCommand::Element x("X12.5abc");
    EXPECT_EQ(x.getCommand(), 'X');
    EXPECT_EQ(x.getNumber(), 12.5f);
    EXPECT_EQ(LC_GrblCommand::Element("Y-3").getNumber(), -3.0f);
    EXPECT_EQ(LC_GrblCommand::Element("Zfoo").getNumber(), 0.0f);
    EXPECT_EQ(LC_GrblCommand::Element("").getCommand(), 0);

    const LC_GrblCommand::Element same('X', 12.5f);
    EXPECT_TRUE(x.equals(&same));
    const LC_GrblCommand::Element other('X', 12.50001f);
    EXPECT_FALSE(x.equals(&other));
    EXPECT_FALSE(x.equals(nullptr));
}

TEST(GrblCommand, ComposedConstructors)
{
    const LC_GrblCommand fromWords({{'g', 1}, {'X', 10}, {'Y', 5}});
    EXPECT_EQ(fromWords.toString(), "G1 X10 Y5");
    EXPECT_EQ(LC_GrblCommand(std::vector<LC_GrblCommand::Element>{}).toString(), "");

    const LC_GrblCommand rest("x1 y2", 0, true);
    EXPECT_EQ(LC_GrblCommand(LC_GrblCommand::Element('G', 0), rest).toString(), "G0 x1 y2");
}

TEST(GrblCommand, BuildHelperNormalisesTheLine)
{
    struct Case {
        const char* in;
        const char* text;
    };
    const Case cases[] = {
        {"G1   X10 Y20 ; note", "G1 X10 Y20 "},
        {"G1 X10(fast)Y20", "G1 X10Y20"},
        {"G1 X10 (fast) Y20", "G1 X10  Y20"},
        {"(only a comment)", ""},
        {"; only a comment", ""},
        {"G1 X10 (a (b) Y5", "G1 X10  Y5"},
    };
    for (const Case& c : cases) {
        LC_GrblCommand command(c.in, 0, true);
        command.buildHelper();
        EXPECT_EQ(command.toString(), c.text) << c.in;
    }
    LC_GrblCommand comment("; only a comment", 0, false);
    comment.buildHelper();
    EXPECT_FALSE(comment.justBuild());
    EXPECT_TRUE(comment.isEmpty());
}

TEST(GrblCommand, BuildHelperWords)
{
    const LC_GrblCommand a = built("G1   X10 Y20 ; Z5");
    EXPECT_EQ(a.g().getNumber(), 1.0f);
    EXPECT_EQ(a.x().getNumber(), 10.0f);
    EXPECT_EQ(a.y().getNumber(), 20.0f);
    EXPECT_EQ(a.z().getCommand(), 0); // after the comment mark

    EXPECT_EQ(built("G1 X5 X7").x().getNumber(), 5.0f);
    EXPECT_EQ(built("G1 X+5").x().getNumber(), 5.0f);
    EXPECT_EQ(built("G 1").g().getNumber(), 1.0f);
    EXPECT_EQ(built("G1 X-1.5 Y.25").x().getNumber(), -1.5f);
    EXPECT_EQ(built("G1 X-1.5 Y.25").y().getNumber(), 0.25f);
    EXPECT_EQ(built("G1 X1 (Y9) Y2").y().getNumber(), 2.0f);

    // Lower-case letters in a kept-case line start no word: their digits join the open word.
    LC_GrblCommand lower("G1 x5", 0, true);
    lower.buildHelper();
    EXPECT_EQ(lower.x().getCommand(), 0);
    EXPECT_EQ(lower.g().getNumber(), 15.0f);

    // A word without a number is dropped, never read as a move to zero.
    const LC_GrblCommand malformed = built("G1 XY5 Z- F.");
    EXPECT_EQ(malformed.x().getCommand(), 0);
    EXPECT_EQ(malformed.y().getNumber(), 5.0f);
    EXPECT_EQ(malformed.z().getCommand(), 0);
    EXPECT_EQ(malformed.f().getCommand(), 0);
    EXPECT_EQ(malformed.toString(), "G1 XY5 Z- F.");
}

TEST(GrblCommand, ElementMapAccess)
{
    LC_GrblCommand command("G1 X1", 0, false);
    EXPECT_EQ(command.x().getCommand(), 0); // before buildHelper
    EXPECT_EQ(command.x().getNumber(), 0.0f);
    command.buildHelper();
    EXPECT_TRUE(command.justBuild());
    EXPECT_EQ(command.getElement('Q').getCommand(), 0);

    command.add(LC_GrblCommand::Element('X', 9));
    EXPECT_EQ(command.x().getNumber(), 1.0f);
    command.add(LC_GrblCommand::Element('S', 300));
    EXPECT_EQ(command.s().getNumber(), 300.0f);

    command.deleteHelper();
    EXPECT_FALSE(command.justBuild());
    EXPECT_FALSE(command.isMovement());

    // A second build over an already built map changes nothing.
    LC_GrblCommand twice("G1 X1 (c)", 0, false);
    twice.buildHelper();
    twice.add(LC_GrblCommand::Element('T', 2));
    const std::string text = twice.toString();
    twice.buildHelper();
    EXPECT_EQ(twice.toString(), text);
    EXPECT_EQ(twice.t().getNumber(), 2.0f);
}

TEST(GrblCommand, SystemCommandsBuildNoWords)
{
    LC_GrblCommand command("$J=G91 X10 F1000", 0, false);
    command.buildHelper();
    EXPECT_TRUE(command.isGrblCommand());
    EXPECT_FALSE(command.justBuild());
    EXPECT_EQ(command.toString(), "$J=G91 X10 F1000");
    EXPECT_FALSE(LC_GrblCommand("G1 $", 0, false).isGrblCommand());
}

TEST(GrblCommand, MovementAndModeTests)
{
    struct Case {
        const char* line;
        bool linear;
        bool arc;
        bool cw; // isCW(false)
    };
    const Case cases[] = {
        {"G2 X1 Y1 I5 J0", false, true, true}, {"G3 X1 Y1 R2", false, true, false}, {"G92 X0 Y0", false, false, false},
        {"G1 X1 R2", false, true, false},      {"G1 X1", true, false, false},       {"Z-1", true, false, false},
        {"G0 F100", false, false, false},      {"M3 S100", false, false, false},
    };
    for (const Case& c : cases) {
        const LC_GrblCommand command = built(c.line);
        EXPECT_EQ(command.isLinearMovement(), c.linear) << c.line;
        EXPECT_EQ(command.isArcMovement(), c.arc) << c.line;
        EXPECT_EQ(command.isMovement(), c.linear || c.arc) << c.line;
        EXPECT_EQ(command.isCW(false), c.cw) << c.line;
    }
    EXPECT_TRUE(built("G1 X1").isCW(true));

    EXPECT_TRUE(built("G92 X0").isSetWCO());
    EXPECT_TRUE(built("G4 P1").isPause());
    EXPECT_TRUE(built("G90").isAbsoluteCoord());
    EXPECT_TRUE(built("G91").isRelativeCoord());
    EXPECT_FALSE(built("G91").isAbsoluteCoord());
    EXPECT_TRUE(built("G92.0 X0").isSetWCO());
    EXPECT_FALSE(built("G92.1").isSetWCO());

    const LC_GrblCommand m3 = built("M3 S1000");
    const LC_GrblCommand m4 = built("M4");
    const LC_GrblCommand m5 = built("M5");
    EXPECT_TRUE(m3.isM3() && m3.isLaserON() && !m3.isLaserOFF());
    EXPECT_TRUE(m4.isM4() && m4.isLaserON());
    EXPECT_TRUE(m5.isM5() && m5.isLaserOFF() && !m5.isLaserON());

    // Nothing answers before the words are built.
    const LC_GrblCommand raw("G2 X1 I1 M3", 0, false);
    EXPECT_FALSE(raw.isMovement());
    EXPECT_FALSE(raw.isLaserON());
    EXPECT_TRUE(raw.isCW(true));
}

TEST(GrblCommand, TrimHelpers)
{
    std::string both = " \t a b \r\n";
    EXPECT_EQ(LC_GrblCommand::trim(both), "a b");
    EXPECT_EQ(both, "a b");
    std::string left = "  a ";
    EXPECT_EQ(LC_GrblCommand::ltrim(left), "a ");
    std::string right = "  a ";
    EXPECT_EQ(LC_GrblCommand::rtrim(right), "  a");
    std::string blank = " \v\f ";
    EXPECT_EQ(LC_GrblCommand::trim(blank), "");
}
