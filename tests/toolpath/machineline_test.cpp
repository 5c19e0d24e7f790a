// The line the machine reads: its comments gone as the firmware drops them, and the characters that must never travel
// inside a line (a real-time command, a byte above 0x7E, a control character) found, whatever comment hid them before.
#include <gtest/gtest.h>

#include "machineline.h"

TEST(MachineLineTest, OnlyWhatTheFirmwareReadsIsLeftAndStrayCharactersAreFound)
{
    const struct {
        const char* raw; // UTF-8
        const char* read;
        const char* stray; // the stray character's name; empty for none
    } cases[] = {
        {"g1 x50 f100", "G1 X50 F100", ""},
        {"G1 X50 F100 (careful!)", "G1 X50 F100", ""},
        {"G1 X50 (one) Y2 (two)", "G1 X50  Y2", ""},
        {"G1 X50 ; the rest ~ is a comment", "G1 X50", ""},
        {"G1 X50 (never closed ! F100", "G1 X50", ""},
        {"G0 Z5 (\u00A0 nbsp)", "G0 Z5", ""},
        {"(a comment alone)", "", ""},
        {"; a comment alone", "", ""},
        {"[STREAM_START]", "[STREAM_START]", ""},
        {"$J=G91 X1 F100", "$J=G91 X1 F100", ""},
        {"G1 X50 F100 !", "G1 X50 F100 !", "\"!\""},
        {"G1 X50 ~", "G1 X50 ~", "\"~\""},
        {"G1 X50 ?", "G1 X50 ?", "\"?\""},
        {"G1 X50\u00A0F100", "G1 X50\u00A0F100", "0xA0"},
        {"G1 X\u00E950", "G1 X\u00C950", "0xC9"},
        {"G1 X50\x18", "G1 X50\x18", "0x18"},
        {"G1\tX50", "G1\tX50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const QString read = MachineLine::of(QString::fromUtf8(c.raw));
        EXPECT_EQ(read, QString::fromUtf8(c.read));
        const std::optional<QChar> stray = MachineLine::strayCharacter(read);
        EXPECT_EQ(stray ? MachineLine::nameOf(*stray) : QString(), QString::fromUtf8(c.stray));
    }
}

// A real-time character typed alone is its byte, which goes out at once; anything else is a line.
TEST(MachineLineTest, ARealtimeCharacterTypedAloneIsItsByte)
{
    EXPECT_EQ(MachineLine::realtimeAlone(QStringLiteral("!")), std::optional<char>('!'));
    EXPECT_EQ(MachineLine::realtimeAlone(QStringLiteral("~")), std::optional<char>('~'));
    EXPECT_EQ(MachineLine::realtimeAlone(QStringLiteral("?")), std::optional<char>('?'));
    EXPECT_EQ(MachineLine::realtimeAlone(QString(QChar(0x18))), std::optional<char>(0x18));
    EXPECT_EQ(MachineLine::realtimeAlone(QString(QChar(0x85))), std::optional<char>(static_cast<char>(0x85)));
    EXPECT_EQ(MachineLine::realtimeAlone(QStringLiteral("!!")), std::nullopt);
    EXPECT_EQ(MachineLine::realtimeAlone(QStringLiteral("G0")), std::nullopt);
    EXPECT_EQ(MachineLine::realtimeAlone(QString(QChar(0xA0))), std::nullopt);
}
