// The material parameter library editor: the standard material records of the program's "StandardMaterials.psh",
// listed on opening and restored into the database, and the parameter forms of the three engraving kinds.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

#include "materialrecord.h"

class DlgMaterialAppendPrivate;
class DlgMaterialLibraryPrivate;
class QListWidget;

class DlgMaterialLibrary : public QDialog {
    Q_OBJECT
public:
    explicit DlgMaterialLibrary(QWidget* parent = nullptr);
    ~DlgMaterialLibrary() override;

    QListWidget* recordList() const;
    // The reason the last restore failed; empty after one that worked.
    QString restoreMessage() const;
    // Where Restore reads the records: the program's standard file unless set (tests give their own).
    void setRecordFile(const QString& path) { recordFile = path; }

public slots:
    // Reads the whole file, stores its records in the database in one go and lists them once. A file that
    // cannot be read, or a database that refuses them, changes neither and shows the reason.
    void onBtnRestoreClicked();
    void onBtnAddClicked();

protected:
    void changeEvent(QEvent* event) override;
    // Lists the standard records when the list is still empty; a file that cannot be read shows why.
    void showEvent(QShowEvent* event) override;

private:
    // The records of the standard file; false, with the reason, when it is missing or cannot be read.
    bool readStandardRecords(QList<MaterialRecord>* records, QString* error) const;
    // The records listed, or the reason shown when done is false.
    void showRecords(bool done, const QList<MaterialRecord>& records, const QString& error);

    std::unique_ptr<DlgMaterialLibraryPrivate> d;
    QString recordFile;
};

// The add-material form: a material type and a thickness. It stores nothing yet.
class DlgMaterialAppend : public QDialog {
    Q_OBJECT
public:
    explicit DlgMaterialAppend(QWidget* parent = nullptr);
    ~DlgMaterialAppend() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<DlgMaterialAppendPrivate> d;
};
