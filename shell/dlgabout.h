// The About dialog: the product's name and version, a short description, the change log in the interface
// language and where to ask for help. Built whole by its constructor and run once.
#pragma once

#include <QDialog>
#include <memory>

class DlgAboutPrivate;

class DlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit DlgAbout(QWidget* parent = nullptr);
    ~DlgAbout() override;

    QString getVersionText() const;
    QString getChangelogText() const;

    // The change log file of a language mode, below the data "files" folder.
    static QString changelogFileName(int localeMode);

private:
    std::unique_ptr<DlgAboutPrivate> d;
};
