// Where the program keeps what it writes (settings, cache, database) and finds the data files it installs.
#pragma once

#include <QString>

class AppDirs {
public:
    // The directory the data lies beside: the program's own unless set (tests point it at a scratch folder).
    static void setProgramDir(const QString& dir);
    static QString programDir();
    // programDir + "/../Resources/data" when that folder exists and is writable (the build tree, a portable
    // copy); otherwise the user's application data folder, since an installed program's folder is read-only.
    static QString dataDir();
    // A read-only data file by its path below "files": the data directory's copy first, then the one beside
    // the program, then the installed one; empty when there is none.
    static QString findDataFile(const QString& relativePath);
};
