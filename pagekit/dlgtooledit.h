// The form of one milling tool of the tool library: its name, number, geometry and cutting parameters, lengths and
// feeds in the unit the user chose (handed on in millimetres). It holds a tool that is not in the library yet (a new
// one, a copy) or one that is, and its OK puts the tool into the library only as the library would hold it.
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
    // The tool's place in the library: once accepted, where the library holds the tool kept.
    int toolIndex() const;

public slots:
    // Confirmed: the library holds the tool (a new one added, the one opened changed) and the form closes accepted;
    // otherwise it says why and stays open. A tool changed or taken out elsewhere since the form opened is not
    // written over.
    void onBtnOkClicked();

private:
    friend class DlgToolEditPrivate;
    void createConnections();

    std::unique_ptr<DlgToolEditPrivate> d;
};
