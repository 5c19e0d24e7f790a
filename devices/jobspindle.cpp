// A job's spindle as its lines leave it, and the lines that restart a mill's spindle at it.
#include "jobspindle.h"

#include <QStringView>
#include <string>

#include "lc_spindlestart.h"
#include "machineline.h"

namespace {
// Spindle clockwise, counter-clockwise, stop; tool change.
constexpr int kJobSpindleClockwise = 3;
constexpr int kJobSpindleCounterClockwise = 4;
constexpr int kJobSpindleStop = 5;
constexpr int kJobToolChange = 6;

// The G-code words of a line as the firmware reads them; none for the machine's own commands ("$...") and the
// stream's markers ("[...]").
MachineLine::Words jobLineWords(const QString& line)
{
    const QString text = MachineLine::firmwareText(line);
    if (text.startsWith(u'$') || text.startsWith(u'['))
        return MachineLine::Words();
    return MachineLine::wordsOf(text);
}

bool isJobSpindleCode(double code)
{
    return code == kJobSpindleClockwise || code == kJobSpindleCounterClockwise || code == kJobSpindleStop;
}
} // namespace

void JobSpindle::reset(bool jobMills)
{
    mills = jobMills;
    direction = kJobSpindleStop;
    speed = 0.0;
    restartWanted = false;
}

void JobSpindle::take(const QString& line)
{
    for (const MachineLine::Word& word : jobLineWords(line).list) {
        if (word.letter == 'S')
            speed = word.value;
        else if (word.letter == 'M' && isJobSpindleCode(word.value))
            direction = static_cast<int>(word.value);
        else if (word.letter == 'M' && word.value == kJobToolChange)
            restartWanted = true;
    }
}

void JobSpindle::takeOutside(const QString& line)
{
    for (const MachineLine::Word& word : jobLineWords(line).list) {
        // A tool changed from outside the job (its number told to the machine) was changed with the spindle
        // stopped.
        if (word.letter == 'S' || word.letter == 'T'
            || (word.letter == 'M' && (isJobSpindleCode(word.value) || word.value == kJobToolChange)))
            restartWanted = true;
    }
}

bool JobSpindle::turning() const { return direction != kJobSpindleStop && speed > 0.0; }

QStringList JobSpindle::takeRestart()
{
    QStringList lines;
    const bool wanted = restartWanted;
    restartWanted = false;
    if (!wanted || !mills || direction == kJobSpindleStop || !(speed > 0.0))
        return lines;
    const char* word =
        direction == kJobSpindleClockwise ? LC_SpindleStart::ClockwiseWord : LC_SpindleStart::CounterClockwiseWord;
    for (const std::string& line : LC_SpindleStart::lines(QString::number(speed, 'g', 10).toStdString(), word))
        lines.append(QString::fromStdString(line));
    return lines;
}
