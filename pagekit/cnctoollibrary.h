// The milling tools a user has at hand, one list for the whole program: the toolpath dialogs offer them and the
// tool library dialog lists them and imports more from a tool file.
#pragma once

#include <QList>
#include <QObject>

#include "cnctool.h"

class CncToolLibrary : public QObject {
    Q_OBJECT
public:
    // A tool file holds at most this much: anything larger is no tool file, and is not read into memory.
    static constexpr qint64 MaxFileBytes = 1 << 20;

    static CncToolLibrary* getInstance();

    // The end mill every library starts with.
    static CncTool defaultTool();

    QList<CncTool> tools() const { return toolList; }
    int count() const { return static_cast<int>(toolList.size()); }
    // The tool at index; the default tool for an index outside the list.
    CncTool tool(int index) const;

    // Adds the tools of a tool file after those there. Empty on success; otherwise why the file was refused, and
    // the library is as it was.
    QString importFile(const QString& path);
    // The tools of a tool file's text, all or none: false with the reason when one of them is not well formed.
    static bool parseTools(const QByteArray& text, QList<CncTool>& tools, QString& reason);
    // Back to the default tool alone.
    void reset();

signals:
    void toolsChanged();

private:
    explicit CncToolLibrary(QObject* parent = nullptr);

    QList<CncTool> toolList;
};
