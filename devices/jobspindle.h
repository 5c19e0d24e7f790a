// A job's spindle as its own lines leave it (M3, M4, M5 and S, read as they are streamed), and the lines that start a
// mill's spindle again at that speed after a tool change, or a line from outside the job, may have stopped it or
// changed its speed.
#pragma once

#include <QString>
#include <QStringList>

class JobSpindle {
public:
    // A new job, whose spindle is off until its lines switch it on. Only a mill's job has its spindle started
    // again: a laser's beam is never switched on by anything but the job's own lines.
    void reset(bool mills);
    // A job line as it is sent; a tool change among them may stop the spindle.
    void take(const QString& line);
    // A line from outside the job sent while it runs (the spindle switch or speed, a tool change, the console).
    void takeOutside(const QString& line);
    // What goes before the job's next line: the spindle started at the job's speed, the way the job turns it (M3
    // or M4), and the dwell that lets it get there, once after each such line; none while the job has its spindle
    // off or at no speed.
    QStringList takeRestart();
    // The job's lines left the spindle turning: M3 or M4 at a speed above 0.
    bool turning() const;

private:
    bool mills = false;
    // The last of M3, M4 and M5 the job's lines gave; M5 before any.
    int direction = 5;
    double speed = 0.0;
    bool restartWanted = false;
};
