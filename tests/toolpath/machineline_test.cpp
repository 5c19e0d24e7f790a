// The line the machine reads: its comments gone as the firmware drops them, and the characters that must never travel
// inside a line (a real-time command, a byte above 0x7E, a control character) found, whatever comment hid them before.
#include <QStringList>
#include <gtest/gtest.h>

#include <string_view>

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
        // A space of another script at either end stays in the line, where the check finds it.
        {"M3 S1000\u3000", "M3 S1000\u3000", "0x3000"},
        {"\u00A0$32=1 ", "\u00A0$32=1", "0xA0"},
        // Only ASCII changes case: Qt's own upper case would make "S" of "ſ", "SS" of "ß" and "I" of "ı".
        {"G1 X\u00E950", "G1 X\u00E950", "0xE9"},
        {"G1 X10 \u017F1000", "G1 X10 \u017F1000", "0x17F"},
        {"g1 x10 \u00DF1000", "G1 X10 \u00DF1000", "0xDF"},
        {"G1 X10 \u0131100", "G1 X10 \u0131100", "0x131"},
        {"G1 X50\x18", "G1 X50\x18", "0x18"},
        {"G1\tX50", "G1\tX50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const QString read = MachineLine::of(QString::fromUtf8(c.raw));
        EXPECT_EQ(read, QString::fromUtf8(c.read));
        // A line that leaves nothing gives the machine nothing.
        EXPECT_EQ(MachineLine::holdsNothing(QString::fromUtf8(c.raw)), read.isEmpty());
        const std::optional<QChar> stray = MachineLine::strayCharacter(read);
        EXPECT_EQ(stray ? MachineLine::nameOf(*stray) : QString(), QString::fromUtf8(c.stray));
    }
}

