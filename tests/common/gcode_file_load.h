// Reads G-code text the way the job pages load a file into their table and parser, for tests and benchmarks.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector3D>

#include <vector>

#include "gcodeparser.h"
#include "gcodeviewparse.h"

// Every non-empty line, trimmed, stripped of its comments and split into words, goes to the parser; the result
// holds one row per such line with the line number of the newest point at that row.
inline std::vector<int> loadGCodeRows(const QByteArray& text, GCodeParser& parser)
{
    std::vector<int> rows;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = text.indexOf('\n', from);
        if (to < 0) {
            to = text.size();
        }
        const QString line = QString::fromUtf8(text.constData() + from, to - from).trimmed();
        from = to + 1;
        if (line.isEmpty()) {
            continue;
        }
        parser.addCommand(line);
        rows.push_back(parser.getCommandNumber());
    }
    return rows;
}

// The file at path read into view as the job pages load it: from the machine origin, with their traverse speed and
// the CNC page's arc chords. False when the file cannot be opened.
inline bool readGCodeFile(const QString& path, GCodeParser& parser, GCodeViewParse& view)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    parser.setTraverseSpeed(2000);
    parser.reset(QVector3D(0, 0, 0));
    loadGCodeRows(file.readAll(), parser);
    view.getLinesFromParser(&parser, 0.0, true);
    return true;
}
