// The notice after a file went into the mill's memory: wait for the machine's light to turn from blue to
// rainbow colours before starting the job.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgFileTransferCompletedPrivate;

class DlgFileTransferCompleted : public FluDialog {
    Q_OBJECT
public:
    explicit DlgFileTransferCompleted(QWidget* parent = nullptr);
    ~DlgFileTransferCompleted() override;

private:
    std::unique_ptr<DlgFileTransferCompletedPrivate> d;
};
