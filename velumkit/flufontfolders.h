// Where the installed fonts live: the font folders fontconfig is configured with, and the TrueType files in them.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "velumkit_global.h"

namespace FluFontFolders {
// The folders named by fontconfig's configuration (FONTCONFIG_FILE, FONTCONFIG_PATH or /etc/fonts/fonts.conf,
// with the files it includes), in its order; without a readable configuration the system's and then the user's
// standard font folders.
VELUMKIT_EXPORT QStringList folders();

// Font name (a file's name without its last suffix) to absolute path, for every ".ttf" file (any case) in the
// folders and their subfolders; symbolic links are skipped and a later folder replaces an earlier name.
VELUMKIT_EXPORT QMap<QString, QString> scan(const QStringList& folders);

// The position, in name order, of the first font whose trimmed name contains the text; 0 when none does.
VELUMKIT_EXPORT int defaultIndex(const QMap<QString, QString>& fonts, const QString& text);

// The family the interface asks for first, and the text tool's fonts with it.
VELUMKIT_EXPORT QString defaultFamily();
// The font file the text tool starts with: the first installed font whose name holds defaultFamily(), else the first
// one in name order; empty when no font is installed.
VELUMKIT_EXPORT QString defaultFontPath();
} // namespace FluFontFolders
