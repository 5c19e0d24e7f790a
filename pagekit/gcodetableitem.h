// One row of the G-code table as a value: a program line, its send state, the machine's reply and the parsed words.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdint>

struct GCodeTableItem {
    enum State : std::uint8_t { InQueue = 0, Sent = 1, Processed = 2, Skipped = 3 };

    QString command;
    std::uint8_t state = InQueue;
    QString response;
    qint32 line = 0;
    // May be left empty by a filler: GCodeTableModel::argsOf gives the command's words then.
    QList<QString> args;
};
