// The reasons a data file was refused, in one form for every reader.
#include "datafilereason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// Words each reason around the last part of the path, so that "/data/lib/wood.txt" appears as
// "wood.txt".
QString shownName(const QString& path) { return QFileInfo(path).fileName(); }
} // namespace

QString DataFileReason::notOpened(const QFile& file)
{
    // Both places are filled in one call, so a "%2" within a file name stays as it is. The error
    // text is the file's latest, so ask before using the file again.
    return QCoreApplication::translate("MaterialLibrary", "%1 could not be opened: %2")
        .arg(shownName(file.fileName()), file.errorString());
}

QString DataFileReason::atLine(const QString& path, qint64 line, const QString& what)
{
    return QCoreApplication::translate("MaterialLibrary", "%1, line %2: %3").arg(shownName(path)).arg(line).arg(what);
}

QString DataFileReason::holdsNothing(const QString& path, const QString& what) { return what.arg(shownName(path)); }