// A line's words as the firmware reads them: spaces and case do not count, wherever they stand; the tool change, the
// program end and a tape mark are found by their words, not by how they are spelt.
TEST(MachineLineTest, WordsAreReadAsTheFirmwareReadsThem)
{
    const struct {
        const char* line;
        const char* words; // letter=value pairs; "!" for a line the firmware cannot read
        bool tool;
        bool end;
        bool tape;
    } cases[] = {
        {"G1 X10.5 Y-2 F300", "G=1 X=10.5 Y=-2 F=300", false, false, false},
        {"g01x1y.5", "G=1 X=1 Y=0.5", false, false, false},
        {"T2 M 6", "T=2 M=6", true, false, false},
        {"t2m6", "T=2 M=6", true, false, false},
        {"M06 T2", "M=6 T=2", true, false, false},
        {"M6.0", "M=6", true, false, false},
        {"M60", "M=60", false, false, false},
        {"M 6 2", "M=62", false, false, false},
        {"M 30", "M=30", false, true, false},
        {"m2", "M=2", false, true, false},
        {"M02 (end)", "M=2", false, true, false},
        {"M20", "M=20", false, false, false},
        {"M300", "M=300", false, false, false},
        {"G1 X1 (M30) Y2", "G=1 X=1 Y=2", false, false, false},
        {"G1 X1 ; M6", "G=1 X=1", false, false, false},
        {"G1 X - 1 . 5", "G=1 X=-1.5", false, false, false},
        {"/G1 X1", "G=1 X=1", false, false, false},
        {"%", "!", false, false, true},
        {" % (program start)", "!", false, false, true},
        {"%1", "!", false, false, false},
        {"G1 X", "!", false, false, false},
        {"G1 X1.2.3", "!", false, false, false},
        {"G1 X1 \u017F1000", "!", false, false, false},
        {"", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        const MachineLine::Words words = MachineLine::wordsOf(line);
        QStringList read;
        for (const MachineLine::Word& word : words.list)
            read << QStringLiteral("%1=%2").arg(QLatin1Char(word.letter)).arg(word.value);
        EXPECT_EQ(words.readable ? read.join(u' ') : QStringLiteral("!"), QString::fromUtf8(c.words));
        // A job file's line as its bytes reads the same.
        const MachineLine::Words bytes = MachineLine::wordsOf(std::string_view(c.line));
        EXPECT_EQ(bytes.readable, words.readable);
        ASSERT_EQ(bytes.list.size(), words.list.size());
        for (qsizetype k = 0; k < words.list.size(); ++k) {
            EXPECT_EQ(bytes.list[k].letter, words.list[k].letter);
            EXPECT_EQ(bytes.list[k].value, words.list[k].value);
        }
        EXPECT_EQ(MachineLine::changesTool(line), c.tool);
        EXPECT_EQ(MachineLine::endsProgram(line), c.end);
        EXPECT_EQ(MachineLine::isTapeMark(line), c.tape);
        EXPECT_EQ(MachineLine::holdsNothing(line), c.tape || line.isEmpty());
    }
    // A system command is read as the firmware keeps it; a tool change goes without its M6 however it is spelt.
    EXPECT_EQ(MachineLine::firmwareText(QStringLiteral("$ j = g91 x5 (jog) f100")), QStringLiteral("$J=G91X5F100"));
    EXPECT_EQ(MachineLine::withoutToolChange(QStringLiteral("T2 M 6")), QStringLiteral("T2"));
    EXPECT_EQ(MachineLine::withoutToolChange(QStringLiteral("M06 T3")), QStringLiteral("T3"));
    EXPECT_EQ(MachineLine::withoutToolChange(QStringLiteral("T2 M60")), QStringLiteral("T2 M60"));
}

// A jog and the firmware's other own commands are found as the firmware reads the line: blanks, case and comments do
// not count before the "$" and in "$J=".
TEST(MachineLineTest, AJogAndASystemCommandAreFoundAsTheFirmwareReadsThem)
{
    const struct {
        const char* line;
        bool system;
        bool jog;
    } cases[] = {
        {"$J=G91X5F100", true, true},
        {"$ J=G91 X5 F100", true, true},
        {" $ j = g91 x5 f100", true, true},
        {"(jog) $J=G91X5F100", true, true},
        {"/$J=G91X5F100", true, true},
        {"$J", true, false},
        {"$JX=1", true, false},
        {"$H", true, false},
        {"$ 32 = 1", true, false},
        {"G91 X5 $J=", false, false},
        {"; $J=G91X5", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(MachineLine::isSystemCommand(line), c.system);
        EXPECT_EQ(MachineLine::isJog(line), c.jog);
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

// A settings line is read as the firmware reads it: blanks, case and comments do not count; a line the firmware
// would refuse, or one that writes no numbered setting, writes nothing.
TEST(MachineLineTest, ASettingsLineIsReadAsTheFirmwareReadsIt)
{
    const struct {
        const char* line;
        int number; // -1: no setting written
        double value;
    } cases[] = {
        {"$32=0", 32, 0.0},
        {"$ 32 = 0", 32, 0.0},
        {" $3 2=1 (laser on)", 32, 1.0},
        {"$30=1000.5", 30, 1000.5},
        {"$13 = 1 ; inches", 13, 1.0},
        // The setting's number is read as a number, its fraction dropped.
        {"$32.5=1", 32, 1.0},
        {"$32.=0", 32, 0.0},
        {"$13.0=1", 13, 1.0},
        {"$+32=1", 32, 1.0},
        {"$255.5=1", -1, 0.0},
        {"$.=1", -1, 0.0},
        {"$32=1.5.1", -1, 0.0},
        {"$32=1e3", -1, 0.0},
        {"$32=", -1, 0.0},
        {"$32=1X", -1, 0.0},
        {"$=1", -1, 0.0},
        {"$J=G91X5F100", -1, 0.0},
        {"$N0=G21", -1, 0.0},
        {"$RST=$", -1, 0.0},
        {"$$", -1, 0.0},
        {"G1 X32=0", -1, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<MachineLine::Setting> setting = MachineLine::settingOf(QString::fromUtf8(c.line));
        ASSERT_EQ(setting.has_value(), c.number >= 0);
        if (setting) {
            EXPECT_EQ(setting->number, c.number);
            EXPECT_DOUBLE_EQ(setting->value, c.value);
        }
    }
}
