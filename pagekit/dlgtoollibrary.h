// The tool library window: the program's milling tools in a list with the chosen tool's details, and the import
// of more tools from a tool file. It hands nothing back to its opener.
#pragma once

#include <memory>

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

private:
    friend class DlgToolLibraryPrivate;
    void createConnections();

    std::unique_ptr<DlgToolLibraryPrivate> d;
};
