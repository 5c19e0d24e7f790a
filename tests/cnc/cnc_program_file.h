// G-code programs written to files for the CNC page and visualizer tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A small pocket: a rectangle closed by an arc, cut 1 mm deep.
inline const char* const kPocketProgram = "G21 G90\nG0 Z5\nG0 X10 Y10\nG1 Z-1 F300\nG1 X60 Y10 F800\nG1 X60 Y40\n"
                                          "G2 X10 Y40 I-25 J0\nG1 X10 Y10\nG0 Z5\nM30\n";

// The text as the file name in the folder; its path.
inline QString writeCncProgram(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}
