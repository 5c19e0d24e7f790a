// The milling tools a user has at hand, one list for the whole program: the toolpath dialogs offer them and the
// tool library dialog lists them, adds, copies, edits and deletes them, and imports and exports tool files. The
// list lasts from one start of the program to the next in its file in the data folder.
#pragma once

#include <QList>
#include <QObject>

#include "cnctool.h"
#include "lc_millcut.h"

class CncToolLibrary : public QObject {
    Q_OBJECT
public:
    // A tool file holds at most this much: anything larger is no tool file, and is not read into memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;
    // The numbers a job's tool change can name: the firmware takes T0 to T255, and T0 names no tool.
    static constexpr int MinNumber = LC_MillCut::MinNumber;
    static constexpr int MaxNumber = LC_MillCut::MaxNumber;

    // Made on first use, with the tools of its file.
    static CncToolLibrary* getInstance();
    // The library's file, in the program's data folder.
    static QString filePath();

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
    // The tools of the library's file, as at the program's start: the default tool alone without one. A file that
    // cannot be read is renamed aside, never written over; then the words for the user, else empty.
    QString load();
    // What the last load() had to say, until the program's window has said it.
    QString takeLoadNote();

    // A number no tool has, for a new one: the one after the highest where that is within range, else the lowest
    // free one; 0 when every number is taken.
    int freeNumber() const;
    // Why the library would not hold tool at index (-1: as a new one), in words; empty when it would. A tool has a
    // name, a number in range that no other tool has, some width, and feeds to cut and go down at.
    QString refusal(const CncTool& tool, int index) const;
    // Adds the tool after those there and returns its index.
    int addTool(const CncTool& tool);
    // Puts tool in the place of the one at index; nothing outside the list.
    void setTool(int index, const CncTool& tool);
    // Why the tool at index may not be deleted, in words; empty when it may. The library's own first tool stays,
    // and so does one a toolpath of usedBy (their names) cuts with.
    QString deleteRefusal(int index, const QStringList& usedBy) const;
    // Takes the tool at index out; nothing outside the list or at the first place.
    void removeTool(int index);
    // Writes every tool to a tool file that importFile() reads back. Empty on success; otherwise why not, and
    // a file there before is left as it was.
    QString exportFile(const QString& path) const;

signals:
    void toolsChanged();
    // The library's file could not be written: the change holds until the program ends.
    void saveFailed(const QString& reason);

private:
    explicit CncToolLibrary(QObject* parent = nullptr);
    void save();

    QList<CncTool> toolList;
    QString loadNote;
    bool writesFile = true;
};
