// The tool library window: the program's milling tools in a list with the chosen tool's details, in the length unit
// the user chose; a new tool, a copy of the chosen one or the chosen one changed in the tool form; one the user made
// deleted once the user agrees; the import and export of tool files. Cancel and Select close it; it hands nothing
// back to its opener.
#pragma once

#include <memory>

#include "cnctool.h"
#include "fludialog.h"

class DlgToolLibraryPrivate;

class DlgToolLibrary : public FluDialog {
    Q_OBJECT
public:
    explicit DlgToolLibrary(QWidget* parent = nullptr);
    ~DlgToolLibrary() override;

public slots:
    // Asks for a tool file and adds its tools to the library; a file that is not well formed is refused with
    // its name and the reason, and the library stays as it was.
    void onBtnImportClicked();
    // Imports the tool file at path, as the import button does after asking for it.
    void importToolFile(const QString& path);
    // Asks where to, and writes the library there as a tool file.
    void onBtnExportClicked();
    void exportToolFile(const QString& path);
    // The tool form, holding a new tool (the next free number), a copy of the chosen tool under the next free
    // number, or the chosen tool; its OK puts the tool into the library, which lists it chosen.
    void onBtnAddToolClicked();
    void onBtnCopyClicked();
    void onBtnEditClicked();
    // Takes the chosen tool out of the library once the user agrees to the question naming it, unless it is the
    // library's first tool or a toolpath of an open drawing cuts with it: then says why not.
    void onBtnDeleteClicked();
    // The row of the library's tool at index is the chosen one, its details shown.
    void chooseTool(int index);

protected:
    // The list and the details in the unit the user chose.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgToolLibraryPrivate;
    void createConnections();
    // The tool form holding tool at index (-1: a tool the library does not hold yet).
    void openToolForm(const CncTool& tool, int index);
    // A number for a new tool; 0, after telling the user, when every number is taken.
    int newToolNumber();

    std::unique_ptr<DlgToolLibraryPrivate> d;
};
