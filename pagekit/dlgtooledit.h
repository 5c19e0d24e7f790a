// The form of one milling tool of the tool library: its name, number, geometry and cutting parameters, lengths and
// feeds in the unit the user chose (handed on in millimetres). It holds a tool that is not in the library yet (a new
// one, a copy) or one that is, and lets the user confirm it only as the library would hold it.
#pragma once

#include <memory>

#include "cnctool.h"
#include "fludialog.h"

class DlgToolEditPrivate;

class DlgToolEdit : public FluDialog {
    Q_OBJECT
public:
    explicit DlgToolEdit(QWidget* parent = nullptr);
    ~DlgToolEdit() override;

    // Shows the tool's values in the unit the user chose; index is its place in the library, or -1 for a tool the
    // library does not hold yet.
    void setTool(const CncTool& tool, int index);
    // The tool as the fields show it.
    CncTool tool() const;
    int toolIndex() const;

public slots:
    // Confirmed: closes accepted when the library would hold the tool, otherwise says why and stays open.
    void onBtnOkClicked();

private:
    friend class DlgToolEditPrivate;
    void createConnections();

    std::unique_ptr<DlgToolEditPrivate> d;
};
