// The program's file dialogs: every one starts in the folder the user was last in and, once a file is chosen,
// records the folder it is in, which the main window keeps and writes into its settings file ("LastFolder").
#pragma once

#include <QString>

#include "installedwindow.h"

class QWidget;

// The main window's last-folder role; without one installed the dialogs start in the documents folder.
class FolderWindow : public InstalledWindow<FolderWindow> {
public:
    virtual ~FolderWindow();

    virtual QString getLastFolderName() const = 0;
    virtual void setLastFolderName(const QString& folder) = 0;
};

namespace FileDialogs {
// The folder the next dialog starts in: the last one while it exists, else the documents folder.
QString startFolder();
// The existing file chosen, empty when cancelled.
QString openFile(QWidget* parent, const QString& title, const QString& filter);
// The file to write, empty when cancelled. A name typed without an extension gets suffix, when given; the dialog
// asks before it replaces a file of the completed name.
QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix = QString());
} // namespace FileDialogs
