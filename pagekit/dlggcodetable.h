// A small dialog holding one table view, on which a job page sets its G-code table model.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgGCodeTablePrivate;
class QTableView;

class DlgGCodeTable : public FluDialog {
    Q_OBJECT
public:
    explicit DlgGCodeTable(QWidget* parent = nullptr);
    ~DlgGCodeTable() override;

    // The owner sets its model, header state and column visibility on it.
    QTableView* getTableView() const;

private:
    std::unique_ptr<DlgGCodeTablePrivate> d;
};
