// The program's file dialogs, which start where the user was last and remember where the user ended.
#include "filedialogs.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "appdirs.h"

FolderWindow::~FolderWindow() { uninstall(this); }

namespace {
QString chosenIn(QFileDialog& dialog)
{
    // Qt's own dialog everywhere: its labels come from Qt's catalogue of the interface language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // A folder typed that does not exist is not worth starting in next time.
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    FolderWindow* window = FolderWindow::get();
    if (window && QFileInfo(folder).isDir())
        window->setLastFolderName(folder);
    return path;
}
} // namespace

QString FileDialogs::startFolder()
{
    const FolderWindow* window = FolderWindow::get();
    const QString last = window ? window->getLastFolderName() : QString();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : AppDirs::documentsDir();
}

QString FileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter)
{
    QFileDialog dialog(parent, title, startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenIn(dialog);
}

QString FileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, title, startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    return chosenIn(dialog);
}
