// The milling tools a user has at hand, one list for the whole program: the toolpath dialogs offer them and the
// tool library dialog lists them, adds, copies and edits them, and imports and exports tool files.
#pragma once

#include <QList>
#include <QObject>

#include "cnctool.h"

class CncToolLibrary : public QObject {
    Q_OBJECT
public:
    // A tool file holds at most this much: anything larger is no tool file, and is not read into memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;
    // The numbers a job's tool change can name: the firmware takes T0 to T255, and T0 names no tool.
    static constexpr int MinNumber = 1;
    static constexpr int MaxNumber = 255;

    static CncToolLibrary* getInstance();

    // The end mill every library starts with.
    static CncTool defaultTool();

    QList<CncTool> tools() const { return toolList; }
    int count() const { return static_cast<int>(toolList.size()); }
    // The tool at index; the default tool for an index outside the list.
    CncTool tool(int index) const;

    // Adds the tools of a tool file after those there, a tool the library holds already once. Empty on success;
    // otherwise why the file was refused (also a tool of a number another tool has), and the library is as it was.
    QString importFile(const QString& path);
    // The tools of a tool file's text, all or none: false with the reason when one of them is not well formed.
    static bool parseTools(const QByteArray& text, QList<CncTool>& tools, QString& reason);
    // Back to the default tool alone.
    void reset();

    // A number no tool has, for a new one: the one after the highest where that is within range, else the lowest
    // free one; 0 when every number is taken.
    int freeNumber() const;
    // Why the library would not hold tool at index (-1: as a new one), in words; empty when it would. A tool has a
    // name, a number in range that no other tool has, some width, and feeds to cut and go down at.
    QString refusal(const CncTool& tool, int index) const;
    // Adds the tool after those there and returns its index. Toolpaths keep their tool by its index, so a tool
    // keeps its place for the library's life.
    int addTool(const CncTool& tool);
    // Puts tool in the place of the one at index; nothing outside the list.
    void setTool(int index, const CncTool& tool);
    // Writes every tool to a tool file that importFile() reads back. Empty on success; otherwise why not, and
    // a file there before is left as it was.
    QString exportFile(const QString& path) const;

signals:
    void toolsChanged();

private:
    explicit CncToolLibrary(QObject* parent = nullptr);

    QList<CncTool> toolList;
};
