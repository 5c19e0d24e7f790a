// The CNC page's toolpath marked as the machine cuts it.
#include "machinedpath.h"

#include <QList>
#include <QModelIndex>
#include <utility>

#include "gcodedrawer.h"
#include "gcodetablemodel.h"
#include "linesegment.h"
#include "loadedprogram.h"

void MachinedPath::begin()
{
    lastDrawnSegment = 0;
    answeredRow = 0;
    // Only what an earlier run marked is drawn again: a fresh program of a million segments has none.
    QList<LineSegment*>& segments = program.parse.getLines();
    QList<int> indexes;
    for (int i = 0; i < segments.size(); ++i) {
        if (segments.at(i)->drawn()) {
            segments[i]->setDrawn(false);
            indexes.append(i);
        }
    }
    program.drawer->update(indexes);
}

void MachinedPath::follow(const QVector3D& toolAt)
{
    if (!program.currentModel)
        return;
    const QList<LineSegment*>& segments = program.parse.getLines();
    const QModelIndex answered = program.currentModel->index(answeredRow, GCodeTableModel::ColumnLine);
    const int answeredLine = answered.isValid() ? answered.data().toInt() : 0;
    QList<int> passed;
    for (int i = lastDrawnSegment; i < segments.size(); ++i) {
        // The machine cannot be past the line after the last one it has answered.
        if (segments.at(i)->getLineNumber() > answeredLine + 1)
            return;
        if (segments.at(i)->contains(toolAt)) {
            lastDrawnSegment = i;
            for (int index : std::as_const(passed))
                segments.at(index)->setDrawn(true);
            if (!passed.isEmpty())
                program.drawer->update(passed);
            return;
        }
        passed.append(i);
    }
}

void MachinedPath::finish()
{
    QList<LineSegment*>& segments = program.parse.getLines();
    QList<int> left;
    for (int i = lastDrawnSegment; i < segments.size(); ++i) {
        if (!segments.at(i)->drawn()) {
            segments[i]->setDrawn(true);
            left.append(i);
        }
    }
    lastDrawnSegment = static_cast<int>(segments.size());
    if (!left.isEmpty())
        program.drawer->update(left);
}
