// A job file of the given lines in a controller host's cache folder, as the job start leaves it there.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The file's path; empty when it could not be written.
inline QString writeJobFile(const QString& folder, const QString& name, const QStringList& lines)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return path;
}
