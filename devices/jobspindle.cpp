// A job's spindle as its lines leave it, and the lines that restart a mill's spindle at it.
#include "jobspindle.h"

#include <QStringView>
#include <string>

#include "gcodepreprocessorutils.h"
#include "lc_spindlestart.h"

namespace {
// Spindle clockwise, counter-clockwise, stop; tool change.
constexpr int kSpindleClockwise = 3;
constexpr int kSpindleCounterClockwise = 4;
constexpr int kSpindleStop = 5;
constexpr int kToolChange = 6;

// The G-code words of a line; none for the machine's own commands ("$...") and the stream's markers ("[...]").
GCodePreprocessorUtils::Words gcodeWords(const QString& line)
{
    GCodePreprocessorUtils::Words words;
    const QStringView text = QStringView(line).trimmed();
    if (!text.startsWith(u'$') && !text.startsWith(u'['))
        GCodePreprocessorUtils::readWords(text, words);
    return words;
}

bool isSpindleCode(double code)
{
    return code == kSpindleClockwise || code == kSpindleCounterClockwise || code == kSpindleStop;
}
} // namespace

void JobSpindle::reset(bool jobMills)
{
    mills = jobMills;
    direction = kSpindleStop;
    speed = 0.0;
    restartWanted = false;
}

void JobSpindle::take(const QString& line)
{
    for (const GCodePreprocessorUtils::Word& word : gcodeWords(line)) {
        if (word.letter == 'S')
            speed = word.value;
        else if (word.letter == 'M' && isSpindleCode(word.value))
            direction = static_cast<int>(word.value);
        else if (word.letter == 'M' && word.value == kToolChange)
            restartWanted = true;
    }
}

void JobSpindle::takeOutside(const QString& line)
{
    for (const GCodePreprocessorUtils::Word& word : gcodeWords(line)) {
        if (word.letter == 'S' || (word.letter == 'M' && (isSpindleCode(word.value) || word.value == kToolChange)))
            restartWanted = true;
    }
}

QStringList JobSpindle::takeRestart()
{
    QStringList lines;
    const bool wanted = restartWanted;
    restartWanted = false;
    if (!wanted || !mills || direction != kSpindleClockwise || !(speed > 0.0))
        return lines;
    for (const std::string& line : LC_SpindleStart::lines(QString::number(speed, 'g', 10).toStdString()))
        lines.append(QString::fromStdString(line));
    return lines;
}
