// A line of G-code as the machine's firmware reads it: what is left once its comments are gone, and the characters in
// it that the firmware would take as a command of their own instead of a part of the line.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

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
    // the firmware reads it), upper-cased and trimmed: exactly what is written to the machine.
    static QString of(const QString& raw);
    // The first character of a line (as of() gives it) that must never reach the machine inside a line: a real-time
    // command ("?", "!", "~"), a byte above 0x7E (the firmware acts on some of them at once, a flood coolant toggle or
    // an override among them, and drops the rest) or a control character; none when every character is plain text.
    static std::optional<QChar> strayCharacter(const QString& line);
    // The character as the user reads it in a message: itself when it can be printed, else its code ("0xA0").
    static QString nameOf(QChar character);
};
