// Why a data file of another kind (a material library, standard records, a device profile) was refused: the
// reason names the file, and the line where the file went wrong, so that the user can find it.
#pragma once

#include <QString>

class QFile;

namespace DataFileReason {
// The file could not be opened; the system's words follow its name.
QString notOpened(const QFile& file);
// The file's text is wrong at line (counted from 1).
QString atLine(const QString& path, qint64 line, const QString& what);
// The file is readable but holds nothing of the kind asked for; what is the translated message with "%1" for the
// file's name.
QString holdsNothing(const QString& path, const QString& what);
} // namespace DataFileReason
