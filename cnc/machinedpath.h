// The toolpath of the CNC page's job as the machine cuts it: the segments the head has passed are marked machined,
// never past the line after the last one the machine answered, and all of them once the job ran to its end.
#pragma once

#include <QVector3D>

struct LoadedProgram;

class MachinedPath {
public:
    explicit MachinedPath(LoadedProgram& program) : program(program) {}

    // A job begins: nothing of the path is machined yet.
    void begin();
    // The row of the last line the machine answered.
    void setAnswered(int row) { answeredRow = row; }
    // The tool stands at toolAt (work coordinates): the segments before the one it is on are machined.
    void follow(const QVector3D& toolAt);
    // The job ran to its end: all of the path is machined, also the piece the last report found the tool on.
    void finish();

private:
    LoadedProgram& program;
    int lastDrawnSegment = 0;
    int answeredRow = 0;
};
