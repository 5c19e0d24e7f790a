// Where the program keeps what it writes for its user (settings, database, cache) and finds the data files it
// installs.
#pragma once

#include <QString>

class AppDirs {
public:
    // The folder the read-only data lies beside: the program's own unless set (tests point it at a scratch folder).
    static void setProgramDir(const QString& dir);
    static QString programDir();
    // What the program writes lives in the user's folders (the XDG base directories), never beside the program,
    // whose folder may be the build tree or an installed, read-only one.
    // The user's data: the database, the shared preferences and the "files" written for them.
    static QString dataDir();
    // The settings file's folder.
    static QString configDir();
    // What may be made again at any time: the job sent to a machine, pictures decoded from a project.
    static QString cacheDir();
    // Where file dialogs start before the user has chosen a folder: the documents folder, or home without one.
    static QString documentsDir();
    // A read-only data file by its path below "files": the user's own copy first, then the one beside the
    // program (Resources/data/files, as the build tree puts it), then the installed one; empty when there is none.
    static QString findDataFile(const QString& relativePath);
};
