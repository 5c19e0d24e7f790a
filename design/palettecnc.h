// The CNC palette of a project tab: stock and tool library, the toolpath generators, and the list of the
// toolpaths the drawing's shapes carry.
#pragma once

#include <QWidget>
#include <memory>

class DlgContour;
class DlgPocket;
class DlgStockSetup;
class DlgToolLibrary;
class PaletteCNCPrivate;
class ToolpathTreeViewModel;

class PaletteCNC : public QWidget {
    Q_OBJECT
public:
    explicit PaletteCNC(QWidget* parent = nullptr);
    ~PaletteCNC() override;

    // Null until the first use of its button.
    DlgStockSetup* getStockSetupDialog() const { return stockSetup; }
    DlgToolLibrary* getToolLibraryDialog() const { return toolLibrary; }
    DlgContour* getContourDialog() const { return contour; }
    DlgPocket* getPocketDialog() const { return pocket; }
    ToolpathTreeViewModel* getToolpathModel() const;
    // Lists the toolpaths the current drawing's shapes carry; the rows change only when those did.
    void updateToolpaths();

public slots:
    void onButtonStockSetupClicked();
    void onButtonToolLibraryClicked();
    void onButtonContourClicked();
    void onButtonPocketClicked();
    void onDialogStockSetupAccepted();
    void onDialogToolLibraryAccepted();
    void onDialogContourAccepted();
    void onDialogPocketAccepted();

private:
    friend class PaletteCNCPrivate;
    void createConnections();
    // A toolpath is given to the selection: with nothing selected the user is asked to select first.
    bool hasSelection() const;

    std::unique_ptr<PaletteCNCPrivate> d;
    // Made on first use with the palette as parent and kept, with the values the user left in them.
    DlgStockSetup* stockSetup = nullptr;
    DlgToolLibrary* toolLibrary = nullptr;
    DlgContour* contour = nullptr;
    DlgPocket* pocket = nullptr;
};
