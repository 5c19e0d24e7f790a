// Reads G-code text the way the job pages load a file into their table and parser, for tests and benchmarks.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "gcodeparser.h"
#include "gcodepreprocessorutils.h"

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
        parser.addCommand(GCodePreprocessorUtils::splitCommand(GCodePreprocessorUtils::removeComment(line)));
        rows.push_back(parser.getCommandNumber());
    }
    return rows;
}
