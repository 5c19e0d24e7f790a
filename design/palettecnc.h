// The CNC palette of a project tab: stock and tool library, the toolpath generators, and the list of the
// toolpaths made here.
#pragma once

#include <QWidget>
#include <memory>

class PaletteCNCPrivate;
class ToolpathTreeViewModel;

class PaletteCNC : public QWidget {
    Q_OBJECT
public:
    explicit PaletteCNC(QWidget* parent = nullptr);
    ~PaletteCNC() override;

    ToolpathTreeViewModel* getToolpathModel() const;

public slots:
    // The stock, tool library, contour and pocket dialogs are not part of the program yet: their buttons open
    // nothing; the contour's first asks for a selection, as the toolpath needs one.
    void onButtonStockSetupClicked();
    void onButtonToolLibraryClicked();
    void onButtonContourClicked();
    void onButtonPocketClicked();

private:
    friend class PaletteCNCPrivate;
    void createConnections();

    std::unique_ptr<PaletteCNCPrivate> d;
};
