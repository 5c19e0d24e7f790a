// A line of G-code as the machine's firmware reads it: what is left once its comments are gone, its words (spaces
// and case do not count), and the characters in it that the firmware would take as a command of its own instead of a
// part of the line. The one reader of what a line says, for the stream, the machine rules and the previews.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>
#include <string_view>

class MachineLine {
public:
    MachineLine() = delete;

    // The real-time bytes: the firmware acts on them at once, wherever they come, and never queues or counts them.
    static constexpr char kStatusQuery = '?';
    static constexpr char kFeedHold = '!';
    static constexpr char kCycleStart = '~';
    static constexpr char kSoftReset = 0x18;
    static constexpr char kJogCancel = static_cast<char>(0x85);
    static bool isRealtime(char byte)
    {
        return byte == kStatusQuery || byte == kFeedHold || byte == kCycleStart || byte == kSoftReset
            || byte == kJogCancel;
    }
    // The byte of a text typed as one real-time character alone (which goes out as that byte, not as a line); none
    // for any other text.
    static std::optional<char> realtimeAlone(const QString& typed);

    // The line without its comments ("(...)", and ";" to the end; a "(" never closed takes the rest of the line, as
    // the firmware reads it), its ASCII letters upper-cased and trimmed: exactly what is written to the machine. Only
    // ASCII changes case: another letter stays as it was, to be found by strayCharacter.
    static QString of(const QString& raw);
    // The first character of a line (as of() gives it) that must never reach the machine inside a line: a real-time
    // command ("?", "!", "~"), a byte above 0x7E (the firmware acts on some of them at once, a flood coolant toggle or
    // an override among them, and drops the rest) or a control character; none when every character is plain text.
    static std::optional<QChar> strayCharacter(const QString& line);
    // The character as the user reads it in a message: itself when it can be printed, else its code ("0xA0").
    static QString nameOf(QChar character);

    // One word: its letter (upper case) and its number.
    struct Word {
        char letter;
        double value;
    };
    // A line's words in the order written. Not readable: the firmware would refuse the line's text (a character
    // that starts no word, a letter without a number).
    struct Words {
        QVarLengthArray<Word, 16> list;
        bool readable = true;

        bool isEmpty() const { return list.isEmpty(); }
        // The number of the letter's last word; none without one.
        std::optional<double> value(char letter) const;
        // Whether a word of the letter has this number ("M6", "G38.2").
        bool has(char letter, double number) const;
        // The numbers of the letter's words, ten times each, in order ("G38.2" gives 382).
        QVarLengthArray<int, 8> tenths(char letter) const;
    };
    // What the firmware keeps of a line before it reads it: no comments, no spaces or control characters, no "/",
    // ASCII letters upper-cased ("$j = g91 x5" gives "$J=G91X5"). A character above 0x7E stays, for the readers
    // to refuse.
    static QString firmwareText(QStringView line);
    // The words of a G-code line as the firmware reads them: spaces and control characters dropped wherever they
    // stand (inside a number too), "/" dropped, comments dropped, letters of either case.
    static Words wordsOf(QStringView line);
    // The same of a job file's line as its bytes (a byte above 0x7E, part of a character the firmware never reads,
    // leaves it unreadable).
    static Words wordsOf(std::string_view line);

    // One of the firmware's own commands ("$" first as the firmware reads the line: " $ 32 = 1" writes a setting).
    static bool isSystemCommand(QStringView line);
    // A jog ("$J=" first as the firmware reads the line: "$ j = g91 x5" jogs).
    static bool isJog(QStringView line);

    // The line changes the tool (an M6 word).
    static bool changesTool(const QString& line);
    // The line ends the program (M2 or M30).
    static bool endsProgram(const QString& line);
    static bool endsProgram(const Words& words);
    // A program's tape mark: a line of "%" alone, which only marks where a program file starts and ends; the
    // firmware would refuse it.
    static bool isTapeMark(const QString& line);
    // A line that gives the machine nothing to read: blank, comments alone, or a tape mark. A job leaves it out.
    static bool holdsNothing(const QString& line);
    // The line without its M6 word, however it is spaced ("T2 M 6" gives "T2"); simplified.
    static QString withoutToolChange(const QString& line);

    // A machine setting written by a line: its number and its value.
    struct Setting {
        int number;
        double value;
    };
    // The setting a "$n=value" line writes, read as the firmware reads it ("$ 32 = 0" writes $32, 0); none for any
    // other line, or one the firmware would refuse (a value that is no number, text after it).
    static std::optional<Setting> settingOf(QStringView line);
    // The block a "$Nn=block" line stores as a startup line, read as the firmware reads it ("$N0.0=G0Z-5" stores
    // "G0Z-5" as line 0); none for any other line.
    static std::optional<QString> startupBlockOf(QStringView line);
};
