// The CNC palette of a project tab: stock and tool library, the contour and pocket toolpath generators, and
// the list of the toolpaths made here.
#pragma once

#include <QWidget>
#include <memory>

class ContourDialogBase;
class PaletteCNCPrivate;
class PocketDialogBase;
class StockSetupDialogBase;
class ToolLibraryDialogBase;
class ToolpathListModelBase;

class PaletteCNC : public QWidget {
    Q_OBJECT
public:
    explicit PaletteCNC(QWidget* parent = nullptr);
    ~PaletteCNC() override;

    // Null until the first use of its button.
    StockSetupDialogBase* getStockSetupDialog() const { return stockSetup; }
    ToolLibraryDialogBase* getToolLibraryDialog() const { return toolLibrary; }
    ContourDialogBase* getContourDialog() const { return contour; }
    PocketDialogBase* getPocketDialog() const { return pocket; }
    ToolpathListModelBase* getToolpathModel() const;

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

    std::unique_ptr<PaletteCNCPrivate> d;
    // Made on first use with the palette as parent and kept, with the values the user left in them.
    StockSetupDialogBase* stockSetup = nullptr;
    ToolLibraryDialogBase* toolLibrary = nullptr;
    ContourDialogBase* contour = nullptr;
    PocketDialogBase* pocket = nullptr;
};
