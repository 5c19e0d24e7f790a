// The upload notice of a G-code file sent into the mill's memory: the file's name and how much has gone. Closing it
// (its close button, Escape) rejects it, which its page takes as the user stopping the upload.
#pragma once

#include <QString>
#include <memory>

#include "fludialog.h"

class DlgFileTransferPrivate;

class DlgFileTransfer : public FluDialog {
    Q_OBJECT
public:
    explicit DlgFileTransfer(QWidget* parent = nullptr);
    ~DlgFileTransfer() override;

    void setFilename(const QString& name);
    // The bar runs 0 .. total and stands at sent; the right-hand label shows sent of total in percent.
    void setProgressInfo(qint64 total, qint64 sent);
    // As new: an empty bar and "0%", until the next transfer's first report.
    void clearProgress();

    // "25.00%" for 50 of 200; a total of 0 or less has sent nothing of it: "0.00%".
    static QString percentText(qint64 total, qint64 sent);

private:
    std::unique_ptr<DlgFileTransferPrivate> d;
};
