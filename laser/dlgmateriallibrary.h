// The material parameter library editor: the material records the database holds, listed on opening, the
// program's "StandardMaterials.psh" restored into it, and the parameter forms of the three engraving kinds.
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
    // Why the last restore or listing failed, or which records were not stored; empty when all went well.
    QString restoreMessage() const;
    // Where Restore reads the records: the program's standard file unless set (tests give their own).
    void setRecordFile(const QString& path) { recordFile = path; }

public slots:
    // Reads the whole file, stores its records in the database in one go and lists what the database then holds.
    // A file that cannot be read, or a database that fails, changes neither and shows the reason; a record left
    // out because its identifier holds another record is named.
    void onBtnRestoreClicked();
    void onBtnAddClicked();

protected:
    void changeEvent(QEvent* event) override;
    // Lists the stored records when the list is still empty; a database that cannot be read shows why.
    void showEvent(QShowEvent* event) override;

private:
    // The records of the standard file; false, with the reason, when it is missing or cannot be read.
    bool readStandardRecords(QList<MaterialRecord>* records, QString* error) const;
    // Lists what the database holds; false, with the reason, when it cannot be read.
    bool listStoredRecords(QString* error);
    // The message under the list; hidden when empty.
    void showMessage(const QString& text);
    // Names the records a restore left out, by caption and identifier.
    static QString refusedMessage(const QList<MaterialRecord>& refused);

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
